// The generated station that the benchmarks share: n instances named
// B0000000, B0000001, ..., each with 40 data items and 10 terminals.
#pragma once
#include <zqekteda/station_image.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zqbench {

constexpr int kItems = 40;
constexpr int kTerminals = 10;

inline std::string instName(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "B%07d", i);
    return b;
}

// Every 500th instance repeats its predecessor's number, so that a lookup
// by number has a first entry to find.
inline uint16_t instNumber(int i) { return static_cast<uint16_t>(0x1000 + i - i / 500); }

inline zqekteda::InstanceContents generatedInstance(int i) {
    zqekteda::InstanceContents inst;
    inst.name = instName(i);
    inst.number = instNumber(i);
    for (int k = 0; k < kItems; ++k) {
        zqekteda::DataItemContents d;
        d.name = "IT" + std::to_string(k);
        d.dataType = static_cast<uint8_t>(k);
        d.addr1 = static_cast<int16_t>(k);
        d.addr2 = static_cast<int16_t>(i);
        inst.dataItems.push_back(d);
    }
    for (int k = 0; k < kTerminals; ++k) {
        zqekteda::TerminalContents t;
        t.name = "T" + std::to_string(k);
        t.dataItem = "IT" + std::to_string(k);
        t.method = static_cast<uint16_t>(k);
        inst.terminals.push_back(t);
    }
    return inst;
}

inline std::vector<uint8_t> generatedStation(const std::string& station, const std::string& project,
                                             int n) {
    zqekteda::StationImageWriter w(station, project);
    for (int i = 0; i < n; ++i) w.add(generatedInstance(i));
    return w.build();
}

}  // namespace zqbench
