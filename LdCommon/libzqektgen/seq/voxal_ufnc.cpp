// The argument count and table of a user-defined VOXAL function, read from a
// private copy of its object file in the station's sequence library.
#include "ref/gfnccontext.h"
#include "common/guard.h"
#include "seq/ufncobject.h"
#include "seq/voxal.h"

#include "sibling/zqecommon.h"
#include "sibling/zqeeda_path.h"

#include <zqektgen/seq.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace zqektgen::seq {

namespace {

constexpr int kFailed = kVoxalNoInstance;

// The copy is read, never the library's file: an editor may be writing it.
// The path service makes the copy's file (a fresh name that no other process
// can predict or make first); it goes with this object on every way out.
class TemporaryCopy {
public:
    ~TemporaryCopy() {
        if (!m_path.IsEmpty()) ::unlink(m_path);
    }
    unsigned int create(CZQEFilePath& paths) { return paths.GetTmpFilePath2("SUF", &m_path); }
    const char* path() const { return m_path; }

private:
    CString m_path;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

int readUFncArguments(const char* funcName, FcUtArguementsTable* args, int* argCount) {
    const GfncContext& context = gfncContext();
    CZQEFilePath paths;
    CString object;
    if (paths.InitProject(context.project.c_str()) != 0 ||
        paths.GetFCSFilePath(context.station.c_str(), funcName, "FCSEQVXLFNCO", &object) != 0)
        return kFailed;

    TemporaryCopy copy;
    if (copy.create(paths) != 0) return kFailed;
    if (ZQEEngCopyFile(object, copy.path(), 0, 1) != 0) return kFailed;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(copy.path(), "rb"));
    if (!file) return kFailed;
    return readUFncObject(file.get(), args, argCount);
}

}  // namespace
}  // namespace zqektgen::seq

extern "C" ZQ_API int CpVoxalUFncChk(const char* funcName, FcUtArguementsTable* args,
                                     int* argCount) {
    using namespace zqektgen::seq;
    if (funcName == nullptr || args == nullptr || argCount == nullptr) return kFailed;
    return zqektgen::guarded(kFailed, [&] { return readUFncArguments(funcName, args, argCount); });
}
