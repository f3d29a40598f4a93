// The C entry points of libzqhost: thin wrappers that keep every C++ object
// and exception on this side of the boundary.
#include "zqhost/zqhost.h"

#include "cnctmeaning.h"
#include "codepage.h"
#include "cnctbatch.h"
#include "cnctrequest.h"
#include "entrypoints.h"
#include "pathgetters.h"
#include "writerwait.h"
#include <zqccommon/guard.h>
#include <zqccommon/zqcodes.h>
#include <zqeeda/zqeeda_ref.h>
#include "common/records.h"

#include <zqektgen/frame.h>

#include <zqeeda/settings.h>
#include <zqekteda/project_files.h>

#include <cstring>
#include <string>
#include <vector>

using zqtool::copyOut;
using zqtool::refOf;

extern "C" {

// The helper's 0 means success, while here 0 means failure, so the result is turned into the code
// page number.
unsigned int ZqHostUseProjectCodePage(void) {
    return zqtool::useProjectCodePage() == 0 ? zqtool::kProjectCodePage : 0;
}

void ZqHostSetProjectsRoot(const char* root) { zqeeda::setProjectsRoot(root); }

// When an exception escapes, the handler hands out an empty text and the length is 0.
int ZqHostProjectsRoot(char* out, int outLen) {
    return zqc::guarded([&](zqc::Escape) { return copyOut({}, out, outLen); },
                        [&] { return copyOut(zqeeda::projectsRoot(), out, outLen); });
}

// The code starts as the argument error, so a null or empty project or station returns null with
// that code and nothing is allocated.
void* ZqHostRefOpen(const char* project, const char* station, unsigned int* rc) {
    unsigned int code = ZQE_ERR_NO_ARGUMENT;
    CZQEEdaRefFCS* ref = nullptr;
    if (project && *project && station && *station) {
        code = zqc::guarded(zqc::memoryOr(ZQE_ERR_REF_STORE), [&]() -> unsigned int {
            ref = new CZQEEdaRefFCS;
            return ref->Attach(project, station);
        });
        // ref is declared outside the guarded call so that an object whose Attach failed or threw
        // can be released here. If the allocation itself threw, ref is still null and the delete
        // does nothing.
        if (code != 0) {
            delete ref;
            ref = nullptr;
        }
    }
    if (rc) *rc = code;
    return ref;
}

// A null handle is accepted, since deleting null has no effect.
void ZqHostRefClose(void* ref) { delete refOf(ref); }

unsigned int ZqHostRefBegin(void* ref) {
    if (!ref) return ZQE_ERR_NO_ARGUMENT;
    return zqc::guarded(zqc::memoryOr(ZQE_ERR_REF_STORE), [&] {
        return zqtool::beginWriting(*refOf(ref), zqtool::writerWaitBound());
    });
}
unsigned int ZqHostRefCommit(void* ref) { return ref ? refOf(ref)->Commit() : ZQE_ERR_NO_ARGUMENT; }
unsigned int ZqHostRefRollback(void* ref) {
    return ref ? refOf(ref)->Rollback() : ZQE_ERR_NO_ARGUMENT;
}

int ZqHostCnct(void* ref, const char* station, const char* type, const char* own,
               const char* ownItem, const char* target, const char* dir, int reqKind, int kindOnly,
               unsigned char* outAddr, int* outLen, int* outKind, int* registered, int* already) {
    // Cleared before any check, so both flags read 0 after a refused argument, an unknown own
    // instance or a kind-only call.
    for (int* out : {registered, already})
        if (out) *out = 0;
    // own, ownItem, target and dir are left out of this check because null has a meaning for them.
    if (!ref || !station || !type || !outAddr || !outLen || !outKind) return 9;
    return zqc::guarded(-1, [&] {
        auto text = [](const char* s) { return std::string(s ? s : ""); };
        // hasDir comes from the pointer and not from the text: a null dir means no direction,
        // while "" is passed on as an empty one.
        zqtool::CnctRequest r{station,      type,      text(own),      text(ownItem),
                              text(target), text(dir), dir != nullptr, reqKind};
        // This path resolves the own block itself because callCnct only passes on the numbers it
        // finds in r. On result 6 the address, length and kind are left unwritten.
        if (kindOnly) {
            std::string why;
            if (!zqtool::resolveOwn(*refOf(ref), r, &why)) return 6;
            return zqtool::callCnct(IEdalInstGetCnctKind, *refOf(ref), r, outAddr, outLen, outKind);
        }
        // The program's own request path: the table says what was registered,
        // and a connection held already is not added twice.
        const zqtool::CnctOutcome o = zqtool::runCnctRequest(*refOf(ref), r, false);
        // The whole array is copied whatever addrLen says and whatever the result is, so the
        // caller's buffer must have room for all of it.
        std::memcpy(outAddr, o.addr, sizeof o.addr);
        *outLen = o.addrLen;
        *outKind = o.kind;
        if (registered) *registered = o.registered ? 1 : 0;
        if (already) *already = o.already ? 1 : 0;
        return o.result;
    });
}

int ZqHostProjectFile(const char* project, const char* station, const char* key, char* out,
                      int outSize) {
    // Empties the buffer first, so the early return for a null argument still leaves a terminated
    // text.
    copyOut({}, out, outSize);
    if (!project || !station || !key) return 0;
    return zqc::guarded(
        [&](zqc::Escape) { return copyOut({}, out, outSize); },
        [&] { return copyOut(zqekteda::projectFilePath(project, station, key), out, outSize); });
}

const char* ZqHostCnctMeaning(int result) { return zqtool::cnctResultMeaning(result); }

// The three counts are written only on success; after -1 the caller's variables keep their old
// values. Each pointer may be null.
int ZqHostInstCounts(const char* instance, int* dataItems, int* sItems, int* terminals) {
    InstPointTbl* record = nullptr;
    if (!instance || IEdalInstInf(const_cast<char*>(instance), &record) != 0 || !record) return -1;
    const zqektgen::rec::InstCounts counts = zqektgen::rec::instCounts(record);
    if (dataItems) *dataItems = counts.dataItems;
    if (sItems) *sItems = counts.sItems;
    if (terminals) *terminals = counts.terminals;
    return 0;
}

// Every refusal made here gives the same argument code, whether a pointer is null, the name is
// unknown or the arguments don't fit the getter.
unsigned int ZqHostPath(const char* project, const char* getter, int argc, const char* const* argv,
                        char* out, int outSize, int* outLen) {
    // Copying an empty text returns 0, so out and *outLen are already defined for each early
    // return below.
    if (outLen) *outLen = copyOut({}, out, outSize);
    if (!project || !getter || argc < 0 || (argc > 0 && !argv)) return ZQE_ERR_NO_ARGUMENT;
    return zqc::guarded(ZQE_ERR_MEMORY, [&]() -> unsigned int {
        std::vector<std::string> args;
        for (int i = 0; i < argc; ++i) {
            // Building a std::string from a null pointer is undefined, so a null element is
            // refused first.
            if (!argv[i]) return ZQE_ERR_NO_ARGUMENT;
            args.emplace_back(argv[i]);
        }
        const zqhost::PathGetter* g = zqhost::findPathGetter(getter, args);
        if (!g) return ZQE_ERR_NO_ARGUMENT;
        CZQEFilePath paths;
        if (unsigned int rc = paths.InitProject(project)) return rc;
        CString path;
        zqhost::PathArgs pathArgs{args};
        unsigned int rc = g->call(paths, pathArgs, &path);
        // A path of 30 characters with outSize 10 gives 9 characters and the terminator, and
        // *outLen 30. When the getter fails, the text is empty and the length 0.
        int n = copyOut(rc == 0 ? path.str() : std::string(), out, outSize);
        if (outLen) *outLen = n;
        return rc;
    });
}

}  // extern "C"
