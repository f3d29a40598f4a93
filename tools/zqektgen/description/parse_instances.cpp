// Instances of a station: every field of the instance record by name.
#include "jsonread.h"
#include "model.h"

#include <set>

namespace zqdesc {

using namespace zqekteda;

namespace {

constexpr size_t kNameMax = 8;

uint8_t u8(const Node& n, const char* key) { return static_cast<uint8_t>(n.integer(key, 0, 0xFF)); }
uint16_t u16(const Node& n, const char* key) {
    return static_cast<uint16_t>(n.integer(key, 0, 0xFFFF));
}
// Signed 16-bit fields may also be written as their unsigned bit pattern.
int16_t s16(const Node& n, const char* key) {
    return static_cast<int16_t>(n.integer(key, -0x8000, 0xFFFF));
}

// Starting bytes of a record: at most its size, zero-padded to it.
std::vector<uint8_t> raw(const Node& n, size_t size) {
    std::vector<uint8_t> bytes = n.bytes("raw", size);
    if (!bytes.empty()) bytes.resize(size, 0);
    return bytes;
}

std::vector<PerUseEntry> perUse(const Node& n) {
    std::vector<PerUseEntry> out;
    std::vector<Node> entries = n.items("perUse");
    if (entries.size() > 6) n.at("perUse").fail("at most 6 per-use entries");
    for (const Node& e : entries) {
        std::vector<uint8_t> bytes = e.asBytes(16);
        PerUseEntry entry{};
        std::copy(bytes.begin(), bytes.end(), entry.begin());
        out.push_back(entry);
    }
    return out;
}

std::array<uint8_t, 4> checkMethods(const Node& n) {
    std::array<uint8_t, 4> out{};
    std::vector<Node> codes = n.items("checkMethods");
    if (codes.size() > 4) n.at("checkMethods").fail("at most 4 check-method codes");
    for (size_t i = 0; i < codes.size(); ++i) out[i] = static_cast<uint8_t>(codes[i].asInteger(0, 0xFF));
    return out;
}

// Names within one instance must be unique in their list.
void checkUnique(std::set<std::string>& seen, const Node& n, const std::string& name,
                 const char* what) {
    if (!seen.insert(name).second) n.at("name").fail(std::string("duplicate ") + what + " \"" + name + "\"");
}

DataItemContents readDataItem(const Node& n) {
    n.expectObject({"name", "dim1", "dim2", "voxalType", "dataType", "elemSize", "checkMethods",
                    "stsChangeTable", "statusGroup", "attr38", "attr39", "addr1", "addr2", "perUse",
                    "initKind", "initSource", "attr307", "attr308", "altAddr1", "altAddr2", "raw"});
    DataItemContents d;
    d.name = n.requiredText("name", kNameMax);
    d.dim1 = u16(n, "dim1");
    d.dim2 = u16(n, "dim2");
    d.voxalType = u8(n, "voxalType");
    d.dataType = u8(n, "dataType");
    d.elemSize = u8(n, "elemSize");
    d.checkMethods = checkMethods(n);
    d.stsChangeTable = u8(n, "stsChangeTable");
    d.statusGroup = u8(n, "statusGroup");
    d.referenceAttrs = u8(n, "attr38");
    d.shapeAttrs = u8(n, "attr39");
    d.addr1 = s16(n, "addr1");
    d.addr2 = s16(n, "addr2");
    d.perUse = perUse(n);
    d.initKind = n.text("initKind", 15);
    d.initSource = n.text("initSource", 18);
    d.tuneFlags = u8(n, "attr307");
    d.parFlags = u8(n, "attr308");
    d.altAddr1 = s16(n, "altAddr1");
    d.altAddr2 = s16(n, "altAddr2");
    d.raw = raw(n, kDataItemSize);
    return d;
}

SItemContents readSItem(const Node& n) {
    n.expectObject({"name", "perUse", "raw"});
    SItemContents s;
    s.name = n.requiredText("name", kNameMax);
    s.perUse = perUse(n);
    s.raw = raw(n, kSItemSize);
    return s;
}

TerminalContents readTerminal(const Node& n) {
    n.expectObject({"name", "dataItem", "cnct1", "cnct2", "cnct3", "type", "direction", "method", "raw"});
    TerminalContents t;
    t.name = n.requiredText("name", kNameMax);
    t.dataItem = n.text("dataItem", kNameMax);
    t.cnct1 = u8(n, "cnct1");
    t.cnct2 = u16(n, "cnct2");
    t.cnct3 = u16(n, "cnct3");
    t.type = u8(n, "type");
    t.direction = u8(n, "direction");
    t.method = u16(n, "method");
    t.raw = raw(n, kTerminalSize);
    return t;
}

CommonContents readCommon(const Node& n) {
    n.expectObject({"firstDictNo", "scaleItems", "saveRecords", "modeWord", "raw"});
    CommonContents c;
    c.firstDictNo = static_cast<int32_t>(n.integer("firstDictNo", INT32_MIN, INT32_MAX));
    std::vector<Node> scales = n.items("scaleItems");
    if (scales.size() > 3) n.at("scaleItems").fail("at most 3 scale items");
    for (size_t i = 0; i < scales.size(); ++i) {
        if (!scales[i].value().is_string()) scales[i].fail("expected an item name");
        std::string s = scales[i].value().get<std::string>();
        if (s.size() > kNameMax) scales[i].fail("item name \"" + s + "\" is longer than 8 characters");
        c.scaleItems[i] = s;
    }
    std::vector<Node> saves = n.items("saveRecords");
    if (saves.size() > 8) n.at("saveRecords").fail("at most 8 save-record numbers");
    for (const Node& s : saves) c.saveRecords.push_back(static_cast<uint8_t>(s.asInteger(1, 0xFF)));
    c.modeWord = static_cast<uint32_t>(n.integer("modeWord", 0, UINT32_MAX));
    c.raw = raw(n, kCommonSize);
    return c;
}

SkeletonContents readSkeleton(const Node& n) {
    n.expectObject({"name", "attribute", "raw"});
    SkeletonContents s;
    s.name = n.text("name", kNameMax);
    s.attribute = u8(n, "attribute");
    s.raw = raw(n, kSkeletonSize);
    return s;
}

InstanceContents readInstance(const Node& n) {
    n.expectObject({"name", "number", "drpNo", "blankFill", "common", "dataItems", "sItems",
                    "terminals", "skeleton"});
    InstanceContents inst;
    inst.name = n.requiredText("name", kNameMax);
    if (inst.name.empty()) n.at("name").fail("an instance needs a name");
    inst.number = static_cast<uint16_t>(n.requiredInteger("number", 0, 0xFFFF));
    inst.drpNo = u16(n, "drpNo");
    inst.blankFill = n.flag("blankFill");
    if (n.has("common")) inst.common = readCommon(n.at("common"));
    if (n.has("skeleton")) inst.skeleton = readSkeleton(n.at("skeleton"));
    std::set<std::string> items, sitems, terms;
    for (const Node& d : n.items("dataItems")) {
        inst.dataItems.push_back(readDataItem(d));
        checkUnique(items, d, inst.dataItems.back().name, "data item");
    }
    for (const Node& s : n.items("sItems")) {
        inst.sItems.push_back(readSItem(s));
        checkUnique(sitems, s, inst.sItems.back().name, "S-item");
    }
    for (const Node& t : n.items("terminals")) {
        inst.terminals.push_back(readTerminal(t));
        checkUnique(terms, t, inst.terminals.back().name, "terminal");
    }
    return inst;
}

}  // namespace

std::vector<InstanceContents> readInstances(const Node& station, const char* key) {
    std::vector<InstanceContents> out;
    std::set<std::string> names;
    std::set<uint16_t> numbers;
    for (const Node& n : station.items(key)) {
        InstanceContents inst = readInstance(n);
        if (!names.insert(inst.name).second)
            n.at("name").fail("duplicate instance name \"" + inst.name + "\"");
        if (!numbers.insert(inst.number).second)
            n.at("number").fail("duplicate instance number " + std::to_string(inst.number));
        out.push_back(std::move(inst));
    }
    return out;
}

}  // namespace zqdesc
