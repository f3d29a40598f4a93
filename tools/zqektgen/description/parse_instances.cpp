// Instances of a station: every field of the instance record by name.
#include "jobs.h"
#include "jsonread.h"
#include "model.h"
#include "blocktypes.h"

#include <algorithm>
#include <deque>
#include <cstring>
#include <unordered_set>

namespace zqdesc {

using namespace zqekteda;

namespace {

// Turns the list of a station's instances into InstanceContents records. Each object is walked
// once, and the index of a key in the reader's field table decides which member its value fills.
// With one reading thread, readInstances takes the list in turn; with more, the calling thread
// cuts it into batches that readBatch reads on other threads, and joins the results in list order.
// Both ways share readInstance, which checks names within an instance through ListNames. Names and
// numbers across the list are checked by UniqueInstances on the calling thread, so that state
// needs no lock.
constexpr size_t kNameMax = 8;

// The cast follows the bounds given to integer(), so they must stay within the target type or a
// value would be cut short.
uint8_t u8(Value& v) { return static_cast<uint8_t>(v.integer(0, 0xFF)); }
uint16_t u16(Value& v) { return static_cast<uint16_t>(v.integer(0, 0xFFFF)); }
// Signed 16-bit fields may also be written as their unsigned bit pattern.
int16_t s16(Value& v) { return static_cast<int16_t>(v.integer(-0x8000, 0xFFFF)); }

// Starting bytes of a record: at most its size, zero-padded to it.
std::vector<uint8_t> raw(Value& v, size_t size) {
    // The bound is applied while the bytes are read, so the resize below can only lengthen them.
    std::vector<uint8_t> bytes = v.bytes(size);
    // An empty result stays empty, which keeps "no raw bytes given" distinct from a record of
    // zeros. Three bytes given for a larger record keep their place at the start, and the rest
    // becomes 0.
    if (!bytes.empty()) bytes.resize(size, 0);
    return bytes;
}

std::vector<PerUseEntry> perUse(Value& v) {
    std::vector<PerUseEntry> out;
    v.elements([&](size_t i, Value& e) {
        // The index counts from 0, so the seventh entry is the first to be refused, at the list
        // and not at the entry.
        if (i >= 6) v.fail("at most 6 per-use entries");
        std::vector<uint8_t> bytes = e.bytes(16);
        // Zeroed first, so an entry written with fewer than 16 bytes ends in zeros. The entry type
        // must hold at least 16 bytes, because the copy is bounded by the text alone.
        PerUseEntry entry{};
        std::copy(bytes.begin(), bytes.end(), entry.begin());
        out.push_back(entry);
    });
    return out;
}

// Codes are placed by position and the places not given stay 0: the list 5, 7 becomes 5, 7, 0, 0.
std::array<uint8_t, 4> checkMethods(Value& v) {
    std::array<uint8_t, 4> out{};
    v.elements([&](size_t i, Value& code) {
        // Must come before the write: index 4 would fall outside the array.
        if (i >= 4) v.fail("at most 4 check-method codes");
        out[i] = static_cast<uint8_t>(code.integer(0, 0xFF));
    });
    return out;
}

// The name of an instance, item or terminal: required, at most 8 bytes, shown as it is.
std::string readName(Value& v) {
    std::string name = v.text(kNameMax);
    // An empty text skips checkName, which would refuse it as blank. Two empty names in one list
    // still count as duplicates, since both give the word 0.
    if (!name.empty()) checkName(v, name);
    return name;
}

// A name of at most 8 bytes (texts hold no NUL) as one word: two names are
// equal exactly when their words are.
uint64_t nameWord(const std::string& name) {
    // Starting from 0 pads short names, so "AB" and "ABC" differ in their third byte. The byte
    // order of the word varies with the machine, which does no harm while words are only compared
    // for equality.
    uint64_t w = 0;
    std::memcpy(&w, name.data(), name.size() < 8 ? name.size() : 8);
    return w;
}

// Names within one instance must be unique in their list. The lists are
// short: a scan of the names before beats a hash set.
void checkUnique(std::vector<uint64_t>& seen, Value& item, const std::string& name,
                 const char* what) {
    const uint64_t w = nameWord(name);
    if (std::find(seen.begin(), seen.end(), w) != seen.end())
        item.failAt("name", std::string("duplicate ") + what + " \"" + name + "\"");
    seen.push_back(w);
}

namespace item {
enum {
    Name,
    Dim1,
    Dim2,
    VoxalType,
    DataType,
    ElemSize,
    CheckMethods,
    StsChangeTable,
    StatusGroup,
    Attr38,
    Attr39,
    Addr1,
    Addr2,
    PerUse,
    InitKind,
    InitSource,
    Attr307,
    Attr308,
    AltAddr1,
    AltAddr2,
    Raw
};
}

DataItemContents readDataItem(Value& n, uint64_t* given) {
    static const Fields kFields{
        "name",         "dim1",           "dim2",        "voxalType",  "dataType", "elemSize",
        "checkMethods", "stsChangeTable", "statusGroup", "attr38",     "attr39",   "addr1",
        "addr2",        "perUse",         "initKind",    "initSource", "attr307",  "attr308",
        "altAddr1",     "altAddr2",       "raw"};
    using namespace item;
    DataItemContents d;
    uint64_t seen = n.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case Name:
            d.name = readName(v);
            break;
        case Dim1:
            d.dim1 = u16(v);
            break;
        case Dim2:
            d.dim2 = u16(v);
            break;
        case VoxalType:
            d.voxalType = u8(v);
            break;
        case DataType:
            d.dataType = u8(v);
            break;
        case ElemSize:
            d.elemSize = u8(v);
            break;
        case CheckMethods:
            d.checkMethods = checkMethods(v);
            break;
        case StsChangeTable:
            d.stsChangeTable = u8(v);
            break;
        case StatusGroup:
            d.statusGroup = u8(v);
            break;
        case Attr38:
            d.referenceAttrs = u8(v);
            break;
        case Attr39:
            d.shapeAttrs = u8(v);
            break;
        case Addr1:
            d.addr1 = s16(v);
            break;
        case Addr2:
            d.addr2 = s16(v);
            break;
        case PerUse:
            d.perUse = perUse(v);
            break;
        case InitKind:
            d.initKind = v.text(15);
            break;
        case InitSource:
            d.initSource = v.text(18);
            break;
        case Attr307:
            d.tuneFlags = u8(v);
            break;
        case Attr308:
            d.parFlags = u8(v);
            break;
        case AltAddr1:
            d.altAddr1 = s16(v);
            break;
        case AltAddr2:
            d.altAddr2 = s16(v);
            break;
        case Raw:
            d.raw = raw(v, kDataItemSize);
            break;
        }
    });
    n.require(seen, kFields, "name");
    *given = seen;
    return d;
}

