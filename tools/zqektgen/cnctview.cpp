#include "cnctview.h"

#include "command.h"
#include "quote.h"

#include <zqektgen/cnct.h>

#include <zqeeda/zqeeda_ref.h>

#include <cstdio>

namespace zqtool {

namespace {

int byteAt(const uint8_t* e, int at) { return e[at]; }
int wordAt(const uint8_t* e, int at) { return e[at] | (e[at + 1] << 8); }
int signedWordAt(const uint8_t* e, int at) { return static_cast<int16_t>(wordAt(e, at)); }

bool allZero(const uint8_t* e, int count) {
    for (int i = 0; i < count; ++i)
        if (e[i] != 0) return false;
    return true;
}

// Entry types that are element class codes of a label prefix.
bool isElementClassCode(int type) {
    return type == 0 || type == 12 || type == 15 || (type >= 19 && type <= 24) ||
           (type >= 32 && type <= 34) || type == 63;
}

void typeAndSize(const uint8_t* e, AddrEntry& out) {
    out.fields.push_back({"dataType", "data type", byteAt(e, 6)});
    out.fields.push_back({"size", "size", byteAt(e, 7)});
}

void terminalFields(const uint8_t* e, AddrEntry& out) {
    out.fields = {{"terminalByte", "terminal byte", byteAt(e, 1)},
                  {"blockNo", "block", wordAt(e, 2)},
                  {"terminalWord", "terminal word", wordAt(e, 4)}};
}

AddrEntry decodeEntry(const uint8_t* e, int offset) {
    AddrEntry out;
    out.offset = offset;
    out.type = e[0];
    switch (out.type) {
    case 1:
    case 2:
        out.what = out.type == 1 ? "%Z process input" : "%Y process output";
        out.fields = {{"p1", "P1", byteAt(e, 1)},       {"p2", "P2", byteAt(e, 2)},
                      {"p3", "P3", byteAt(e, 3)},       {"p4", "P4", byteAt(e, 4)},
                      {"itemCode", "item code", byteAt(e, 5)}};
        typeAndSize(e, out);
        break;
    case 4:
        out.what = "%WW word";
        out.fields = {{"elemNo", "element", wordAt(e, 2)}, {"itemCode", "item code", wordAt(e, 4)}};
        typeAndSize(e, out);
        break;
    case 5:
        out.what = "%WB bit";
        out.fields = {{"bit", "bit", byteAt(e, 1)},
                      {"word", "word", wordAt(e, 2)},
                      {"itemCode", "item code", wordAt(e, 4)}};
        typeAndSize(e, out);
        break;
    case 11:
        out.what = "element of %GS (0x0200)";
        out.fields = {{"subNo", "sub-number", byteAt(e, 1)},
                      {"elemNo", "element", wordAt(e, 2)},
                      {"addr2", "address part 2", wordAt(e, 4)}};
        typeAndSize(e, out);
        break;
    case 16:
        out.what = "element of 0x0202, written";
        out.fields = {{"drpNo", "DRP", byteAt(e, 1)},
                      {"elemNo", "element", wordAt(e, 2)},
                      {"offset", "byte offset", wordAt(e, 4)},
                      {"dictNo", "dictionary number", wordAt(e, 6)}};
        break;
    case 41:
        out.what = "block data item, read";
        out.fields = {{"addr1", "address part 1 (low byte)", byteAt(e, 1)},
                      {"blockNo", "block", wordAt(e, 2)},
                      {"addr2", "address part 2 + offset", wordAt(e, 4)}};
        typeAndSize(e, out);
        break;
    case 42:
        out.what = "block data item, written";
        out.fields = {{"drpNo", "DRP", byteAt(e, 1)},
                      {"blockNo", "block", wordAt(e, 2)},
                      {"offset", "byte offset", wordAt(e, 4)},
                      {"dictNo", "dictionary number", wordAt(e, 6)}};
        break;
    case 43:
    case 44:
    case 45:
    case 46:
    case 48:
        out.what = out.type == 45   ? "switch terminal pair"
                   : out.type == 46 ? "switch terminal"
                   : out.type == 48 ? "array-link terminal"
                                    : "target terminal";
        terminalFields(e, out);
        break;
    case 47:
        out.what = "block S-item";
        out.fields = {{"blockNo", "block", wordAt(e, 2)}};
        break;
    case 49:
        out.what = "own terminal marker";
        break;
    case 50:
        out.what = "own X-item";
        out.fields = {{"drpNo", "own DRP", byteAt(e, 1)},
                      {"blockNo", "own block", wordAt(e, 2)},
                      {"dictNo", "dictionary number", wordAt(e, 6)}};
        break;
    default:
        if (isElementClassCode(out.type)) {
            out.what = "element, class code " + std::to_string(out.type);
            out.fields = {{"elemNo", "element", wordAt(e, 2)}, {"addr2", "address part 2", wordAt(e, 4)}};
            typeAndSize(e, out);
        } else {
            out.what = "entry of unknown type " + std::to_string(out.type);
        }
    }
    return out;
}

// The second half of entry 45 or 46: the own switch item and terminal.
AddrEntry decodeSwitch(const uint8_t* e, int offset) {
    AddrEntry out;
    out.offset = offset;
    out.type = e[0];
    out.typed = false;
    out.what = "switch";
    out.fields = {{"selector", "selector", byteAt(e, 0)},
                  {"swAddr1", "SW address part 1 (low byte)", byteAt(e, 1)},
                  {"terminalWord", "own terminal word", wordAt(e, 2)},
                  {"swAddr2", "SW address part 2", wordAt(e, 4)},
                  {"swDataType", "SW data type", byteAt(e, 6)},
                  {"swSize", "SW size", byteAt(e, 7)}};
    return out;
}

AddrEntry decodeDescriptor(const uint8_t* e, int offset) {
    AddrEntry out;
    out.offset = offset;
    out.size = 4;
    out.type = e[0];
    out.typed = false;
    out.what = "condition/action descriptor";
    out.fields = {{"class", "class", byteAt(e, 0)},
                  {"code", "code", byteAt(e, 1)},
                  {"value", "value", signedWordAt(e, 2)}};
    return out;
}

AddrEntry decodeEntryOrNone(const uint8_t* e, int offset) {
    if (!allZero(e, 8)) return decodeEntry(e, offset);
    AddrEntry none;
    none.offset = offset;
    none.typed = false;
    none.what = "none (zero)";
    return none;
}

}  // namespace

// Kinds 1 to 7 come from the item-case rules (or from a request without own
// terminal), 14 and 15 from the sub-item case; every other kind, and the
// kind 0 that a terminal rule can leave, from the terminal case. Only an
// adjustable end (which the program does not request) breaks this.
int referenceCaseOfKind(int kind) {
    if (kind >= 1 && kind <= 7) return 1;
    if (kind == 14 || kind == 15) return 3;
    return 2;
}

const char* referenceCaseName(int refCase) {
    switch (refCase) {
    case 1: return "item case";
    case 2: return "terminal case";
    case 3: return "sub-item case";
    default: return "unknown case";
    }
}

std::vector<AddrEntry> decodeAddress(const uint8_t* addr, int len) {
    std::vector<AddrEntry> entries;
    if (len < 8 || len > static_cast<int>(sizeof(IEdalCnctAddrS))) return entries;
    entries.push_back(decodeEntry(addr, 0));
    const int first = addr[0];
    if (len == 12) {
        entries.push_back(decodeDescriptor(addr + 8, 8));
    } else if (len >= 16) {
        if (first == 45 || first == 46)
            entries.push_back(decodeSwitch(addr + 8, 8));
        else
            entries.push_back(decodeEntryOrNone(addr + 8, 8));
        if (len >= 24) entries.push_back(decodeEntryOrNone(addr + 16, 16));
    }
    return entries;
}

std::string hexBytes(const uint8_t* bytes, int count) {
    std::string s;
    char b[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(b, sizeof b, "%02X", bytes[i]);
        if (i) s += ' ';
        s += b;
    }
    return s;
}

std::string connectionText(const _ZQEConnectTbl& row) {
    auto end = [](const CString& tag, const CString& label, const CString& item) {
        return showInput(tag.GetString()) + " " + showInput(label.GetString()) + " " + showInput(item.GetString());
    };
    return end(row.srcTag, row.srcLabel, row.srcItem) + " -> " + end(row.dstTag, row.dstLabel, row.dstItem);
}

void printConnectionJson(const _ZQEConnectTbl& row, std::ostream& os) {
    auto text = [](const CString& s) { return jsonString(s.GetString()); };
    os << "{\"source\": {\"tag\": " << text(row.srcTag) << ", \"label\": " << text(row.srcLabel)
       << ", \"item\": " << text(row.srcItem) << "}, \"destination\": {\"tag\": " << text(row.dstTag)
       << ", \"label\": " << text(row.dstLabel) << ", \"item\": " << text(row.dstItem)
       << "}, \"unpaired\": " << row.unpaired << "}";
}

}  // namespace zqtool
