// A station of the description: configuration, constants, instances, the
// element table, tag definitions and status-change tables.
#include "jsonread.h"
#include "model.h"

#include "names.h"

#include <set>
#include <unordered_map>

namespace zqdesc {

namespace {

// Turns one station object of the JSON description into a StationDesc. readStation passes a
// member's value to the reader for its kind, which walks objects with members and lists with
// elements and reports bad input through fail at the place where it stands. Members may come in
// any order, so work that needs two of them waits until members has returned: the size check in
// readConstants, the station name in the configuration, and the tag numbers. readTags and
// resolveTagInstances share the pending list, which ties a tag to its position in the station's
// tag list.
constexpr size_t kTextMax = 255;  // labels and texts go into 256-byte work buffers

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

// A new text needs a row here, its name at the same position in kElemFields and a higher kTexts;
// otherwise the indexes of the later groups shift and values land in the wrong members.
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
const ElemSigned kElemSigned[] = {{"refFlag", &_ZQEElemTbl::refFlag},
                                  {"pioKind", &_ZQEElemTbl::pioKind},
                                  {"acm", &_ZQEElemTbl::acm}};

// The element's fields: the texts, the words, the signed words, then the
// word arrays, each group in the order of its member table.
const Fields kElemFields{"elemKey", "elemName", "tagName", "tagComment", "label",  "unit",
                         "str36",   "str44",    "str64",   "str68",      "str72",  "str76",
                         "str128",  "elemKind", "word28",  "word32",     "word40", "word48",
                         "word52",  "word60",   "refFlag", "pioKind",    "acm",    "word80",
                         "word116", "word132"};
// These counts cut the field index into groups: 0 to 12 are texts, 13 to 19 words, 20 to 22 signed
// words, and 23, 24 and 25 the three arrays.
constexpr int kTexts = 13, kWords = 7, kSigned = 3;

// A list shorter than count is accepted and leaves the remaining words as the caller set them. The
// count must match the length of the array behind out.
void readWordArray(Value& v, uint32_t* out, size_t count) {
    v.elements([&](size_t i, Value& word) {
        // This has to come before the store: the write below relies on fail not returning, or it
        // would run past the array.
        if (i >= count) v.fail("at most " + std::to_string(count) + " words");
        // The range spans signed and unsigned 32-bit values, so -1 and 4294967295 both store
        // 0xFFFFFFFF.
        out[i] = static_cast<uint32_t>(word.integer(INT32_MIN, UINT32_MAX));
    });
}

// Finds the member by taking the size of a group off f until it falls inside one. For "pioKind" f
// is 21: less 13 gives 8, which is not below 7; less 7 gives 1, which picks kElemSigned[1]. The
// order of the tests matters because each failed one changes f.
void readElementField(int f, Value& v, _ZQEElemTbl* e) {
    if (f < kTexts) {
        e->*kElemTexts[f].member = v.text(kTextMax).c_str();
    } else if ((f -= kTexts) < kWords) {
        e->*kElemWords[f].member = static_cast<uint32_t>(v.integer(INT32_MIN, UINT32_MAX));
    } else if ((f -= kWords) < kSigned) {
        e->*kElemSigned[f].member = static_cast<int32_t>(v.integer(INT32_MIN, INT32_MAX));
    } else if ((f -= kSigned) == 0) {
        readWordArray(v, e->word80, 7);
    } else if (f == 1) {
        readWordArray(v, e->word116, 3);
    } else {
        readWordArray(v, e->word132, 2);
    }
}

// Tag names and labels are kept in separate sets, so one element's label may equal another
// element's tag name, but neither may occur twice within its own kind.
std::vector<_ZQEElemTbl> readElements(Value& list) {
    std::vector<_ZQEElemTbl> out;
    std::set<std::string> tags, labels;
    list.elements([&](size_t, Value& n) {
        // The braces matter: readElementField touches just the fields that the description names,
        // so the others keep what this initialisation gives them.
        _ZQEElemTbl e{};
        n.members(kElemFields, [&](int f, Value& v) { readElementField(f, v, &e); });
        // Tested once the whole element is read, since either field alone is enough. An empty text
        // counts the same as a missing one.
        if (e.tagName.IsEmpty() && e.label.IsEmpty())
            n.fail("an element needs a tagName or a label");
        // insert reports false in second when the name is already there. Empty names are skipped,
        // so several elements may go without one.
        if (!e.tagName.IsEmpty() && !tags.insert(e.tagName.str()).second)
            n.failAt("tagName", "duplicate element tag name \"" + e.tagName.str() + "\"");
        if (!e.label.IsEmpty() && !labels.insert(e.label.str()).second)
            n.failAt("label", "duplicate element label \"" + e.label.str() + "\"");
        out.push_back(e);
    });
    return out;
}

// A tag without instNo takes the number of the instance it names, which
// may be described after it: the numbers are filled in once the station is read.
struct PendingTag {
    // A position stays valid while the tag vector grows and is handed on to the station, where a
    // pointer into it might not.
    size_t index;  // in the station's tags
    // Lets an error found after the reading still tell where the tag stands in the description.
    std::string pointer;
};

std::vector<zqeeda::TagDefinition> readTags(Value& list, std::vector<PendingTag>* pending) {
    static const Fields kFields{"name",   "instance", "instNo",  "blockNo",
                                "elemNo", "word280",  "text133", "text271"};
    // The order must follow kFields, as members passes the position of the name in that list.
    enum { Name, Instance, InstNo, BlockNo, ElemNo, Word280, Text133, Text271 };
    std::vector<zqeeda::TagDefinition> out;
    std::set<std::string> names;
    list.elements([&](size_t index, Value& n) {
        zqeeda::TagDefinition t;
        uint64_t seen = n.members(kFields, [&](int f, Value& v) {
            switch (f) {
            case Name:
                t.tagName = v.text(16);
                // checkName would refuse an empty name too; testing it here first gives the
                // clearer message.
                if (t.tagName.empty()) v.fail("a tag needs a name");
                checkName(v, t.tagName);
                if (!names.insert(t.tagName).second) v.fail("duplicate tag \"" + t.tagName + "\"");
                break;
            case Instance:
                t.instName = v.text(12);
                break;
            case InstNo:
                t.instNo = static_cast<uint16_t>(v.integer(0, 0xFFFF));
                break;
            case BlockNo:
                t.blockNo = static_cast<int32_t>(v.integer(INT32_MIN, INT32_MAX));
                break;
            case ElemNo:
                t.elemNo = static_cast<int32_t>(v.integer(INT32_MIN, INT32_MAX));
                break;
            case Word280:
                t.word280 = static_cast<uint16_t>(v.integer(0, 0xFFFF));
                break;
            case Text133:
                t.text133 = v.text(124);
                break;
            case Text271:
                t.text271 = v.text(8);
                break;
            }
        });
        n.require(seen, kFields, "name");
        // The test is on the field's presence, not its value: an explicit instNo of 0 is kept and
        // is not looked up. The index fits because a tag that is read without failure adds exactly
        // one entry to out.
        if (!(seen & kFields.bit("instNo"))) pending->push_back({index, n.path().pointer()});
        out.push_back(t);
    });
    return out;
}

// Looks up the pending tags alone: a tag that gives both instNo and an instance keeps its number
// without a comparison. The caller passes the station's instances, not its user instances.
void resolveTagInstances(std::vector<zqeeda::TagDefinition>& tags,
                         const std::vector<PendingTag>& pending,
                         const std::vector<zqekteda::InstanceContents>& instances) {
    if (pending.empty()) return;
    std::unordered_map<std::string, uint16_t> numbers;
    // emplace keeps the first entry, so if a name occurred twice the earlier instance would supply
    // the number.
    for (const auto& i : instances) numbers.emplace(i.name, i.number);
    for (const PendingTag& p : pending) {
        zqeeda::TagDefinition& t = tags[p.index];
        auto it = numbers.find(t.instName);
        if (it == numbers.end())
            throw DescError(p.pointer, "tag \"" + t.tagName +
                                           "\" has no instNo and its instance \"" + t.instName +
                                           "\" is not an instance of the station");
        t.instNo = it->second;
    }
}

zqekteda::StationConfig readConfig(Value& n) {
    static const Fields kFields{"stationNo", "domainNo", "subNo", "raw"};
    zqekteda::StationConfig c;
    n.members(kFields, [&](int f, Value& v) {
        if (f == 0)
            c.stationNo = static_cast<uint16_t>(v.integer(0, 0xFFFF));
        else if (f == 1)
            c.domainNo = static_cast<uint16_t>(v.integer(0, 0xFFFF));
        else if (f == 2)
            c.subNo = static_cast<int8_t>(v.integer(-128, 127));
        else
            c.raw = v.bytes(256);
    });
    // A given block is padded with zeros to its full 256 bytes, so 4 bytes gain 252. One left out
    // stays empty and can thus be told from a given one.
    if (!c.raw.empty()) c.raw.resize(256, 0);
    return c;
}

// Builds the block from the raw bytes, pads it to size, then writes the word limit over it, so
// wordLimit wins over the raw bytes wherever it stands in the text.
std::vector<uint8_t> readConstants(Value& n) {
    static const Fields kFields{"size", "wordLimit", "raw"};
    size_t size = zqeeda::kStnConstMinSize;
    std::vector<uint8_t> raw;
    // Kept apart from the value so that an explicit limit of 0 is still written.
    bool hasLimit = false;
    uint16_t limit = 0;
    n.members(kFields, [&](int f, Value& v) {
        if (f == 0)
            size =
                static_cast<size_t>(v.integer(zqeeda::kStnConstMinSize, zqeeda::kStnConstMaxSize));
        else if (f == 1)
            hasLimit = true, limit = static_cast<uint16_t>(v.integer(-0x8000, 0x7FFF));
        else
            raw = v.bytes(zqeeda::kStnConstMaxSize);
    });
    // The size may follow the raw bytes in the text: their bound is checked here.
    if (raw.size() > size)
        n.failAt("raw", "hex text holds " + std::to_string(raw.size()) + " bytes, more than " +
                            std::to_string(size));
    // Must come before the limit is written, since raw may be empty until now.
    raw.resize(size, 0);
    if (hasLimit) zqeeda::putStnConstWordLimit(raw.data(), static_cast<int16_t>(limit));
    return raw;
}

// A table's number is checked but not stored: its position in the result stands for it. A table
// without entries therefore still takes up its place.
std::vector<StatusChangeTable> readStatusChange(Value& list) {
    static const Fields kFields{"table", "entries"};
    static const Fields kEntry{"name", "number"};
    std::vector<StatusChangeTable> out;
    list.elements([&](size_t index, Value& n) {
        // List positions start at 0 and table numbers at 1, so the third table must be numbered 3.
        // A table that leaves out its number passes.
        const int64_t expected = static_cast<int64_t>(index) + 1;
        StatusChangeTable table;
        n.members(kFields, [&](int f, Value& v) {
            if (f == 0) {
                if (v.integer(1, 0xFFFF) != expected)
                    v.fail("tables are numbered 1, 2, ... in order; expected " +
                           std::to_string(expected));
                return;
            }
            size_t count = v.elements([&](size_t, Value& e) {
                StatusChangeEntry entry;
                uint64_t seen = e.members(kEntry, [&](int m, Value& x) {
                    if (m == 0)
                        entry.name = x.text(8);
                    else
                        entry.number = static_cast<uint8_t>(x.integer(0, 0xFF));
                });
                // Both parts are needed: a missing number would otherwise pass unnoticed as
                // whatever the entry starts with.
                e.require(seen, kEntry, "name");
                e.require(seen, kEntry, "number");
                table.push_back(std::move(entry));
            });
            if (count > 0xFFFF) v.fail("at most 65535 entries");
        });
        out.push_back(std::move(table));
    });
    return out;
}

// The object file's argument count is a 16-bit field, and a checker's
// table holds at most 32 entries.
constexpr size_t kMaxVoxalArguments = 32;
// Shorter arguments are filled up with zeros to this size: 3 given bytes are followed by 5 zeros.
constexpr size_t kVoxalArgumentSize = 8;

std::vector<VoxalFunction> readVoxalFunctions(Value& list) {
    static const Fields kFields{"name", "arguments"};
    std::vector<VoxalFunction> out;
    list.elements([&](size_t, Value& n) {
        VoxalFunction f;
        uint64_t seen = n.members(kFields, [&](int field, Value& v) {
            if (field == 0) {
                f.name = v.text(64);
                // The limit of 32 is tighter than the 64 read above, so a name of a length in
                // between is refused with a message that quotes it.
                checkFolderName(v, f.name, 32);
                // f joins out after its members are read, so this compares it with the earlier
                // functions and not with itself.
                for (const VoxalFunction& other : out)
                    if (other.name == f.name) v.fail("duplicate function \"" + f.name + "\"");
                return;
            }
            v.elements([&](size_t i, Value& a) {
                if (i >= kMaxVoxalArguments) v.fail("at most 32 arguments");
                std::vector<uint8_t> entry = a.bytes(kVoxalArgumentSize);
                entry.resize(kVoxalArgumentSize, 0);
                f.arguments.push_back(std::move(entry));
            });
        });
        n.require(seen, kFields, "name");
        out.push_back(std::move(f));
    });
    return out;
}

}  // namespace

// Refuses an empty name as well, because the search then finds no character other than blanks. It
// is outside the unnamed namespace because the connection reader calls it too.
void checkName(Value& at, const std::string& name) {
    if (name.find_first_not_of(" \t") == std::string::npos) at.fail("a name may not be blank");
    if (!printableName(name))
        at.fail("name holds a control character or a character that is not printable");
}

// Adds to checkName what a single path component needs: a length limit, no separators and no
// leading dot, which also rules out "." and "..".
void checkFolderName(Value& node, const std::string& name, size_t maxLength) {
    if (name.empty()) node.fail("a name may not be empty");
    if (name.size() > maxLength)
        node.fail("name \"" + name + "\" is longer than " + std::to_string(maxLength) +
                  " characters");
    checkName(node, name);
    if (name == "." || name == ".." || name[0] == '.' ||
        name.find_first_of("/\\") != std::string::npos)
        node.fail("name \"" + name + "\" may not begin with '.' or hold '/' or '\\'");
}

StationDesc readStation(Value& n) {
    static const Fields kFields{"name",           "config",      "constants", "instances",
                                "userInstances",  "elements",    "tags",      "statusChange",
                                "voxalFunctions", "connections", "tuningSets"};
    // Must list the names in the order of kFields, or a value would go to the wrong reader.
    enum {
        Name,
        Config,
        Constants,
        Instances,
        UserInstances,
        Elements,
        Tags,
        StatusChange,
        VoxalFunctions,
        Connections,
        TuningSets
    };
    StationDesc s;
    // Stands when the description has no constants; readConstants yields the same zeroed block for
    // an empty object.
    s.constants.assign(zqeeda::kStnConstMinSize, 0);
    std::vector<PendingTag> pending;
    uint64_t seen = n.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case Name:
            s.name = v.text(64);
            checkFolderName(v, s.name, 15);
            break;
        case Config:
            s.config = readConfig(v);
            break;
        case Constants:
            s.constants = readConstants(v);
            break;
        case Instances:
            s.instances = readInstances(v);
            break;
        case UserInstances:
            // Records that the list was given, so an empty list differs from a missing one.
            s.hasUserInstances = true;
            s.userInstances = readInstances(v);
            break;
        case Elements:
            s.elements = readElements(v);
            break;
        case Tags:
            s.tags = readTags(v, &pending);
            break;
        case StatusChange:
            s.statusChange = readStatusChange(v);
            break;
        case VoxalFunctions:
            s.voxalFunctions = readVoxalFunctions(v);
            break;
        case Connections:
            s.connections = readConnections(v);
            break;
        case TuningSets:
            s.tuningSets = readTuningSets(v);
            break;
        }
    });
    n.require(seen, kFields, "name");
    // Set after the members are read, because reading config replaces the whole structure and
    // would wipe a name stored earlier.
    s.config.stationName = s.name;
    // Runs last because instances may follow tags in the text; before that the lookup could miss
    // an instance that is described.
    resolveTagInstances(s.tags, pending, s.instances);
    return s;
}

}  // namespace zqdesc