SItemContents readSItem(Value& n, uint64_t* given) {
    static const Fields kFields{"name", "perUse", "raw"};
    SItemContents s;
    uint64_t seen = n.members(kFields, [&](int f, Value& v) {
        if (f == 0)
            s.name = readName(v);
        else if (f == 1)
            s.perUse = perUse(v);
        else
            s.raw = raw(v, kSItemSize);
    });
    n.require(seen, kFields, "name");
    *given = seen;
    return s;
}

namespace term {
enum { Name, DataItem, Cnct1, Cnct2, Cnct3, Type, Direction, Method, Raw };
}

TerminalContents readTerminal(Value& n, uint64_t* given) {
    static const Fields kFields{"name", "dataItem",  "cnct1",  "cnct2", "cnct3",
                                "type", "direction", "method", "raw"};
    using namespace term;
    TerminalContents t;
    uint64_t seen = n.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case Name:
            t.name = readName(v);
            break;
        case DataItem:
            t.dataItem = v.text(kNameMax);
            break;
        case Cnct1:
            t.cnct1 = u8(v);
            break;
        case Cnct2:
            t.cnct2 = u16(v);
            break;
        case Cnct3:
            t.cnct3 = u16(v);
            break;
        case Type:
            t.type = u8(v);
            break;
        case Direction:
            t.direction = u8(v);
            break;
        case Method:
            t.method = u16(v);
            break;
        case Raw:
            t.raw = raw(v, kTerminalSize);
            break;
        }
    });
    n.require(seen, kFields, "name");
    *given = seen;
    return t;
}

