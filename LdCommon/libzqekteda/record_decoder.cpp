// decodeInstanceRecord: an instance record read back into the contents the
// image writer takes, through the writer's own field lists.
#include <zqekteda/record_layout.h>
#include <zqekteda/station_image.h>

#include "bytes.h"

#include <algorithm>
#include <cstring>

namespace zqekteda {

namespace {

bool validText(const std::string& s) {
    // Texts of the contents are carried as JSON strings: valid UTF-8 without NUL.
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size() || c == 0) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// An 8-byte name field as its writer fills it: the name, then NULs or
// blanks. Empty (the bytes stay raw) when the field is not of that form.
std::string takeNameField(uint8_t* field, bool blankFill) {
    size_t n = 0;
    while (n < layout::kNameSize && field[n] != 0) ++n;
    std::string name(reinterpret_cast<const char*>(field), n);
    if (blankFill) name.erase(name.find_last_not_of(' ') + 1);
    uint8_t again[layout::kNameSize];
    if (name.empty() || !validText(name)) return {};
    putNameField(again, name, blankFill);
    if (std::memcmp(again, field, layout::kNameSize) != 0) return {};
    std::memset(field, 0, layout::kNameSize);
    return name;
}

// Takes each named field of an entry (a copy of its bytes) into its value
// and clears it, so that what stays is the entry's raw bytes.
struct FieldTaker {
    uint8_t* rec;
    bool blankFill;

    template <class T>
    void number(size_t at, T& value) {
        value = bytes::get<T>(rec, at);
        std::memset(rec + at, 0, sizeof value);
    }
    void name(size_t at, std::string& name) { name = takeNameField(rec + at, blankFill); }
    // A NUL-ended text, the rest of its room zero, as the writer writes it.
    void text(size_t at, size_t room, std::string& text, const char*) {
        uint8_t* field = rec + at;
        const size_t n = static_cast<size_t>(std::find(field, field + room, uint8_t{0}) - field);
        if (n == 0 || n == room ||
            std::any_of(field + n, field + room, [](uint8_t b) { return b != 0; }))
            return;
        std::string taken(reinterpret_cast<const char*>(field), n);
        if (!validText(taken)) return;
        text = std::move(taken);
        std::memset(field, 0, room);
    }
    // The entries up to the last one that holds a byte.
    void perUse(size_t at, std::vector<PerUseEntry>& entries) {
        uint8_t* base = rec + at;
        size_t count = 0;
        for (size_t i = 0; i < layout::kPerUseMax; ++i) {
            const uint8_t* e = base + layout::kPerUseEntrySize * i;
            if (std::any_of(e, e + layout::kPerUseEntrySize, [](uint8_t b) { return b != 0; }))
                count = i + 1;
        }
        entries.assign(count, PerUseEntry{});
        for (size_t i = 0; i < count; ++i)
            std::memcpy(entries[i].data(), base + layout::kPerUseEntrySize * i,
                        layout::kPerUseEntrySize);
        std::memset(base, 0, layout::kPerUseEntrySize * count);
    }
    void bytes(size_t at, size_t max, std::vector<uint8_t>& list, const char*) {
        for (size_t i = 0; i < max && rec[at + i] != 0; ++i) {
            list.push_back(rec[at + i]);
            rec[at + i] = 0;
        }
    }
};

// One entry of size bytes at `at`: its named fields, and the bytes they
// leave as raw (none when all zero).
template <size_t Size, class C, class Fields>
C takeEntry(const uint8_t* at, bool blankFill, Fields fields) {
    uint8_t r[Size];
    std::memcpy(r, at, Size);
    C contents;
    FieldTaker f{r, blankFill};
    fields(f, contents);
    if (std::any_of(r, r + Size, [](uint8_t b) { return b != 0; }))
        contents.raw.assign(r, r + Size);
    return contents;
}

struct Slot {
    uint32_t location, count;
};
Slot dirSlot(const uint8_t* rec, layout::DirSlot slot) {
    const size_t e = layout::dirEntryAt(slot);
    return {bytes::get<uint32_t>(rec, e + layout::kDirLocationOffset),
            bytes::get<uint32_t>(rec, e + layout::kDirCountOffset)};
}

}  // namespace

bool decodeInstanceRecord(const uint8_t* rec, uint32_t size, InstanceContents* out,
                          std::string* why) {
    auto refuse = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (size < kInstHeadSize) return refuse("an instance record shorter than its head");
    InstanceContents in;
    // A short name filled with blanks marks the whole instance as blank-filled.
    uint8_t name[layout::kNameSize];
    std::memcpy(name, rec + layout::kInstName, sizeof name);
    in.blankFill = std::find(name, name + sizeof name, uint8_t{0}) == name + sizeof name &&
                   name[sizeof name - 1] == ' ';
    in.name = takeNameField(name, in.blankFill);
    if (in.name.empty()) return refuse("an instance name that a description cannot give");
    in.number = bytes::get<uint16_t>(rec, layout::kInstNumberOffset);
    in.drpNo = bytes::get<uint16_t>(rec, layout::kInstDrpOffset);
    // The directory gives the counts; whether the places are the writer's
    // is for the caller's comparison with the record written again.
    const Slot c = dirSlot(rec, layout::kCommonSlot), d = dirSlot(rec, layout::kDataItemSlot),
               s = dirSlot(rec, layout::kSItemSlot), t = dirSlot(rec, layout::kTerminalSlot),
               k = dirSlot(rec, layout::kSkeletonSlot);
    auto inside = [&](Slot x, uint32_t each) {
        return x.count == 0 || (x.location >= kInstHeadSize &&
                                uint64_t{x.location} + uint64_t{x.count} * each <= size);
    };
    if (c.count != 1 || k.count != 1 || !inside(c, kCommonSize) || !inside(d, kDataItemSize) ||
        !inside(s, kSItemSize) || !inside(t, kTerminalSize) || !inside(k, kSkeletonSize))
        return refuse("instance " + in.name + " is not laid out as a description writes it");
    const bool blank = in.blankFill;
    in.common = takeEntry<kCommonSize, CommonContents>(
        rec + c.location, blank, layout::commonFields<FieldTaker, CommonContents>);
    in.dataItems.reserve(d.count);
    for (uint32_t i = 0; i < d.count; ++i)
        in.dataItems.push_back(takeEntry<kDataItemSize, DataItemContents>(
            rec + d.location + uint64_t{i} * kDataItemSize, blank,
            layout::dataItemFields<FieldTaker, DataItemContents>));
    in.sItems.reserve(s.count);
    for (uint32_t i = 0; i < s.count; ++i)
        in.sItems.push_back(
            takeEntry<kSItemSize, SItemContents>(rec + s.location + uint64_t{i} * kSItemSize, blank,
                                                 layout::sItemFields<FieldTaker, SItemContents>));
    in.terminals.reserve(t.count);
    for (uint32_t i = 0; i < t.count; ++i)
        in.terminals.push_back(takeEntry<kTerminalSize, TerminalContents>(
            rec + t.location + uint64_t{i} * kTerminalSize, blank,
            layout::terminalFields<FieldTaker, TerminalContents>));
    in.skeleton = takeEntry<kSkeletonSize, SkeletonContents>(
        rec + k.location, blank, layout::skeletonFields<FieldTaker, SkeletonContents>);
    *out = std::move(in);
    return true;
}

}  // namespace zqekteda
