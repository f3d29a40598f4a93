// The path service's rules: optional arguments, station numbers, the shared
// layout of the project's data files, refused names and result codes.
#include "project_fixture.h"

#include <zqektgen/path.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using zqtest::kTop;
using Call = std::function<unsigned int(CZQEFilePath&, CString*)>;
using PathRules = zqtest::ProjectPaths;

// Calls c and returns its code; the path lands in *path, which starts as
// "unset" so that a failure can be seen to leave it alone.
unsigned int run(CZQEFilePath& p, const Call& c, std::string* path) {
    CString out("unset");
    unsigned int rc = c(p, &out);
    *path = out.str();
    return rc;
}

// An empty name is a name: it selects the file operation, not the folder.
TEST_F(PathRules, EmptyNameSelectsTheFileOperation) {
    struct Case {
        const char* label;
        Call getter, fileOp;
    };
    const std::vector<Case> cases = {
        {"GetTmplENGHatchPath",
         [](CZQEFilePath& p, CString* o) { return p.GetTmplENGHatchPath("", o); },
         [](CZQEFilePath& p, CString* o) { return p.GetTmplFilePath("DATENGHATCH", "", o); }},
        {"GetTmplBatchPath",
         [](CZQEFilePath& p, CString* o) { return p.GetTmplBatchPath("T", "", o); },
         [](CZQEFilePath& p, CString* o) {
             return p.GetUDFTmplFilePath("BATCHDEFAULT", "", "T", o);
         }},
        {"GetFCSSeqLibVoxalFncObjPath",
         [](CZQEFilePath& p, CString* o) {
             return p.GetFCSSeqLibVoxalFncObjPath("FCS0101", "", o);
         },
         [](CZQEFilePath& p, CString* o) {
             return p.GetFCSFilePath("FCS0101", "", "FCSEQVXLFNCO", o);
         }},
        {"GetSystemBatchRGPath",
         [](CZQEFilePath& p, CString* o) { return p.GetSystemBatchRGPath(2, "", o); },
         [](CZQEFilePath& p, CString* o) { return p.GetPath(nullptr, 2, 0, 0, "SYBATRG", "", o); }},
        {"GetSTNEtcPath",
         [](CZQEFilePath& p, CString* o) { return p.GetSTNEtcPath("FCS0101", "", o); },
         [](CZQEFilePath& p, CString* o) { return p.GetSTNFilePath("FCS0101", "ETC", "", o); }},
        // The name stands in for the key: an empty one is no key at all.
        {"GetSystemEtcPath", [](CZQEFilePath& p, CString* o) { return p.GetSystemEtcPath("", o); },
         [](CZQEFilePath& p, CString* o) { return p.GetSystemFilePath("", o); }},
        {"GetTmplInfoPath",
         [](CZQEFilePath& p, CString* o) { return p.GetTmplInfoPath("T", "", o); },
         [](CZQEFilePath& p, CString* o) { return p.GetUDFTmplFilePath("", nullptr, "T", o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string got, want;
        unsigned int rc = run(paths, c.getter, &got);
        EXPECT_EQ(rc, run(paths, c.fileOp, &want));
        EXPECT_EQ(got, want);
    }
}

// These getters look their name argument up as a key instead of appending it to a folder. SYPJTATR
// thus gives the very path of GetSystemAttributePath, while an ordinary file name such as
// notes.txt is refused as an unknown key and leaves the output untouched.
TEST_F(PathRules, NamesHandedOverAsKeysNameThatKeysFile) {
    CString viaEtc, direct, other("unset");
    ASSERT_EQ(paths.GetSeldocPath("SYPJTATR", &viaEtc), 0u);
    ASSERT_EQ(paths.GetSystemAttributePath(&direct), 0u);
    EXPECT_EQ(viaEtc, direct);
    EXPECT_EQ(paths.GetSystemCommPath("notes.txt", &other), ZQE_PATH_ERR_UNKNOWN_KEY);
    EXPECT_EQ(other, "unset");
}

// The overload without a station shares one lock file with GetSystemALockPath, so holders of
// either contend for the same file. The overload with a station names a separate multgen.lck in
// that station's own lock folder.
TEST_F(PathRules, LockGettersOfTheProjectAndOfAStation) {
    CString projectA, multi, stationMulti;
    ASSERT_EQ(paths.GetSystemALockPath(&projectA), 0u);
    ASSERT_EQ(paths.GetMultFileGenLockPath(&multi), 0u);
    ASSERT_EQ(paths.GetMultFileGenLockPath("FCS0101", &stationMulti), 0u);
    EXPECT_EQ(multi, projectA);
    EXPECT_EQ(stationMulti.str(), std::string(kTop) + "/FCS/FCS0101/lock/multgen.lck");
}

TEST_F(PathRules, MatrixNumberBecomesTheFileName) {
    for (unsigned int n : {0u, 12u}) {
        CString got, want;
        ASSERT_EQ(paths.GetFCSMatrixDefPath("FCS0101", n, &got), 0u);
        ASSERT_EQ(
            paths.GetFCSFilePath("FCS0101", ("Matrix" + std::to_string(n)).c_str(), "FCMTX", &want),
            0u);
        EXPECT_EQ(got, want) << n;
    }
}

TEST_F(PathRules, MessageFilesCarryTheStationNumber) {
    struct Case {
        const char* stn;
        unsigned int rc;
        const char* path;  // relative to the project; null when the call fails
    };
    const Case cases[] = {
        {"FCS0101", 0, "FCS/FCS0101/message/prmsg1.msg"},
        {"FCS0123", 0, "FCS/FCS0123/message/prmsg23.msg"},
        {"FCS7", 0, "FCS/FCS7/message/prmsg7.msg"},
        {"FCSX", ZQE_PATH_ERR_NO_STATION_NO, nullptr},
        {"", ZQE_PATH_ERR_NO_ARGUMENT, nullptr},
        {"../FCS01", ZQE_PATH_ERR_BAD_NAME, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stn);
        CString out("unset");
        EXPECT_EQ(paths.GetFCSPRMsgPath(c.stn, &out), c.rc);
        EXPECT_EQ(out.str(), c.path ? std::string(kTop) + "/" + c.path : "unset");
    }
    CString evm;
    ASSERT_EQ(paths.GetFCSEVMsgPath("FCS0102", &evm), 0u);
    EXPECT_EQ(evm.str(), std::string(kTop) + "/FCS/FCS0102/message/evmsg2.msg");
}

// Other parts of the system write and read these files at these places.
TEST_F(PathRules, SharedDataFilesLieWhereTheirWritersPutThem) {
    struct Case {
        Call call;
        const char* path;
    };
    const Case cases[] = {
        {[](CZQEFilePath& p, CString* o) { return p.GetFCSFilePath("S1", "FCINSTIMG", o); },
         "FCS/S1/instance.zqsi"},
        {[](CZQEFilePath& p, CString* o) { return p.GetFCSUserInstPath("S1", 1, o); },
         "FCS/S1/userinst.zqsi"},
        {[](CZQEFilePath& p, CString* o) { return p.GetFCSFilePath("S1", "FCSTNCONF", o); },
         "FCS/S1/stnconf.bin"},
        {[](CZQEFilePath& p, CString* o) { return p.GetFCSFilePath("S1", "FCSTNCONST", o); },
         "FCS/S1/stnconst.bin"},
        {[](CZQEFilePath& p, CString* o) { return p.GetFCSFilePath("S1", "FCCHG", o); },
         "FCS/S1/stschange.bin"},
        {[](CZQEFilePath& p, CString* o) { return p.GetFCSFilePath("S1", "FCREFRDB", o); },
         "FCS/S1/reference.db"},
        {[](CZQEFilePath& p, CString* o) { return p.GetSystemFilePath("SYSOBJSTS", o); },
         "SYSTEM/status.tbl"},
        {[](CZQEFilePath& p, CString* o) { return p.GetSystemFilePath("SYCHKMTD", o); },
         "SYSTEM/checkmethod.tbl"},
        {[](CZQEFilePath& p, CString* o) { return p.GetSystemFilePath("SYOTHERINST", o); },
         "SYSTEM/otherinst.tbl"},
        {[](CZQEFilePath& p, CString* o) { return p.GetSystemFilePath("SYENGREFRDB", o); },
         "SYSTEM/engref.db"},
    };
    for (const Case& c : cases) {
        std::string got;
        EXPECT_EQ(run(paths, c.call, &got), 0u) << c.path;
        EXPECT_EQ(got, std::string(kTop) + "/" + c.path);
    }
}

// Each exported key is a key of some base operation.
TEST_F(PathRules, EveryExportedKeyResolves) {
    const std::vector<const char*> keys = {
#define ZQ_LIST_KEY(key) ZQE_KEY_##key,
        ZQEKTGEN_PATH_KEYS(ZQ_LIST_KEY)
#undef ZQ_LIST_KEY
    };
    EXPECT_EQ(keys.size(), 201u);
    for (const char* key : keys) {
        if (std::string(key) == "ZQSystem") continue;  // a template-set name, not a key
        CString out;
        bool found = paths.GetTmplFilePath(key, nullptr, &out) == 0 ||
                     paths.GetUDFTmplFilePath1(1, key, nullptr, "T", &out) == 0 ||
                     paths.GetSystemFilePath(key, &out) == 0 ||
                     paths.GetFCSFilePath("S1", key, &out) == 0 ||
                     paths.GetHISFilePath("S1", key, &out) == 0 ||
                     paths.GetSTNFolderPath("S1", key, &out) == 0 ||
                     paths.GetPath("S1", 1, 0, 0, key, nullptr, &out) == 0;
        EXPECT_TRUE(found) << key;
    }
    EXPECT_STREQ(ZQE_PATH_MATRIX_FORMAT, "Matrix%d");
}

// No argument leads a path out of its folder, and failures leave out alone.
TEST_F(PathRules, RefusedArgumentsAndTheirCodes) {
    struct Case {
        const char* label;
        Call call;
        unsigned int rc;
    };
    const Case cases[] = {
        {"station ..",
         [](CZQEFilePath& p, CString* o) { return p.GetFCSFilePath("..", "FCREFRDB", o); },
         ZQE_PATH_ERR_BAD_NAME},
        {"station .", [](CZQEFilePath& p, CString* o) { return p.GetHISFilePath(".", "OPREF", o); },
         ZQE_PATH_ERR_BAD_NAME},
        {"station with /",
         [](CZQEFilePath& p, CString* o) { return p.GetSTNFolderPath("a/b", "ETC", o); },
         ZQE_PATH_ERR_BAD_NAME},
        {"station with \\",
         [](CZQEFilePath& p, CString* o) {
             return p.GetPath("a\\b", 0, 0, 0, "FCDIF", nullptr, o);
         },
         ZQE_PATH_ERR_BAD_NAME},
        {"template ..",
         [](CZQEFilePath& p, CString* o) { return p.GetUDFTmplFolderPath("INFO", "..", o); },
         ZQE_PATH_ERR_BAD_NAME},
        {"file ../x",
         [](CZQEFilePath& p, CString* o) { return p.GetFCSFilePath("S1", "../x", "FCLC", o); },
         ZQE_PATH_ERR_BAD_NAME},
        {"file ..",
         [](CZQEFilePath& p, CString* o) { return p.GetTmplFilePath("DATSTN", "..", o); },
         ZQE_PATH_ERR_BAD_NAME},
        {"file a/b",
         [](CZQEFilePath& p, CString* o) { return p.GetSTNFilePath("S1", "TAGLIST", "a/b", o); },
         ZQE_PATH_ERR_BAD_NAME},
        {"null station",
         [](CZQEFilePath& p, CString* o) { return p.GetFCSFilePath(nullptr, "FCREFRDB", o); },
         ZQE_PATH_ERR_NO_ARGUMENT},
        {"empty template",
         [](CZQEFilePath& p, CString* o) { return p.GetUDFTmplFolderPath("INFO", "", o); },
         ZQE_PATH_ERR_NO_ARGUMENT},
        {"station key without station",
         [](CZQEFilePath& p, CString* o) {
             return p.GetPath(nullptr, 0, 0, 0, "FCDIF", nullptr, o);
         },
         ZQE_PATH_ERR_NO_ARGUMENT},
        {"numbered key without number",
         [](CZQEFilePath& p, CString* o) {
             return p.GetUDFTmplFilePath("HISTRDDSPASGN", nullptr, "T", o);
         },
         ZQE_PATH_ERR_NO_ARGUMENT},
        {"null key", [](CZQEFilePath& p, CString* o) { return p.GetSystemFilePath(nullptr, o); },
         ZQE_PATH_ERR_NO_ARGUMENT},
        {"empty name as key", [](CZQEFilePath& p, CString* o) { return p.GetSystemEtcPath("", o); },
         ZQE_PATH_ERR_NO_ARGUMENT},
        {"empty template name as key",
         [](CZQEFilePath& p, CString* o) { return p.GetTmplInfoPath("T1", "", o); },
         ZQE_PATH_ERR_NO_ARGUMENT},
        {"empty temporary key",
         [](CZQEFilePath& p, CString* o) { return p.GetTmpFilePath2("", o); },
         ZQE_PATH_ERR_NO_ARGUMENT},
        {"key of another family",
         [](CZQEFilePath& p, CString* o) { return p.GetSystemFilePath("FCREFRDB", o); },
         ZQE_PATH_ERR_UNKNOWN_KEY},
        {"key in other case",
         [](CZQEFilePath& p, CString* o) { return p.GetSystemFilePath("sypjtatr", o); },
         ZQE_PATH_ERR_UNKNOWN_KEY},
        {"user instance kind 2",
         [](CZQEFilePath& p, CString* o) { return p.GetFCSUserInstPath("S1", 2, o); },
         ZQE_PATH_ERR_UNKNOWN_KEY},
        {"user instance station ..",
         [](CZQEFilePath& p, CString* o) { return p.GetFCSUserInstPath("..", 1, o); },
         ZQE_PATH_ERR_BAD_NAME},
        {"getter passes the code on",
         [](CZQEFilePath& p, CString* o) { return p.GetFCSRefrencePath("..", o); },
         ZQE_PATH_ERR_BAD_NAME},
    };
    for (const Case& c : cases) {
        std::string got;
        EXPECT_EQ(run(paths, c.call, &got), c.rc) << c.label;
        EXPECT_EQ(got, "unset") << c.label;
    }
    EXPECT_EQ(paths.GetSystemFilePath("SYPJTATR", nullptr), ZQE_PATH_ERR_NO_ARGUMENT);
}

// The top folder is the projects root joined with the project name, and it is empty whenever no
// project is in force.
TEST_F(PathRules, ProjectTopDirFollowsInitProject) {
    EXPECT_EQ(paths.GetProjectTopDir().str(), kTop);
    struct Case {
        const char* project;
        unsigned int rc;
    };
    for (Case c : {Case{"..", ZQE_PATH_ERR_BAD_NAME}, Case{"a/b", ZQE_PATH_ERR_BAD_NAME},
                   Case{"", ZQE_PATH_ERR_NO_ARGUMENT}, Case{nullptr, ZQE_PATH_ERR_NO_ARGUMENT}}) {
        // Names a good project again in each round. Without this, the empty top folder seen after
        // the second bad name could be left over from the first.
        ASSERT_EQ(paths.InitProject("P1"), 0u);
        EXPECT_EQ(paths.InitProject(c.project), c.rc);
        // A failed InitProject forgets the earlier project.
        EXPECT_TRUE(paths.GetProjectTopDir().IsEmpty());
        CString out;
        // The getter takes no argument besides the output, so the code can only come from the
        // missing project.
        EXPECT_EQ(paths.GetSystemAttributePath(&out), ZQE_PATH_ERR_NOT_INITIALISED);
    }
}

// Uses plain TEST because the PathRules fixture already names a project in SetUp. The arguments
// are ones that other tests here show to be valid, so the refusals come from the state of the
// object.
TEST(PathService, NeedsInitProject) {
    CZQEFilePath fresh;
    CString out("unset");
    EXPECT_TRUE(fresh.GetProjectTopDir().IsEmpty());
    EXPECT_EQ(fresh.GetFCSFilePath("S1", "FCREFRDB", &out), ZQE_PATH_ERR_NOT_INITIALISED);
    EXPECT_EQ(fresh.GetFCSUserInstPath("S1", 1, &out), ZQE_PATH_ERR_NOT_INITIALISED);
    EXPECT_EQ(fresh.GetTmpFilePath2("SUF", &out), ZQE_PATH_ERR_NOT_INITIALISED);
    EXPECT_EQ(out, "unset");
}

TEST_F(PathRules, TemporaryFilesAreNewAndDistinct) {
    CString a, b;
    ASSERT_EQ(paths.GetTmpFilePath2("SUF", &a), 0u);
    ASSERT_EQ(paths.GetTmpFilePath2("SUF", &b), 0u);
    EXPECT_NE(a, b);
    struct stat st;
    EXPECT_EQ(stat(a, &st), 0);  // created, so no other process takes the name
    EXPECT_EQ(st.st_size, 0);
    std::remove(a);
    std::remove(b);
    CString other("unset");
    EXPECT_EQ(paths.GetTmpFilePath2("XYZ", &other), ZQE_PATH_ERR_UNKNOWN_KEY);
}

TEST(ProjectsRoot, SetValueThenEnvironmentThenDefault) {
    const char* saved = std::getenv("ZQ_PROJECTS_ROOT");
    // The value is copied at once because later setenv and unsetenv calls may invalidate the
    // pointer getenv returned.
    std::string keep = saved ? saved : "";
    setenv("ZQ_PROJECTS_ROOT", "/env/root", 1);
    zqeeda::setProjectsRoot("/set/root");
    EXPECT_EQ(zqeeda::projectsRoot(), "/set/root");
    // Passing null withdraws the set value, which lets the environment variable show through
    // again.
    zqeeda::setProjectsRoot(nullptr);
    EXPECT_EQ(zqeeda::projectsRoot(), "/env/root");
    unsetenv("ZQ_PROJECTS_ROOT");
    EXPECT_EQ(zqeeda::projectsRoot(), "projects");

    // A relative root is made absolute when the project is named.
    CZQEFilePath p;
    // By now neither a set root nor the variable is left, so the relative default "projects" is
    // used and the result must start with the current directory.
    ASSERT_EQ(p.InitProject("P"), 0u);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(p.GetProjectTopDir().str(), std::string(cwd) + "/projects/P");
    // Here saved is only tested for null, and the text comes from the copy. If the variable did
    // not exist at the start, it stays unset.
    if (saved) setenv("ZQ_PROJECTS_ROOT", keep.c_str(), 1);
}

}  // namespace
