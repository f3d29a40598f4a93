// Every named getter against the base operation it stands for: the same
// result and the same path as the base operation called with the getter's key
// (as text) and the arguments in the getter's order. The arguments differ from
// one another, so a key or argument in the wrong place shows as another path.
#include "project_fixture.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Call = std::function<unsigned int(CZQEFilePath&, CString*)>;

struct Case {
    std::string label;
    Call getter;
    Call base;
    bool distinct = true;  // false: meant to give another case's path
};

constexpr const char* kStn = "FCS0101";  // station number 1
constexpr const char* kTmpl = "TSET";
constexpr const char* kName = "f.txt";
constexpr unsigned int kN = 7;

#define CASE(label, getterCall, baseCall)                                \
    Case {                                                               \
        label, [](CZQEFilePath& p, CString* o) { return p.getterCall; }, \
            [](CZQEFilePath& p, CString* o) { return p.baseCall; }       \
    }
#define ALIAS(label, getterCall, baseCall)                                \
    Case {                                                                \
        label, [](CZQEFilePath& p, CString* o) { return p.getterCall; },  \
            [](CZQEFilePath& p, CString* o) { return p.baseCall; }, false \
    }

#define TMPL_FILE(g, k) CASE(#g, g(o), GetTmplFilePath(k, nullptr, o))
#define TMPL_NAMED(g, k) CASE(#g, g(kName, o), GetTmplFilePath(k, kName, o))
#define UDF_FOLDER(g, k) CASE(#g, g(kTmpl, o), GetUDFTmplFolderPath(k, kTmpl, o))
#define UDF_FILE(g, k) CASE(#g, g(kTmpl, o), GetUDFTmplFilePath(k, nullptr, kTmpl, o))
#define UDF_NAMED(g, k) CASE(#g, g(kTmpl, kName, o), GetUDFTmplFilePath(k, kName, kTmpl, o))
#define UDF_FOLDER_OR_FILE(g, folderKey, fileKey)                                        \
    CASE(#g " folder", g(kTmpl, nullptr, o), GetUDFTmplFolderPath(folderKey, kTmpl, o)), \
        CASE(#g " file", g(kTmpl, kName, o), GetUDFTmplFilePath(fileKey, kName, kTmpl, o))
#define UDF_FOLDER_OR_KEY(g, k)                                                  \
    CASE(#g " folder", g(kTmpl, nullptr, o), GetUDFTmplFolderPath(k, kTmpl, o)), \
        ALIAS(#g " key", g(kTmpl, "STNPUBTAG", o),                               \
              GetUDFTmplFilePath("STNPUBTAG", nullptr, kTmpl, o))
#define SYS_FILE(g, k) CASE(#g, g(o), GetSystemFilePath(k, o))
#define SYS_FOLDER_OR_KEY(g, k)                                   \
    CASE(#g " folder", g(nullptr, o), GetSystemFolderPath(k, o)), \
        ALIAS(#g " key", g("SYCST", o), GetSystemFilePath("SYCST", o))
#define SYS_NUMBERED(g, k) CASE(#g, g(kN, o), GetPath(nullptr, kN, 0, 0, k, nullptr, o))
#define SYS_FOLDER_OR_NUMBERED(g, folderKey, fileKey)                          \
    CASE(#g " 0", g(0u, o), GetPath(nullptr, 0, 0, 0, folderKey, nullptr, o)), \
        CASE(#g " n", g(kN, o), GetPath(nullptr, kN, 0, 0, fileKey, nullptr, o))
#define FCS_FILE(g, k) CASE(#g, g(kStn, o), GetFCSFilePath(kStn, k, o))
#define FCS_NAMED(g, k) CASE(#g, g(kStn, kName, o), GetFCSFilePath(kStn, kName, k, o))
#define FCS_FOLDER_OR_FILE(g, folderKey, fileKey)                                \
    CASE(#g " folder", g(kStn, nullptr, o), GetFCSFilePath(kStn, folderKey, o)), \
        CASE(#g " file", g(kStn, kName, o), GetFCSFilePath(kStn, kName, fileKey, o))
#define GEN_NAMED(g, k) CASE(#g, g(kStn, kName, o), GetPath(kStn, 0, 0, 0, k, kName, o))
#define GEN_NUMBERED(g, k) CASE(#g, g(kStn, kN, o), GetPath(kStn, kN, 0, 0, k, nullptr, o))
#define GEN_STATION(g, k) CASE(#g, g(kStn, o), GetPath(kStn, 0, 0, 0, k, nullptr, o))
#define MESSAGE(g, k) CASE(#g, g(kStn, o), GetPath(kStn, 1, 0, 0, k, nullptr, o))
#define HIS_FILE(g, k) CASE(#g, g(kStn, o), GetHISFilePath(kStn, k, o))
#define STN_FOLDER(g, k) CASE(#g, g(kStn, o), GetSTNFolderPath(kStn, k, o))
// Its folder is the one that STN_FOLDER's getter of the same key names.
#define STN_FOLDER_OR_FILE(g, k)                                            \
    ALIAS(#g " folder", g(kStn, nullptr, o), GetSTNFolderPath(kStn, k, o)), \
        CASE(#g " file", g(kStn, kName, o), GetSTNFilePath(kStn, k, kName, o))

const std::vector<Case>& allCases() {
    static const std::vector<Case> cases = {
        // getters of a shape of their own
        CASE("GetFDAHISTDBDefaultPath", GetFDAHISTDBDefaultPath(*o),
             GetTmplFilePath("DATFDAHISTDBDEF", nullptr, o)),
        CASE("GetFDAInfoFilePath", GetFDAInfoFilePath(*o), GetSystemFilePath("FDAINFOFILE", o)),
        CASE("GetTmplENGHatchPath folder", GetTmplENGHatchPath(nullptr, o),
             GetUDFTmplFolderPath("HATCHDEFAULT", "ZQSystem", o)),
        CASE("GetTmplENGHatchPath file", GetTmplENGHatchPath(kName, o),
             GetTmplFilePath("DATENGHATCH", kName, o)),
        CASE("GetTmplHISTrendDspAssignPath", GetTmplHISTrendDspAssignPath(kTmpl, kN, o),
             GetUDFTmplFilePath1(kN, "HISTRDDSPASGN", nullptr, kTmpl, o)),
        CASE("GetSystemBatchRGPath folder", GetSystemBatchRGPath(kN, nullptr, o),
             GetPath(nullptr, kN, 0, 0, "SYFOLDERBATRG", nullptr, o)),
        CASE("GetSystemBatchRGPath file", GetSystemBatchRGPath(kN, kName, o),
             GetPath(nullptr, kN, 0, 0, "SYBATRG", kName, o)),
        CASE("GetVOXALIncPath folder", GetVOXALIncPath(nullptr, o),
             GetPath(nullptr, 0, 0, 0, "SYFOLDERVOXALINC", nullptr, o)),
        CASE("GetVOXALIncPath file", GetVOXALIncPath(kName, o),
             GetPath(nullptr, 0, 0, 0, "SYVOXALINC", kName, o)),
        CASE("GetFCSMatrixDefPath numbered", GetFCSMatrixDefPath(kStn, kN, o),
             GetFCSFilePath(kStn, "Matrix7", "FCMTX", o)),
        // template files
        TMPL_FILE(GetTmplStnInfoPath, "DATINFO"),
        TMPL_FILE(GetTmplStnNamePath, "DATSTNNAME"),
        TMPL_FILE(GetTmplEndianPath, "DATENDIAN"),
        TMPL_FILE(GetTmplSBIODummyDBPath, "DATSBIODUMMY"),
        TMPL_FILE(GetTmplTagRefDefaultPath, "DATSTNTAGREF"),
        // named template files
        TMPL_NAMED(GetTmplStnDefPath, "DATSTN"),
        TMPL_NAMED(GetTmplInstPath, "DATINST"),
        TMPL_NAMED(GetTmplENGVOXALIncPath, "DATENGVOXALINC"),
        TMPL_NAMED(GetTmplENGCALCUIncPath, "DATENGCALCUINC"),
        // template-set folders
        UDF_FOLDER(GetTmplProjectDefaultPath, "PJTDEFAULT"),
        UDF_FOLDER(GetTmplHISDefaultPath, "HISDEFAULT"),
        UDF_FOLDER(GetTmplSTNDefaultPath, "STNDEFAULT"),
        UDF_FOLDER(GetTmplTagListDefaultPath, "STNTAGDEFAULT"),
        UDF_FOLDER(GetTmplACGDefaultPath, "ACGDEFAULT"),
        UDF_FOLDER(GetTmplENGDefaultPath, "ENGDEFAULT"),
        // template-set files
        UDF_FILE(GetTmplSTNPubTaglistPath, "STNPUBTAG"),
        UDF_FILE(GetTmplSTNFMSTaglistPath, "STNFMSTAG"),
        UDF_FILE(GetTmplSTNDatPRMsgPath, "STNDATPRMSG"),
        UDF_FILE(GetTmplSTNSeqMsgPath, "STNSEQMSG"),
        UDF_FILE(GetTmplSTNOpgMsgPath, "STNOPGMSG"),
        UDF_FILE(GetTmplSTNAreaDefPath, "STNARADEF"),
        UDF_FILE(GetTmplHISWndShortCutPath, "HISWNDSHORT"),
        UDF_FILE(GetTmplHISHelpWndShortCutPath, "HISHELPWNDSHORT"),
        UDF_FILE(GetTmplHISTrendCorrectAssignPath, "HISTRDCRRCTASGN"),
        UDF_FILE(GetTmplHISShortCutPath, "HISSHORT"),
        // named template-set files
        UDF_NAMED(GetTmplGraphicPartsPath, "ENGPARTS"),
        UDF_NAMED(GetTmplHISWndPath, "HISWND"),
        UDF_NAMED(GetTmplHISHelpWndPath, "HISHELPWND"),
        // template-set folder or file
        UDF_FOLDER_OR_FILE(GetTmplACGProgPath, "ACGSYS", "ACGSYS"),
        UDF_FOLDER_OR_FILE(GetTmplACGDBPath, "ACGSKEL", "ACGSKEL"),
        UDF_FOLDER_OR_FILE(GetTmplBatchPath, "BATCH", "BATCHDEFAULT"),
        // template-set folder, or the name as key
        UDF_FOLDER_OR_KEY(GetTmplACGShortCutPath, "ACGSHORT"),
        UDF_FOLDER_OR_KEY(GetTmplInfoPath, "INFO"),
        UDF_FOLDER_OR_KEY(GetTmplDefFilesPath, "DEFFILES"),
        UDF_FOLDER_OR_KEY(GetTmplFbSymbolPath, "ENGDRAW"),
        UDF_FOLDER_OR_KEY(GetTmplLcSymbolPath, "ENGLOGIC"),
        UDF_FOLDER_OR_KEY(GetTmplSelDocExPath, "SELDOCEX"),
        UDF_FOLDER_OR_KEY(GetTmplSelDocPrtTextPath, "SELDOCPRT"),
        UDF_FOLDER_OR_KEY(GetTmplRcpPath, "RCP"),
        // system files
        SYS_FILE(GetSystemAttributePath, "SYPJTATR"),
        SYS_FILE(GetSystemConstPath, "SYCST"),
        SYS_FILE(GetSystemPjtRefrencePath, "SYPJTREFRDB"),
        SYS_FILE(GetSystemPjtRefrencePath2, "SYPJTREF"),
        SYS_FILE(GetSystemEngRefPath, "SYENGREFRDB"),
        SYS_FILE(GetSystemEngRefPath2, "SYENGREF"),
        SYS_FILE(GetSystemTagRefrencePath, "SYTAGREFRDB"),
        SYS_FILE(GetSystemTagRefrencePath2, "SYTAGREF"),
        SYS_FILE(GetSystemUnitPath, "SYUNT"),
        SYS_FILE(GetSystemUnitTxtPath, "SYUNTXT"),
        SYS_FILE(GetSystemSWLabelPath, "SYSWT"),
        SYS_FILE(GetSystemSWLabelTxtPath, "SYSWTXT"),
        SYS_FILE(GetSystemStsMsgPath, "SYSTS"),
        SYS_FILE(GetSystemSysStsLabelEDFPath, "SYSSTSEDF"),
        SYS_FILE(GetSystemBlkStsLabelEDFPath, "BLKSTSEDF"),
        SYS_FILE(GetSystemAlmStsLabelEDFPath, "ALMSTSEDF"),
        SYS_FILE(GetSystemAlmTblPath, "SYATB"),
        SYS_FILE(GetSystemAlmPriPath, "SYAPR"),
        SYS_FILE(GetSystemAlmDefPath, "SYALM"),
        SYS_FILE(GetSystemStsChangePath, "SYCHG"),
        SYS_FILE(GetSystemStsChangeEDFPath, "STSCHGEDF"),
        SYS_FILE(GetSystemMatrixPath, "SYMLT"),
        SYS_FILE(GetSystemPlantClassPath, "SYPLT"),
        SYS_FILE(GetSystemInstGroupPath, "SYINST"),
        SYS_FILE(GetSystemConfigPath, "SYCFG"),
        SYS_FILE(GetSystemSecurityPath, "SYSECURITY"),
        SYS_FILE(GetSystemOpeMarkPath, "SYOPEMARK"),
        SYS_FILE(GetSystemDefSecurityPath, "SYDEFSEC"),
        SYS_FILE(GetSystemALockPath, "SYLOCKA"),
        SYS_FILE(GetPjtBackupLockPath, "SYLOCKPJTBACKUP"),
        SYS_FILE(GetPjtBackupInfoPath, "SYPJTBACKUPINFO"),
        SYS_FILE(GetPjtNotBackupTxtPath, "SYPJTNOTBACKUPTXT"),
        SYS_FILE(GetSystemCLockPath, "SYLOCKC"),
        // the project's "A" lock, which GetSystemALockPath names too
        ALIAS("GetMultFileGenLockPath", GetMultFileGenLockPath(o), GetSystemFilePath("SYLOCKA", o)),
        SYS_FILE(GetSystemDspColorPath, "SYDSP"),
        SYS_FILE(GetSystemUserSeclPath, "SYUSRSEC"),
        SYS_FILE(GetSystemACTLTablePath, "SYACTBL"),
        SYS_FILE(GetSystemRevisionInfoPath, "SYREVINF"),
        SYS_FILE(GetSbFbEnvFilePath, "SBFBENV"),
        SYS_FILE(GetSbFbCFDDFileDefaultPath, "SBFBCFDDFILE"),
        SYS_FILE(GetSbFbHostFileDefaultPath, "SBFBHOSTFILE"),
        // system folder, or the name as key
        SYS_FOLDER_OR_KEY(GetSystemEtcPath, "ETC"),
        SYS_FOLDER_OR_KEY(GetSystemCommPath, "COM"),
        SYS_FOLDER_OR_KEY(GetSystemBatchPath, "BAT"),
        SYS_FOLDER_OR_KEY(GetSystemBatchEtcPath, "BATETC"),
        SYS_FOLDER_OR_KEY(GetSeldocPath, "SELDOC"),
        // numbered system files
        SYS_NUMBERED(GetSystemMatrixEDFPath, "MTXEDF"),
        SYS_NUMBERED(GetSystemMatrixDefPath, "SYMLD"),
        // system folder (0) or numbered file
        SYS_FOLDER_OR_NUMBERED(GetSystemBatchCommPath, "SYFOLDERBATCOM", "SYBATCOM"),
        SYS_FOLDER_OR_NUMBERED(GetSystemBatchEtcCommPath, "SYFOLDERBATETCCOM", "SYBATETCCOM"),
        // control-station files
        FCS_FILE(GetSystemTagRefrencePath, "FCTAGREFRDB"),
        FCS_FILE(GetFCSProgPath, "FCPROGRAM"),
        FCS_FILE(GetFCSSFDataPath, "FCLSF"),
        FCS_FILE(GetFCSTFData0Path, "FCLT0"),
        FCS_FILE(GetFCSTFData1Path, "FCLT1"),
        FCS_FILE(GetFCSAreaDefPath, "FCARA"),
        FCS_FILE(GetFCSRefrencePath, "FCREFRDB"),
        FCS_FILE(GetFCSRefrencePath2, "FCREF"),
        FCS_FILE(GetFCSEngRefPath, "FCENGREFRDB"),
        FCS_FILE(GetFCSEngRefPath2, "FCENGREF"),
        FCS_FILE(GetFCSIOMUnitPath, "FCIOMUNIT"),
        FCS_FILE(GetFCSPRTagPath, "FCPRTAG"),
        FCS_FILE(GetFCSOGTagPath, "FCOGTAG"),
        FCS_FILE(GetFCSAdlDefPath, "FCADL"),
        FCS_FILE(GetFCSInstGroupPath, "FCINSTGRP"),
        FCS_FILE(GetFCSFncListPath, "FCFNCL"),
        FCS_FILE(GetFCSSfcListPath, "FCSFCL"),
        FCS_FILE(GetFCSPrListPath, "FCPRL"),
        FCS_FILE(GetFCSUsInstListPath, "FCUSINSTL"),
        FCS_FILE(GetFCSOpTxt1Path, "FCOPTXT1"),
        FCS_FILE(GetFCSOpTxt2Path, "FCOPTXT2"),
        FCS_FILE(GetFCSConfigPath, "FCSTN"),
        FCS_FILE(GetFCSEquipmentPath, "FCEQUIPMENT"),
        FCS_FILE(GetFCSIOMDefPath, "FCIOMDEF"),
        FCS_FILE(GetFCSIOMDefSBPath, "FCIOMDEFSB"),
        FCS_FILE(GetFCSCommonSWPath, "FCSWT"),
        FCS_FILE(GetFCSCommDataWWPath, "FCCOMMDATAWW"),
        FCS_FILE(GetFCSWBTagDefPath, "FCWBTAG"),
        FCS_FILE(GetFCSGsSWDefPath, "FCGSW"),
        FCS_FILE(GetFCSStsLabelPath, "FCSTS"),
        FCS_FILE(GetFCSStsChangePath, "FCCHG"),
        FCS_FILE(GetFCSSBIOOffLoadLogPath, "FCSBIOOFFLDLOG"),
        FCS_FILE(GetFCSFBRefPath, "FCFBREFRDB"),
        FCS_FILE(GetFCSIomLockPath, "FCIOMLOCK"),
        FCS_FILE(GetHISEngRefPath, "OPENGREFRDB"),
        FCS_FILE(GetHISEngRefPath2, "OPENGREF"),
        // named control-station files
        FCS_NAMED(GetFCSProgPath2, "FCPROGRAM2"),
        FCS_NAMED(GetFCSCALCUIncPath, "FCCALCUINC"),
        FCS_NAMED(GetFCSLogicChartPath, "FCLC"),
        FCS_NAMED(GetFCSMatrixDefPath, "FCMTX"),
        // sequence-library folder or file
        FCS_FOLDER_OR_FILE(GetFCSSeqLibFuncTypePath, "FCFOLDERSEQLIBFNC", "FCSEQFUNC"),
        FCS_FOLDER_OR_FILE(GetFCSSeqLibVoxalFncPath, "FCFOLDERSEQLIBVXLFNC", "FCSEQVXLFNC"),
        FCS_FOLDER_OR_FILE(GetFCSSeqLibSfcSeqPath, "FCFOLDERSEQLIBSFCSEQ", "FCSEQSFCSEQ"),
        FCS_FOLDER_OR_FILE(GetFCSSeqLibUnitProcPath, "FCFOLDERSEQLIBUNITPROC", "FCSEQUNITPROC"),
        FCS_FOLDER_OR_FILE(GetFCSSeqLibVoxalFncObjPath, "FCFOLDERSEQVXLFNCO", "FCSEQVXLFNCO"),
        FCS_FOLDER_OR_FILE(GetFCSSeqLibSfcSeqVoxalSrcPath, "FCFOLDERSEQSFCSEQL", "FCSEQSFCSEQL"),
        FCS_FOLDER_OR_FILE(GetFCSSeqLibSfcSeqObjPath, "FCFOLDERSEQSFCSEQO", "FCSEQSFCSEQO"),
        FCS_FOLDER_OR_FILE(GetFCSSeqLibUnitProcObjPath, "FCFOLDERSEQUNITPRCO", "FCSEQUNITPRCO"),
        FCS_FOLDER_OR_FILE(GetFCSSeqLibVoxalFncDispPath, "FCFOLDERSEQLIBVXLFNCDISP", "FCVXLFNC"),
        FCS_FOLDER_OR_FILE(GetFCSSeqLibSfcSeqDispPath, "FCFOLDERSEQLIBSFCSEQDISP", "FCSFCSEQ"),
        FCS_FOLDER_OR_FILE(GetFCSSeqLibUnitProcDispPath, "FCFOLDERSEQLIBUNITPROCDISP",
                           "FCUNITPROC"),
        FCS_FOLDER_OR_FILE(GetFCSUserCSTMAlgPath, "FCUSRCSTM", "FCUSRCSTMPROG"),
        // named station paths
        GEN_NAMED(GetFCSTPPath, "FCTPS"),
        GEN_NAMED(GetFCSDiffPath, "FCDIF"),
        GEN_NAMED(GetFCSUserProcedurePath, "FCUSRPRC"),
        GEN_NAMED(GetHISHelpWindowPath, "OPHELP"),
        // numbered station paths
        GEN_NUMBERED(GetFCSCommDataWBPath, "FCCOMMDATAWB"),
        GEN_NUMBERED(GetHISTrendGetPath, "OPTRGET"),
        // station paths
        GEN_STATION(GetFCSBLockPath, "FCLOCKB"),
        GEN_STATION(GetMultFileGenLockPath, "FCMULTGENLOCK"),
        GEN_STATION(GetStationGenLockPath, "FCSTNGENLOCK"),
        GEN_STATION(GetBackupLockStationPath, "BACKUPSTNLOCK"),
        GEN_STATION(GetFCSFcsCPath, "FCSFCSCL"),
        // message files through the station number
        MESSAGE(GetFCSPRMsgPath, "FCSQM"),
        MESSAGE(GetFCSANMsgPath, "FCANM"),
        MESSAGE(GetFCSOGMsgPath, "FCOPM"),
        MESSAGE(GetFCSEVMsgPath, "FCEVM"),
        // operator-station files
        HIS_FILE(GetHISRefrencePath, "OPREFRDB"),
        HIS_FILE(GetHISRefrencePath2, "OPREF"),
        HIS_FILE(GetHISTrendAssignGPath, "OPTRASNG"),
        HIS_FILE(GetHISTrendBlockPath, "OPTRBLK"),
        HIS_FILE(GetHISTrendAssignDispPath, "OPTRASNDSP"),
        HIS_FILE(GetHISClsMngPath, "OPCLSMNG"),
        HIS_FILE(GetHISClsDefPath, "OPCLSDEF"),
        HIS_FILE(GetHISClsTmpDefPath, "OPCLSDEFTMP"),
        HIS_FILE(GetHISConfigPath, "OPSTN"),
        HIS_FILE(GetHISSchedulerPath, "OPSCD"),
        HIS_FILE(GetHISPanelSetPath, "OPPANELSET"),
        HIS_FILE(GetHISSeqMsgReqPath, "OPMRQ"),
        HIS_FILE(GetHISTrendDefPath, "OPTRDEF"),
        HIS_FILE(GetHISFuncKeyPath, "OUFNC"),
        HIS_FILE(GetHISWindowListPath, "OPWNDLIST"),
        HIS_FILE(GetHISWindowSubListPath, "OPWNDSUBLIST"),
        HIS_FILE(GetHISLtmDefPath, "OPLTMDEF"),
        HIS_FILE(GetHISSecurityPath, "OPSECURITY"),
        HIS_FILE(GetHISOpeconDefPath, "OPCONFDEF"),
        HIS_FILE(GetHISSecOdbPath, "OPHISSEC"),
        // station folders
        STN_FOLDER(GetSTNEtcTopPath, "ETC"),
        STN_FOLDER(GetSTNTagListTopPath, "TAGLIST"),
        // station folder or file
        STN_FOLDER_OR_FILE(GetSTNTagListPath, "TAGLIST"),
        STN_FOLDER_OR_FILE(GetSTNEtcPath, "ETC"),
    };
    return cases;
}

// The getter's name: the label up to its first blank.
std::string getterName(const std::string& label) { return label.substr(0, label.find(' ')); }

using GetterTable = zqtest::ProjectPaths;

TEST_F(GetterTable, EveryGetterCallsItsBaseOperationWithItsKey) {
    for (const Case& c : allCases()) {
        // Adds the label to any failure message in this pass, as the checks themselves do not say
        // which getter they concern.
        SCOPED_TRACE(c.label);
        // Both outputs start with the same text, so if just one of the two calls fails to write
        // its path, the comparison below shows it.
        CString got("unset"), want("unset");
        // Expectations that do not stop the test, so a single run reports all the getters that
        // differ and not only the first.
        EXPECT_EQ(c.getter(paths, &got), 0u);
        EXPECT_EQ(c.base(paths, &want), 0u);
        EXPECT_EQ(got.str(), want.str());
    }
}

// Each key names its own file or folder, so the table above tells keys apart.
TEST_F(GetterTable, DistinctKeysGiveDistinctPaths) {
    std::map<std::string, std::string> seen;  // path -> label
    for (const Case& c : allCases()) {
        if (!c.distinct) continue;
        CString got;
        ASSERT_EQ(c.getter(paths, &got), 0u) << c.label;
        auto [at, fresh] = seen.emplace(got.str(), c.label);
        EXPECT_TRUE(fresh) << c.label << " and " << at->second << " give " << got.str();
    }
}

TEST_F(GetterTable, CoversEveryGetterName) {
    // A set, so variants and overloads of one name count once. GetSystemTagRefrencePath,
    // GetFCSMatrixDefPath and GetMultFileGenLockPath each have two overloads, which accounts for
    // the 3 between 188 and 185.
    std::set<std::string> names;
    // Cuts the variant off the label, so "GetVOXALIncPath folder" and "GetVOXALIncPath file"
    // become one name. A label without a blank is kept whole, since find then returns npos and
    // substr takes everything.
    for (const Case& c : allCases()) names.insert(getterName(c.label));
    // 188 getters under 185 names; GetProjectTopDir is tested on its own.
    EXPECT_EQ(names.size(), 184u);
}

}  // namespace
