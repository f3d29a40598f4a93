// Addresses of the terminal case: the target terminal's connection
// information, followed where the kind asks for it by the data item behind
// the own terminal, the switch item of a switch terminal pair, or the
// data and status items of an array link.
#include "cnct/address_build.h"
#include "cnct/termbits.h"

#include "common/decimal.h"
#include "zqektgen/inst.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace zqektgen::cnct::addr;

constexpr uint8_t kPairSwitchCode = 16;
// Room for a terminal name of a name field and a NUL.
constexpr size_t kNameBuffer = 9;

IEdalTermCnctS termCnctInf(const char* inst, const char* terminal) {
    IEdalTermCnctS info{};
    if (IEdalInstGetTermCnctInf(arg(inst), arg(terminal), &info) != 0) info = IEdalTermCnctS{};
    return info;
}

// Entries 43 to 46 and 48: the target terminal's connection byte and word.
void putTargetTerminal(const IEdalCnctReqS& req, uint8_t type, uint8_t* e) {
    const IEdalTermCnctS info = termCnctInf(req.tgtInst, req.tgtItem);
    putFrameWord(e, type, info.cnct1, static_cast<uint16_t>(req.tgtNo), info.cnct2, 0);
}

// The own terminal's name; a missing one reads as empty, so that the rules
// that look at its characters find them absent.
const char* ownTerminal(const IEdalCnctReqS& req) { return req.ownItem ? req.ownItem : ""; }

// The data item the own terminal carries, as a written item of the own block.
void putOwnTerminalItem(const IEdalCnctReqS& req, uint8_t* e) {
    char item[kNameBuffer] = {};
    if (IEdalInstGetDataItem(arg(req.ownInst), arg(req.ownItem), item) != 0) item[0] = '\0';
    putOwnWrittenItem(req, item, kEntryItemWrite, e);
}

// The own terminal's first two characters (as many as it has) and a digit:
// the partner terminal of a switch pair.
void partnerTerminal(const char* own, char digit, char* out) {
    const size_t n = strnlen(own, 2);
    std::memcpy(out, own, n);
    out[n] = digit;
    out[n + 1] = '\0';
}

// The entry behind a switch terminal: code, the own item "SW" and the
// partner terminal's connection word.
void putSwitchEntry(const IEdalCnctReqS& req, uint8_t code, char partnerDigit, uint8_t* e) {
    IEdalItemCnctS sw{};
    if (IEdalInstGetDItemCnctInf(arg(req.ownInst), arg("SW"), &sw) != 0) sw = IEdalItemCnctS{};
    char partner[4];
    partnerTerminal(ownTerminal(req), partnerDigit, partner);
    const IEdalTermCnctS info = termCnctInf(req.ownInst, partner);
    putFrame(e, code, sw.addr1, info.cnct2, sw.addr2, sw.dataType, sw.elemSize);
}

// The third character of the own terminal as a digit; 0 when it is none or
// the name is shorter.
uint8_t thirdCharDigit(const char* own) {
    if (strnlen(own, 3) < 3 || !zqektgen::isAsciiDigit(own[2])) return 0;
    return static_cast<uint8_t>(own[2] - '0');
}

// The number that begins at the own terminal's fourth character (0 when the
// name is shorter or holds none).
int arrayLinkNumber(const char* own) {
    const size_t length = std::strlen(own);
    if (length < 4) return 0;
    int n = 0;
    if (!zqektgen::leadingDecimal(own + 3, own + length, &n)) return 0;
    return n;
}

void putNumberedOwnItem(const IEdalCnctReqS& req, const char* format, int n, uint8_t* e) {
    char item[24];
    std::snprintf(item, sizeof item, format, n);
    putOwnWrittenItem(req, item, kEntryItemWrite, e);
}

}  // namespace

namespace zqektgen::cnct::addr {

int buildTerminalAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putTargetTerminal(*req, kEntryTerminal, ans->addr);
    ans->addrLen = kLenOneEntry;
    return 0;
}

int buildTerminalItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putTargetTerminal(*req, kEntryTerminalItem, ans->addr);
    putOwnTerminalItem(*req, ans->addr + kEntrySize);
    ans->addrLen = kLenTwoEntries;
    return 0;
}

int buildSwitchPairAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putTargetTerminal(*req, kEntrySwitchPair, ans->addr);
    putSwitchEntry(*req, kPairSwitchCode, '1', ans->addr + kEntrySize);
    ans->addrLen = kLenTwoEntries;
    return 0;
}

int buildSwitchSingleAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putTargetTerminal(*req, kEntrySwitchSingle, ans->addr);
    putSwitchEntry(*req, thirdCharDigit(ownTerminal(*req)), '0', ans->addr + kEntrySize);
    ans->addrLen = kLenTwoEntries;
    return 0;
}

int buildOwnTerminalAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putFrameWord(ans->addr, kEntryOwnTerminal, 0, 0, 0, 0);
    putOwnTerminalItem(*req, ans->addr + kEntrySize);
    ans->addrLen = kLenTwoEntries;
    return 0;
}

int buildArrayLinkAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putTargetTerminal(*req, kEntryArrayLink, ans->addr);
    const int n = arrayLinkNumber(ownTerminal(*req));
    putNumberedOwnItem(*req, "DT%02d", n, ans->addr + kEntrySize);

    unsigned short method = 0;
    if (IEdalInstGetTermMethod(arg(req->tgtInst), arg(req->tgtItemName), &method) != 0) method = 0;
    if ((method & zqektgen::cnct::kMethodReadsItself) == 0)
        putNumberedOwnItem(*req, "SD%02d", n, ans->addr + 2 * kEntrySize);
    ans->addrLen = kLenThreeEntries;
    return 0;
}

}  // namespace zqektgen::cnct::addr