namespace common {
enum { FirstDictNo, ScaleItems, SaveRecords, ModeWord, Raw };
}

CommonContents readCommon(Value& n, uint64_t* given) {
    static const Fields kFields{"firstDictNo", "scaleItems", "saveRecords", "modeWord", "raw"};
    using namespace common;
    CommonContents c;
    *given = n.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case FirstDictNo:
            c.firstDictNo = static_cast<int32_t>(v.integer(INT32_MIN, INT32_MAX));
            break;
        case ScaleItems:
            v.elements([&](size_t i, Value& s) {
                if (i >= 3) v.fail("at most 3 scale items");
                if (!s.isText()) s.fail("expected an item name");
                std::string name = s.text(SIZE_MAX);
                if (name.size() > kNameMax)
                    s.fail("item name \"" + name + "\" is longer than 8 characters");
                c.scaleItems[i] = name;
            });
            break;
        case SaveRecords:
            v.elements([&](size_t i, Value& s) {
                if (i >= 8) v.fail("at most 8 save-record numbers");
                c.saveRecords.push_back(static_cast<uint8_t>(s.integer(1, 0xFF)));
            });
            break;
        case ModeWord:
            c.modeWord = static_cast<uint32_t>(v.integer(0, UINT32_MAX));
            break;
        case Raw:
            c.raw = raw(v, kCommonSize);
            break;
        }
    });
    return c;
}

SkeletonContents readSkeleton(Value& n, uint64_t* given) {
    static const Fields kFields{"name", "attribute", "raw"};
    SkeletonContents s;
    *given = n.members(kFields, [&](int f, Value& v) {
        if (f == 0)
            s.name = v.text(kNameMax);
        else if (f == 1)
            s.attribute = u8(v);
        else
            s.raw = raw(v, kSkeletonSize);
    });
    return s;
}

// An override replaces the fields it gives and keeps the rest of the
// type's entry: each field copied by its place in the reader's field list.
void mergeDataItem(DataItemContents& to, const DataItemContents& from, uint64_t given) {
    using namespace item;
    for (int f = Dim1; f <= Raw; ++f) {
        if (!(given >> f & 1)) continue;
        switch (f) {
        case Dim1:
            to.dim1 = from.dim1;
            break;
        case Dim2:
            to.dim2 = from.dim2;
            break;
        case VoxalType:
            to.voxalType = from.voxalType;
            break;
        case DataType:
            to.dataType = from.dataType;
            break;
        case ElemSize:
            to.elemSize = from.elemSize;
            break;
        case CheckMethods:
            to.checkMethods = from.checkMethods;
            break;
        case StsChangeTable:
            to.stsChangeTable = from.stsChangeTable;
            break;
        case StatusGroup:
            to.statusGroup = from.statusGroup;
            break;
        case Attr38:
            to.referenceAttrs = from.referenceAttrs;
            break;
        case Attr39:
            to.shapeAttrs = from.shapeAttrs;
            break;
        case Addr1:
            to.addr1 = from.addr1;
            break;
        case Addr2:
            to.addr2 = from.addr2;
            break;
        case PerUse:
            to.perUse = from.perUse;
            break;
        case InitKind:
            to.initKind = from.initKind;
            break;
        case InitSource:
            to.initSource = from.initSource;
            break;
        case Attr307:
            to.tuneFlags = from.tuneFlags;
            break;
        case Attr308:
            to.parFlags = from.parFlags;
            break;
        case AltAddr1:
            to.altAddr1 = from.altAddr1;
            break;
        case AltAddr2:
            to.altAddr2 = from.altAddr2;
            break;
        case Raw:
            to.raw = from.raw;
            break;
        }
    }
}

void mergeSItem(SItemContents& to, const SItemContents& from, uint64_t given) {
    if (given & 2) to.perUse = from.perUse;
    if (given & 4) to.raw = from.raw;
}

