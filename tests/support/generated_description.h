// A generated project description for the build benchmarks and the
// parallel-build test: stations of n instances of one block type (12 data
// items, 4 terminals, its common part and skeleton), and a tag and an
// element for every tenth instance.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zqgen {

// How a generated description gives its instances: naming the block type,
// or each written out in full (the same bytes built either way).
enum class Form { typed, full };

// The type's common part after its first data-dictionary number.
inline const char* typeCommonRest() {
    return R"("scaleItems": ["SH", "SL"], "saveRecords": [3, 5], "modeWord": "0x0E000000")";
}

// The type's skeleton, 12 data items and 4 terminals, as object members.
inline std::string typeBody() {
    std::string out = R"("skeleton": {"name": "PID", "attribute": 3}, "dataItems": [)";
    char b[512];
    static const char* const kItems[] = {"MODE", "ALRM", "BSTS", "PV", "SV", "MV",
                                         "SH",   "SL",   "P",    "I",  "D",  "CPV"};
    for (int k = 0; k < 12; ++k) {
        std::snprintf(
            b, sizeof b,
            R"(%s{"name": "%s", "dataType": %d, "elemSize": %d, "addr1": %d, "addr2": %d, "voxalType": 3, "checkMethods": [1, 2]%s})",
            k ? ", " : "", kItems[k], k < 3 ? 12 : 29, k < 3 ? 4 : 8, k / 3 + 1, (k % 3) * 8,
            k == 3 ? R"(, "initKind": "SCALE", "initSource": "SL", "attr38": 64)" : "");
        out += b;
    }
    out += R"(], "terminals": [)";
    for (int k = 0; k < 4; ++k) {
        std::snprintf(
            b, sizeof b,
            R"(%s{"name": "T%d", "dataItem": "%s", "cnct1": 9, "cnct2": %d, "type": 4, "direction": %d, "method": "0xA005"})",
            k ? ", " : "", k, kItems[3 + k], k + 1, k % 2 + 1);
        out += b;
    }
    return out + "]";
}

// The block type every generated instance names: 12 data items, 4
// terminals, the common part and the skeleton.
inline std::string generatedBlockType() {
    return std::string(R"({"name": "PID", "common": {"firstDictNo": 0, )") + typeCommonRest() +
           "}, " + typeBody() + R"(, "drpNo": 2})";
}

// An instance of the type: its name, number, DRP number and first
// data-dictionary number; in full, the type's contents too.
inline void appendInstance(std::string& out, int i, Form form = Form::typed) {
    char b[256];
    std::snprintf(b, sizeof b,
                  R"({"name": "B%07d", "number": %d, "drpNo": 2, %s"common": {"firstDictNo": %d)",
                  i, 0x1000 + i % 60000, form == Form::typed ? R"("type": "PID", )" : "", i);
    out += b;
    if (form == Form::typed) {
        out += "}}";
        return;
    }
    static const std::string body = typeBody();
    out += std::string(", ") + typeCommonRest() + "}, " + body + "}";
}

inline std::string generatedStationText(const std::string& name, int n, Form form = Form::typed) {
    std::string out = R"({"name": ")" + name +
                      R"(", "config": {"stationNo": 1, "domainNo": 1, "subNo": 1}, "instances": [)";
    for (int i = 0; i < n; ++i) {
        if (i) out += ",\n";
        appendInstance(out, i, form);
    }
    out += R"(], "elements": [)";
    char b[160];
    for (int i = 0; i < n; i += 10) {
        std::snprintf(b, sizeof b, R"(%s{"tagName": "B%07d", "label": "%%BL%07d", "elemKind": 1})",
                      i ? ", " : "", i, i);
        out += b;
    }
    out += R"(], "tags": [)";
    for (int i = 0; i < n; i += 10) {
        std::snprintf(b, sizeof b, R"(%s{"name": "B%07d", "instance": "B%07d", "blockNo": %d})",
                      i ? ", " : "", i, i, i);
        out += b;
    }
    return out + "]}";
}

// A project of stations FCS0101, FCS0102, ... of the given sizes in turn.
template <typename Sizes>
inline std::string generatedPlant(const std::string& project, const Sizes& sizes,
                                  Form form = Form::typed) {
    std::string out =
        R"({"project": ")" + project + R"(", )" +
        (form == Form::typed ? R"("blockTypes": [)" + generatedBlockType() + "], " : "") +
        R"("stations": [)";
    int s = 0;
    for (int n : sizes) {
        char name[24];  // room for any int, so the format cannot be cut
        std::snprintf(name, sizeof name, "FCS01%02d", s + 1);
        if (s++) out += ",\n";
        out += generatedStationText(name, n, form);
    }
    return out + "]}";
}

// A project of the given stations (FCS0101, FCS0102, ...), n instances each.
inline std::string generatedDescription(const std::string& project, int stations, int n,
                                        Form form = Form::typed) {
    return generatedPlant(project, std::vector<int>(static_cast<size_t>(stations), n), form);
}

}  // namespace zqgen
