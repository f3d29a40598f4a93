// What the library's instance queries answer for one instance of the open
// station: its numbers, mode and scale information, and its data items,
// S-items and terminals with their attributes. The show and report
// commands print it.
#pragma once
#include <zqektgen/inst.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zqtool {

constexpr int kUses = 4;  // per-use entries the callers ask for

struct ItemView {
    std::string name;
    unsigned short addr1 = 0, addr2 = 0;
    IEdalItemCnctS cnct{};
    int dim1 = 0, dim2 = 0;
    unsigned short dictNo = 0;
    bool uses[kUses] = {};
};

struct SItemView {
    std::string name;
    bool uses[kUses] = {};
};

struct TermView {
    std::string name;
    unsigned short method = 0;
    unsigned char type = 0, direction = 0;
    IEdalTermCnctS cnct{};
    std::string dataItem;
};

struct ScaleView {
    int result = -1;
    FcBlScaleInfo info{};
};

struct InstanceView {
    std::string name;
    unsigned short number = 0;
    unsigned char drp = 0;
    bool fieldbus = false, block = false;
    std::optional<std::pair<std::string, unsigned>> skeleton;
    bool modeItem = false;
    std::optional<unsigned> modeData;
    ScaleView mode, xmode, scale;
    std::vector<int> saveRecords;
    std::optional<unsigned> cas, prd, aut;
    std::vector<ItemView> items;
    std::vector<SItemView> sItems;
    std::vector<TermView> terminals;
};

// Fills v for the named instance of the open station; false when it is not
// found.
bool collectInstance(std::string instance, InstanceView& v);

// The data items of the named instance with their addresses, types, sizes
// and dimensions only (no dictionary numbers nor uses), appended to items.
void collectItemShapes(std::string instance, std::vector<ItemView>& items);

// The uses an item has an entry for: "0,2", or "-" for none.
std::string usesText(const bool (&uses)[kUses]);

}  // namespace zqtool