void mergeTerminal(TerminalContents& to, const TerminalContents& from, uint64_t given) {
    using namespace term;
    for (int f = DataItem; f <= Raw; ++f) {
        if (!(given >> f & 1)) continue;
        switch (f) {
        case DataItem:
            to.dataItem = from.dataItem;
            break;
        case Cnct1:
            to.cnct1 = from.cnct1;
            break;
        case Cnct2:
            to.cnct2 = from.cnct2;
            break;
        case Cnct3:
            to.cnct3 = from.cnct3;
            break;
        case Type:
            to.type = from.type;
            break;
        case Direction:
            to.direction = from.direction;
            break;
        case Method:
            to.method = from.method;
            break;
        case Raw:
            to.raw = from.raw;
            break;
        }
    }
}

void mergeCommon(CommonContents& to, const CommonContents& from, uint64_t given) {
    using namespace common;
    if (given >> FirstDictNo & 1) to.firstDictNo = from.firstDictNo;
    if (given >> ScaleItems & 1) to.scaleItems = from.scaleItems;
    if (given >> SaveRecords & 1) to.saveRecords = from.saveRecords;
    if (given >> ModeWord & 1) to.modeWord = from.modeWord;
    if (given >> Raw & 1) to.raw = from.raw;
}

void mergeSkeleton(SkeletonContents& to, const SkeletonContents& from, uint64_t given) {
    if (given & 1) to.name = from.name;
    if (given & 2) to.attribute = from.attribute;
    if (given & 4) to.raw = from.raw;
}

// The names of each list of an instance, kept for the uniqueness checks and
// reused from one instance to the next, with the fields each entry gives.
struct ListNames {
    std::vector<uint64_t> items, sItems, terminals;
    std::vector<uint64_t> itemFields, sItemFields, terminalFields;
    uint64_t commonFields = 0, skeletonFields = 0;
    void clear() {
        items.clear();
        sItems.clear();
        terminals.clear();
        itemFields.clear();
        sItemFields.clear();
        terminalFields.clear();
        commonFields = skeletonFields = 0;
    }
    // The list sizes of the instance before: instances of a station tend to
    // be alike, so their lists are sized once.
    size_t lastItems = 0, lastSItems = 0, lastTerminals = 0;
};

// The members an instance and a block type share, read into inst; false
// for a member that is not one of them.
enum { Name, Number, DrpNo, BlankFill, Common, DataItems, SItems, Terminals, Skeleton, Type };

void readBody(int f, Value& v, InstanceContents& inst, ListNames& names) {
    switch (f) {
    case DrpNo:
        inst.drpNo = u16(v);
        break;
    case BlankFill:
        inst.blankFill = v.flag();
        break;
    case Common:
        inst.common = readCommon(v, &names.commonFields);
        break;
    case Skeleton:
        inst.skeleton = readSkeleton(v, &names.skeletonFields);
        break;
    case DataItems:
        inst.dataItems.reserve(names.lastItems);
        v.elements([&](size_t, Value& d) {
            uint64_t given = 0;
            inst.dataItems.push_back(readDataItem(d, &given));
            names.itemFields.push_back(given);
            checkUnique(names.items, d, inst.dataItems.back().name, "data item");
        });
        break;
    case SItems:
        inst.sItems.reserve(names.lastSItems);
        v.elements([&](size_t, Value& s) {
            uint64_t given = 0;
            inst.sItems.push_back(readSItem(s, &given));
            names.sItemFields.push_back(given);
            checkUnique(names.sItems, s, inst.sItems.back().name, "S-item");
        });
        break;
    case Terminals:
        inst.terminals.reserve(names.lastTerminals);
        v.elements([&](size_t, Value& t) {
            uint64_t given = 0;
            inst.terminals.push_back(readTerminal(t, &given));
            names.terminalFields.push_back(given);
            checkUnique(names.terminals, t, inst.terminals.back().name, "terminal");
        });
        break;
    }
}

