// Process-I/O connection description of any text, against a small element
// table: results are 0, 3 or -1, a description stays within its ranges, and
// a refusal leaves the outputs as they were.
#include <zqeeda/refstore.h>
#include <zqektgen/ref.h>
#include <zqektgen/seq.h>

#include <zqeeda/zqeeda_ref.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

_ZQEElemTbl point(const char* label, int pioKind, int acm) {
    _ZQEElemTbl e{};
    e.tagName = label;
    e.label = label;
    e.pioKind = pioKind;
    e.acm = acm;
    return e;
}

CZQEEdaRefFCS* referenceObject() {
    static CZQEEdaRefFCS* fcs = [] {
        char folder[] = "/tmp/zqfuzz-pio-XXXXXX";
        if (::mkdtemp(folder) == nullptr) std::abort();
        const std::string db = std::string(folder) + "/reference.db";
        const std::vector<_ZQEElemTbl> elements = {
            point("%Z011101", 32, 0),   point("%Y011101", 128, 0),  point("%Y011102", 229, 0),
            point("%Z011102", 160, 24), point("%Z011103", 160, 20), point("%Z170101", 0, 25),
        };
        if (zqeeda::writeStationStore(db, elements, {}) != 0) std::abort();
        auto* ref = new CZQEEdaRefFCS;
        if (ref->AttachFile(db.c_str(), "FCS0101") != 0) std::abort();
        return ref;
    }();
    return fcs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int opened = CpGfncOpenWithoutIEdal(nullptr, nullptr, nullptr, referenceObject());
    if (opened != 0) std::abort();
    const size_t len = strnlen(reinterpret_cast<const char*>(data), size);
    std::vector<char> text(data, data + len);
    text.push_back('\0');

    uint8_t out[8];
    std::memset(out, 0xEE, sizeof out);
    int outLen = -7;
    const int rc = IEdalInstGetPioCnct(nullptr, nullptr, nullptr, text.data(), out, &outLen);
    if (rc == 0) {
        const bool high = out[1] > 16;
        if (outLen != 8 || (out[0] != 1 && out[0] != 2) || out[1] > 28 || out[2] > (high ? 8 : 5) ||
            out[3] > 4 || out[4] > (high ? 64 : 32))
            std::abort();
    } else {
        if (rc != 3 && rc != -1) std::abort();
        for (uint8_t b : out)
            if (b != 0xEE) std::abort();
        if (outLen != -7) std::abort();
    }
    return 0;
}
