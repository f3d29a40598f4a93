// A station of the description: configuration, constants, instances, the
// element table, tag definitions and status-change tables.
#include "jsonread.h"
#include "model.h"

#include <map>
#include <set>

namespace zqdesc {

namespace {

constexpr size_t kTextMax = 255;   // labels and texts go into 256-byte work buffers

// The element record's members by their names in the description.
struct ElemText {
    const char* key;
    CString _ZQEElemTbl::*member;
};
struct ElemWord {
    const char* key;
    uint32_t _ZQEElemTbl::*member;
};
struct ElemSigned {
    const char* key;
    int32_t _ZQEElemTbl::*member;
};

const ElemText kElemTexts[] = {
    {"elemKey", &_ZQEElemTbl::elemKey}, {"elemName", &_ZQEElemTbl::elemName},
    {"tagName", &_ZQEElemTbl::tagName}, {"tagComment", &_ZQEElemTbl::tagComment},
    {"label", &_ZQEElemTbl::label},     {"unit", &_ZQEElemTbl::unit},
    {"str36", &_ZQEElemTbl::str36},     {"str44", &_ZQEElemTbl::str44},
    {"str64", &_ZQEElemTbl::str64},     {"str68", &_ZQEElemTbl::str68},
    {"str72", &_ZQEElemTbl::str72},     {"str76", &_ZQEElemTbl::str76},
    {"str128", &_ZQEElemTbl::str128},
};
const ElemWord kElemWords[] = {
    {"elemKind", &_ZQEElemTbl::elemKind}, {"word28", &_ZQEElemTbl::word28},
    {"word32", &_ZQEElemTbl::word32},     {"word40", &_ZQEElemTbl::word40},
    {"word48", &_ZQEElemTbl::word48},     {"word52", &_ZQEElemTbl::word52},
    {"word60", &_ZQEElemTbl::word60},
};
const ElemSigned kElemSigned[] = {
    {"refFlag", &_ZQEElemTbl::refFlag}, {"pioKind", &_ZQEElemTbl::pioKind}, {"acm", &_ZQEElemTbl::acm}};

void readWordArray(const Node& n, const char* key, uint32_t* out, size_t count) {
    std::vector<Node> words = n.items(key);
    if (words.size() > count)
        n.at(key).fail("at most " + std::to_string(count) + " words");
    for (size_t i = 0; i < words.size(); ++i)
        out[i] = static_cast<uint32_t>(words[i].asInteger(INT32_MIN, UINT32_MAX));
}

_ZQEElemTbl readElement(const Node& n) {
    n.expectObject({"elemKey", "elemName", "tagName", "tagComment", "elemKind", "label", "unit",
                    "word28", "word32", "str36", "word40", "str44", "word48", "word52", "refFlag",
                    "word60", "str64", "str68", "str72", "str76", "word80", "pioKind", "acm",
                    "word116", "str128", "word132"});
    _ZQEElemTbl e{};
    for (const ElemText& f : kElemTexts) e.*f.member = n.text(f.key, kTextMax).c_str();
    for (const ElemWord& f : kElemWords)
        e.*f.member = static_cast<uint32_t>(n.integer(f.key, INT32_MIN, UINT32_MAX));
    for (const ElemSigned& f : kElemSigned)
        e.*f.member = static_cast<int32_t>(n.integer(f.key, INT32_MIN, INT32_MAX));
    readWordArray(n, "word80", e.word80, 7);
    readWordArray(n, "word116", e.word116, 3);
    readWordArray(n, "word132", e.word132, 2);
    if (e.tagName.IsEmpty() && e.label.IsEmpty()) n.fail("an element needs a tagName or a label");
    return e;
}

std::vector<_ZQEElemTbl> readElements(const Node& station) {
    std::vector<_ZQEElemTbl> out;
    std::set<std::string> tags, labels;
    for (const Node& n : station.items("elements")) {
        _ZQEElemTbl e = readElement(n);
        if (!e.tagName.IsEmpty() && !tags.insert(e.tagName.str()).second)
            n.at("tagName").fail("duplicate element tag name \"" + e.tagName.str() + "\"");
        if (!e.label.IsEmpty() && !labels.insert(e.label.str()).second)
            n.at("label").fail("duplicate element label \"" + e.label.str() + "\"");
        out.push_back(e);
    }
    return out;
}

std::vector<zqeeda::TagDefinition> readTags(const Node& station,
                                            const std::vector<zqekteda::InstanceContents>& instances) {
    std::map<std::string, uint16_t> numbers;
    for (const auto& i : instances) numbers[i.name] = i.number;
    std::vector<zqeeda::TagDefinition> out;
    std::set<std::string> names;
    for (const Node& n : station.items("tags")) {
        n.expectObject({"name", "instance", "instNo", "blockNo", "elemNo", "word280", "text133", "text271"});
        zqeeda::TagDefinition t;
        t.tagName = n.requiredText("name", 16);
        if (t.tagName.empty()) n.at("name").fail("a tag needs a name");
        if (!names.insert(t.tagName).second) n.at("name").fail("duplicate tag \"" + t.tagName + "\"");
        t.instName = n.text("instance", 12);
        if (n.has("instNo")) {
            t.instNo = static_cast<uint16_t>(n.integer("instNo", 0, 0xFFFF));
        } else {
            auto it = numbers.find(t.instName);
            if (it == numbers.end())
                n.fail("tag \"" + t.tagName + "\" has no instNo and its instance \"" + t.instName +
                       "\" is not an instance of the station");
            t.instNo = it->second;
        }
        t.blockNo = static_cast<int32_t>(n.integer("blockNo", INT32_MIN, INT32_MAX));
        t.elemNo = static_cast<int32_t>(n.integer("elemNo", INT32_MIN, INT32_MAX));
        t.word280 = static_cast<uint16_t>(n.integer("word280", 0, 0xFFFF));
        t.text133 = n.text("text133", 124);
        t.text271 = n.text("text271", 8);
        out.push_back(t);
    }
    return out;
}

zqekteda::StationConfig readConfig(const Node& station, const std::string& name) {
    zqekteda::StationConfig c;
    c.stationName = name;
    if (!station.has("config")) return c;
    Node n = station.at("config");
    n.expectObject({"stationNo", "domainNo", "subNo", "raw"});
    c.stationNo = static_cast<uint16_t>(n.integer("stationNo", 0, 0xFFFF));
    c.domainNo = static_cast<uint16_t>(n.integer("domainNo", 0, 0xFFFF));
    c.subNo = static_cast<int8_t>(n.integer("subNo", -128, 127));
    c.raw = n.bytes("raw", 256);
    if (!c.raw.empty()) c.raw.resize(256, 0);
    return c;
}

std::vector<uint8_t> readConstants(const Node& station) {
    std::vector<uint8_t> table(zqeeda::kStnConstMinSize, 0);
    if (!station.has("constants")) return table;
    Node n = station.at("constants");
    n.expectObject({"size", "wordLimit", "raw"});
    size_t size = static_cast<size_t>(
        n.integer("size", zqeeda::kStnConstMinSize, zqeeda::kStnConstMaxSize, zqeeda::kStnConstMinSize));
    table = n.bytes("raw", size);
    table.resize(size, 0);
    if (n.has("wordLimit")) {
        uint16_t limit = static_cast<uint16_t>(n.integer("wordLimit", -0x8000, 0x7FFF));
        table[zqeeda::kStnConstWordLimitOffset] = static_cast<uint8_t>(limit);
        table[zqeeda::kStnConstWordLimitOffset + 1] = static_cast<uint8_t>(limit >> 8);
    }
    return table;
}

std::vector<StatusChangeTable> readStatusChange(const Node& station) {
    std::vector<StatusChangeTable> out;
    for (const Node& n : station.items("statusChange")) {
        n.expectObject({"table", "entries"});
        int64_t expected = static_cast<int64_t>(out.size()) + 1;
        if (n.integer("table", 1, 0xFFFF, expected) != expected)
            n.at("table").fail("tables are numbered 1, 2, ... in order; expected " + std::to_string(expected));
        StatusChangeTable table;
        std::vector<Node> entries = n.items("entries");
        if (entries.size() > 0xFFFF) n.at("entries").fail("at most 65535 entries");
        for (const Node& e : entries) {
            e.expectObject({"name", "number"});
            table.push_back({e.requiredText("name", 8),
                             static_cast<uint8_t>(e.requiredInteger("number", 0, 0xFF))});
        }
        out.push_back(std::move(table));
    }
    return out;
}

// The object file's argument count is a 16-bit field, and a checker's
// table holds at most 32 entries.
constexpr size_t kMaxVoxalArguments = 32;
constexpr size_t kVoxalArgumentSize = 8;

std::vector<VoxalFunction> readVoxalFunctions(const Node& station) {
    std::vector<VoxalFunction> out;
    for (const Node& n : station.items("voxalFunctions")) {
        n.expectObject({"name", "arguments"});
        VoxalFunction f;
        f.name = n.requiredText("name", 64);
        checkFolderName(n.at("name"), f.name, 32);
        for (const VoxalFunction& seen : out)
            if (seen.name == f.name) n.at("name").fail("duplicate function \"" + f.name + "\"");
        std::vector<Node> args = n.items("arguments");
        if (args.size() > kMaxVoxalArguments) n.at("arguments").fail("at most 32 arguments");
        for (const Node& a : args) {
            std::vector<uint8_t> entry = a.asBytes(kVoxalArgumentSize);
            entry.resize(kVoxalArgumentSize, 0);
            f.arguments.push_back(std::move(entry));
        }
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace

void checkFolderName(const Node& node, const std::string& name, size_t maxLength) {
    if (name.empty()) node.fail("a name may not be empty");
    if (name.size() > maxLength)
        node.fail("name \"" + name + "\" is longer than " + std::to_string(maxLength) + " characters");
    if (name == "." || name == ".." || name[0] == '.' ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        node.fail("name \"" + name + "\" may not begin with '.' or hold '/' or '\\'");
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) node.fail("name \"" + name + "\" holds a control character");
}

StationDesc readStation(const Node& n) {
    n.expectObject({"name", "config", "constants", "instances", "userInstances", "elements", "tags",
                    "statusChange", "voxalFunctions"});
    StationDesc s;
    s.name = n.requiredText("name", 64);
    checkFolderName(n.at("name"), s.name, 15);
    s.config = readConfig(n, s.name);
    s.constants = readConstants(n);
    s.instances = readInstances(n, "instances");
    s.hasUserInstances = n.has("userInstances");
    s.userInstances = readInstances(n, "userInstances");
    s.elements = readElements(n);
    s.tags = readTags(n, s.instances);
    s.statusChange = readStatusChange(n);
    s.voxalFunctions = readVoxalFunctions(n);
    return s;
}

}  // namespace zqdesc