// Each override entry onto the type's entry of its name; an entry whose
// name the type lacks is a fault at the entry's name.
template <class Entry, class Merge>
void mergeList(std::vector<Entry>& onto, const std::vector<Entry>& overrides,
               const std::vector<uint64_t>& given, const Path& at, const char* list,
               const char* what, Merge merge) {
    for (size_t k = 0; k < overrides.size(); ++k) {
        auto it = std::find_if(onto.begin(), onto.end(),
                               [&](const Entry& e) { return e.name == overrides[k].name; });
        if (it == onto.end())
            throw DescError(
                at.pointer(list, k) + "/name",
                std::string("the block type has no ") + what + " \"" + overrides[k].name + "\"");
        merge(*it, overrides[k], given[k]);
    }
}

// The instance that a type and the members an instance gives make: the
// type's records with the given fields replaced.
InstanceContents expandType(Value& n, const InstanceContents& type, InstanceContents& given,
                            uint64_t seen, const ListNames& names) {
    InstanceContents out = type;
    out.name = std::move(given.name);
    out.number = given.number;
    if (seen >> DrpNo & 1) out.drpNo = given.drpNo;
    if (seen >> BlankFill & 1) out.blankFill = given.blankFill;
    if (seen >> Common & 1) mergeCommon(out.common, given.common, names.commonFields);
    if (seen >> Skeleton & 1) mergeSkeleton(out.skeleton, given.skeleton, names.skeletonFields);
    const Path& at = n.path();
    mergeList(out.dataItems, given.dataItems, names.itemFields, at, "dataItems", "data item",
              mergeDataItem);
    mergeList(out.sItems, given.sItems, names.sItemFields, at, "sItems", "S-item", mergeSItem);
    mergeList(out.terminals, given.terminals, names.terminalFields, at, "terminals", "terminal",
              mergeTerminal);
    return out;
}

InstanceContents readInstance(Value& n, ListNames& names) {
    static const Fields kFields{"name",      "number", "drpNo",     "blankFill", "common",
                                "dataItems", "sItems", "terminals", "skeleton",  "type"};
    InstanceContents inst;
    const InstanceContents* type = nullptr;
    names.clear();
    uint64_t seen = n.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case Name:
            inst.name = v.text(kNameMax);
            if (inst.name.empty()) v.fail("an instance needs a name");
            checkName(v, inst.name);
            break;
        case Number:
            inst.number = u16(v);
            break;
        case Type:
            type = &findBlockType(v);
            break;
        default:
            readBody(f, v, inst, names);
        }
    });
    n.require(seen, kFields, "name");
    n.require(seen, kFields, "number");
    names.lastItems = inst.dataItems.size();
    names.lastSItems = inst.sItems.size();
    names.lastTerminals = inst.terminals.size();
    if (type) return expandType(n, *type, inst, seen, names);
    // A list larger than its reservation grew by doubling: trimmed, the
    // station's instances hold no spare room.
    if (inst.dataItems.capacity() != inst.dataItems.size()) inst.dataItems.shrink_to_fit();
    if (inst.sItems.capacity() != inst.sItems.size()) inst.sItems.shrink_to_fit();
    if (inst.terminals.capacity() != inst.terminals.size()) inst.terminals.shrink_to_fit();
    return inst;
}

}  // namespace

namespace {

// Names and numbers are unique within the station's list.
struct UniqueInstances {
    std::unordered_set<uint64_t> names;
    // One flag for each 16-bit number, 0 to 65535, so an instance number can index it without a
    // range check.
    std::vector<bool> numbers = std::vector<bool>(0x10000, false);

