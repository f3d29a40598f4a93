/*
 * Turns the raw bytes of an address record into labelled fields, and connect-table rows into text
 * or JSON. decodeAddress splits the record by its length and picks a decoder for each entry by its
 * place and, for the second one, by the type byte of the first. The decoders fill an AddrEntry
 * with a description and its fields, so a caller can print an entry without knowing its layout. No
 * state is kept and no error is raised: an unusable length gives an empty list, an unknown type an
 * entry without fields.
 */
#include "cnctview.h"

#include <nlohmann/json.hpp>

#include "command.h"
#include "quote.h"

#include <zqektgen/cnct.h>

#include "common/addrrecord.h"

#include <zqeeda/zqeeda_ref.h>

#include <cstdio>

namespace zqtool {

namespace {

using namespace zqektgen::addr;

// A count of zero gives true, as the loop then meets no byte that differs.
bool allZero(const uint8_t* e, int count) {
    for (int i = 0; i < count; ++i)
        if (e[i] != 0) return false;
    return true;
}

// Appends to the fields already there, so it must run after a case has assigned out.fields; called
// before, its two fields would be lost to that assignment.
void typeAndSize(const Frame& f, AddrEntry& out) {
    out.fields.push_back({"dataType", "data type", f.b6});
    out.fields.push_back({"size", "size", f.b7});
}

void terminalFields(const Frame& f, AddrEntry& out) {
    out.fields = {{"terminalByte", "terminal byte", f.b1},
                  {"blockNo", "block", f.w2},
                  {"terminalWord", "terminal word", f.w4}};
}

// Reads the entry again through readPio to get the P1 to P4 parts, which Frame does not name.
// Anything but kEntryInput is described as output, which holds because decodeEntry calls this for
// the two process types alone.
void pioFields(const uint8_t* e, AddrEntry& out) {
    const PioEntry p = readPio(e);
    out.what = p.type == kEntryInput ? "%Z process input" : "%Y process output";
    out.fields = {{"p1", "P1", p.p1},
                  {"p2", "P2", p.p2},
                  {"p3", "P3", p.p3},
                  {"p4", "P4", p.p4},
                  {"itemCode", "item code", p.itemCode},
                  {"dataType", "data type", p.dataType},
                  {"size", "size", p.size}};
}

AddrEntry decodeEntry(const uint8_t* e, int offset) {
    AddrEntry out;
    out.offset = offset;
    const Frame f = readFrame(e);
    out.type = f.type;
    switch (out.type) {
    case kEntryInput:
    case kEntryOutput:
        pioFields(e, out);
        break;
    case kEntryWord:
        out.what = "%WW word";
        out.fields = {{"elemNo", "element", f.w2}, {"itemCode", "item code", f.w4}};
        typeAndSize(f, out);
        break;
    case kEntryWordBit:
        out.what = "%WB bit";
        out.fields = {
            {"bit", "bit", f.b1}, {"word", "word", f.w2}, {"itemCode", "item code", f.w4}};
        typeAndSize(f, out);
        break;
    case kEntrySystem:
        out.what = "element of %GS (0x0200)";
        out.fields = {{"subNo", "sub-number", f.b1},
                      {"elemNo", "element", f.w2},
                      {"addr2", "address part 2", f.w4}};
        typeAndSize(f, out);
        break;
    case kEntrySystemWrite:
        out.what = "element of 0x0202, written";
        // An entry that is written takes its dictionary number from w6() and shows no data type or
        // size, hence no typeAndSize call here or in the other cases with a dictNo.
        out.fields = {{"drpNo", "DRP", f.b1},
                      {"elemNo", "element", f.w2},
                      {"offset", "byte offset", f.w4},
                      {"dictNo", "dictionary number", f.w6()}};
        break;
    case kEntryItemRead:
        out.what = "block data item, read";
        out.fields = {{"addr1", "address part 1 (low byte)", f.b1},
                      {"blockNo", "block", f.w2},
                      {"addr2", "address part 2 + offset", f.w4}};
        typeAndSize(f, out);
        break;
    case kEntryItemWrite:
        out.what = "block data item, written";
        out.fields = {{"drpNo", "DRP", f.b1},
                      {"blockNo", "block", f.w2},
                      {"offset", "byte offset", f.w4},
                      {"dictNo", "dictionary number", f.w6()}};
        break;
    case kEntryTerminal:
    case kEntryTerminalItem:
    case kEntrySwitchPair:
    case kEntrySwitchSingle:
    case kEntryArrayLink:
        // The five types share one field layout and differ in the text alone; kEntryTerminal and
        // kEntryTerminalItem both end in the last branch.
        out.what = out.type == kEntrySwitchPair     ? "switch terminal pair"
                   : out.type == kEntrySwitchSingle ? "switch terminal"
                   : out.type == kEntryArrayLink    ? "array-link terminal"
                                                    : "target terminal";
        terminalFields(f, out);
        break;
    case kEntrySItem:
        out.what = "block S-item";
        out.fields = {{"blockNo", "block", f.w2}};
        break;
    case kEntryOwnTerminal:
        out.what = "own terminal marker";
        break;
    case kEntryOwnXItem:
        out.what = "own X-item";
        out.fields = {{"drpNo", "own DRP", f.b1},
                      {"blockNo", "own block", f.w2},
                      {"dictNo", "dictionary number", f.w6()}};
        break;
    default:
        // Class codes are tested only when no named type matched, so a named type wins. A byte
        // that is neither still yields an entry with its number in the text, and typed stays true.
        if (isElementClassCode(out.type)) {
            out.what = "element, class code " + std::to_string(out.type);
            out.fields = {{"elemNo", "element", f.w2}, {"addr2", "address part 2", f.w4}};
            typeAndSize(f, out);
        } else {
            out.what = "entry of unknown type " + std::to_string(out.type);
        }
    }
    return out;
}

// The second half of entry 45 or 46: the own switch item and terminal.
AddrEntry decodeSwitch(const uint8_t* e, int offset) {
    // Byte 0 is a selector here. It is kept in type as well as in the fields, but typed is cleared
    // so that nobody takes it for one of the entry types.
    AddrEntry out;
    const Frame f = readFrame(e);
    out.offset = offset;
    out.type = f.type;
    out.typed = false;
    out.what = "switch";
    out.fields = {{"selector", "selector", f.type},
                  {"swAddr1", "SW address part 1 (low byte)", f.b1},
                  {"terminalWord", "own terminal word", f.w2},
                  {"swAddr2", "SW address part 2", f.w4},
                  {"swDataType", "SW data type", f.b6},
                  {"swSize", "SW size", f.b7}};
    return out;
}

AddrEntry decodeDescriptor(const uint8_t* e, int offset) {
    AddrEntry out;
    const Descriptor d = readDescriptor(e);
    out.offset = offset;
    // The default size of 8 does not fit a descriptor, the one kind of entry that is shorter.
    out.size = static_cast<int>(kDescriptorSize);
    out.type = e[0];
    out.typed = false;
    out.what = "condition/action descriptor";
    out.fields = {{"class", "class", d.cls}, {"code", "code", d.code}, {"value", "value", d.value}};
    return out;
}

AddrEntry decodeEntryOrNone(const uint8_t* e, int offset) {
    // An empty place is recognised by all its bytes, not by byte 0 alone; an entry with type 0 and
    // any other byte set still goes to decodeEntry.
    if (!allZero(e, static_cast<int>(kEntrySize))) return decodeEntry(e, offset);
    AddrEntry none;
    none.offset = offset;
    none.typed = false;
    none.what = "none (zero)";
    return none;
}

}  // namespace

std::vector<AddrEntry> decodeAddress(const uint8_t* addr, int len) {
    std::vector<AddrEntry> entries;
    // Both bounds protect the reads below: a shorter record has no whole first entry, and a longer
    // one is refused outright rather than cut.
    if (len < kLenOneEntry || len > static_cast<int>(kRecordSize)) return entries;
    // The first entry is decoded even when it is all zero; only the later places can be reported
    // as none.
    entries.push_back(decodeEntry(addr, 0));
    const int first = addr[0];
    const int second = static_cast<int>(kEntrySize), third = 2 * second;
    if (len == kLenWithDescriptor) {
        entries.push_back(decodeDescriptor(addr + second, second));
    } else if (len >= kLenTwoEntries) {
        // The second entry cannot be told apart by its own bytes: after a switch type it is the
        // switch half, otherwise an entry of its own. A 24-byte record that starts with
        // kEntrySwitchPair thus gives a terminal pair at offset 0, a switch at 8 and an entry or
        // none at 16.
        if (first == kEntrySwitchPair || first == kEntrySwitchSingle)
            entries.push_back(decodeSwitch(addr + second, second));
        else
            entries.push_back(decodeEntryOrNone(addr + second, second));
        if (len >= kLenThreeEntries) entries.push_back(decodeEntryOrNone(addr + third, third));
    }
    return entries;
}

std::string hexBytes(const uint8_t* bytes, int count) {
    std::string s;
    // Room for two digits and the closing NUL, with one byte to spare.
    char b[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(b, sizeof b, "%02X", bytes[i]);
        // The blank goes before every byte but the first, so the text has none at its end, and a
        // count of 0 gives an empty string.
        if (i) s += ' ';
        s += b;
    }
    return s;
}

std::string connectionText(const _ZQEConnectTbl& row) {
    // Each name passes through showInput on its own, so the blanks and the arrow between them are
    // added unchanged.
    auto end = [](const CString& tag, const CString& label, const CString& item) {
        return showInput(tag.GetString()) + " " + showInput(label.GetString()) + " " +
               showInput(item.GetString());
    };
    return end(row.srcTag, row.srcLabel, row.srcItem) + " -> " +
           end(row.dstTag, row.dstLabel, row.dstItem);
}

nlohmann::json connectionJson(const _ZQEConnectTbl& row) {
    auto end = [](const CString& tag, const CString& label, const CString& item) {
        // A braced list of pairs that each begin with a string becomes a JSON object, not an
        // array; the names go in as stored, without showInput.
        return nlohmann::json{
            {"tag", tag.GetString()}, {"label", label.GetString()}, {"item", item.GetString()}};
    };
    return {{"source", end(row.srcTag, row.srcLabel, row.srcItem)},
            {"destination", end(row.dstTag, row.dstLabel, row.dstItem)},
            {"unpaired", static_cast<bool>(row.unpaired)}};
}

}  // namespace zqtool