    void check(Value& n, const InstanceContents& inst) {
        if (!names.insert(nameWord(inst.name)).second)
            n.failAt("name", "duplicate instance name \"" + inst.name + "\"");
        if (numbers[inst.number])
            n.failAt("number", "duplicate instance number " + std::to_string(inst.number));
        numbers[inst.number] = true;
    }
    // The same for a list read in parallel, at the instance's pointer.
    void check(const Path& list, size_t index, const InstanceContents& inst) {
        if (!names.insert(nameWord(inst.name)).second)
            throw DescError(list.pointer() + "/" + std::to_string(index) + "/name",
                            "duplicate instance name");
        if (numbers[inst.number])
            throw DescError(list.pointer() + "/" + std::to_string(index) + "/number",
                            "duplicate instance number");
        numbers[inst.number] = true;
    }
};

// Instances read a batch at a time by the reading's threads.
constexpr size_t kBatch = 128;

// One thread's share of the list. The record read from parts[k] lands in out[k], and first + k is
// its index in the whole list.
struct Batch {
    size_t first = 0;
    std::vector<Value::Part> parts;
    std::vector<InstanceContents> out;
};

// Each thread keeps its reader and its name lists from batch to batch.
struct BatchReader {
    PartReader reader;
    ListNames names;
};

void readBatch(Batch& b, const Path& list) {
    thread_local BatchReader r;
    b.out.reserve(b.parts.size());
    for (size_t k = 0; k < b.parts.size(); ++k) {
        // A fresh copy for each instance, so just one index is appended: with first 128 and k 2
        // the path ends in 130.
        Path at = list;
        at.pushIndex(b.first + k);
        r.reader.read(b.parts[k], at, [&](Value& n) { b.out.push_back(readInstance(n, r.names)); });
    }
}

// The list passed over on this thread, each instance's text handed to the
// threads in batches; then the instances in list order.
std::vector<InstanceContents> readInstancesInParallel(Value& list, unsigned jobs) {
    std::deque<Batch> batches;  // elements stay in place as it grows
    TaskStream stream(jobs);
    const Path at = list.path();
    auto submit = [&] {
        Batch* b = &batches.back();
        stream.add([b, &at] { readBatch(*b, at); });
    };
    size_t count = list.elements([&](size_t i, Value& n) {
        if (batches.empty() || batches.back().parts.size() == kBatch) {
            if (!batches.empty()) submit();
            batches.emplace_back();
            batches.back().first = i;
        }
        batches.back().parts.push_back(n.raw());
    });
    if (!batches.empty()) submit();
    stream.finish();
    std::vector<InstanceContents> out;
    out.reserve(count);
    UniqueInstances unique;
    for (Batch& b : batches)
        for (InstanceContents& inst : b.out) {
            unique.check(at, out.size(), inst);
            out.push_back(std::move(inst));
        }
    return out;
}

}  // namespace

BlockType readBlockType(Value& n) {
    static const Fields kFields{"name",      "drpNo",  "blankFill", "common",
                                "dataItems", "sItems", "terminals", "skeleton"};
    // The type's fields by their places among an instance's.
    static const int kBody[] = {Name,      DrpNo,  BlankFill, Common,
                                DataItems, SItems, Terminals, Skeleton};
    BlockType t;
    ListNames names;
    uint64_t seen = n.members(kFields, [&](int f, Value& v) {
        if (f == 0) {
            t.name = v.text(kTypeNameMax);
            if (t.name.empty()) v.fail("a block type needs a name");
            checkName(v, t.name);
        } else {
            readBody(kBody[f], v, t.body, names);
        }
    });
    n.require(seen, kFields, "name");
    t.pointer = n.path().pointer();
    return t;
}

InstanceContents readInstanceText(std::string text) {
    // One parser per thread: a parser's buffers cost more to set up than a
    // small instance costs to read.
    thread_local PartReader reader;
    thread_local ListNames names;
    const Text t = paddedText(text);
    InstanceContents out;
    reader.read({std::string_view(t.data, t.length), t.readable}, Path{},
                [&](Value& n) { out = readInstance(n, names); });
    return out;
}

std::vector<InstanceContents> readInstances(Value& list) {
    // More than one job is expected where parse_project.cpp sets up a ReadingThreads, which it
    // does to read a document's single station.
    const unsigned jobs = ReadingThreads::current();
    if (jobs > 1) return readInstancesInParallel(list, jobs);
    std::vector<InstanceContents> out;
    UniqueInstances unique;
    // Shared by the whole list so that the sizes of one instance can guide the next.
    ListNames lists;
    list.elements([&](size_t, Value& n) {
        InstanceContents inst = readInstance(n, lists);
        unique.check(n, inst);
        out.push_back(std::move(inst));
    });
    return out;
}

}  // namespace zqdesc
