// The 4-byte descriptor of a condition or action reference: class, code and
// a 16-bit value that encode the third piece (or the '=' value) of the
// target for the item it names. Any text that makes no sense for the item
// refuses the request.
#include "cnct/request.h"

#include "common/addrrecord.h"
#include "common/decimal.h"
#include "common/instgroups.h"
#include "inst/lookup.h"
#include "common/records.h"
#include "zqektgen/inst.h"

#include <cstring>

namespace {

using namespace zqektgen::cnct;

// ---- word lists, searched in order with exact comparison -----------------

struct Word {
    const char* text;
    int code;
};

constexpr Word kCondStatusItems[] = {
    {"MODE", 1}, {"BSTS", 2},  {"ALRM", 3},   {"AFLS", 6}, {"AF", 4},
    {"AOFS", 5}, {"XMODE", 9}, {"XALRM", 11}, {"XAF", 12},
};
constexpr Word kCondSdItems[] = {
    {"SD", 1},   {"SA", 2},   {"X01", 8},  {"X02", 9},  {"X03", 10}, {"X04", 11}, {"X05", 12},
    {"X06", 13}, {"X07", 14}, {"X08", 15}, {"X09", 16}, {"X10", 17}, {"X11", 18}, {"X12", 19},
    {"X13", 20}, {"X14", 21}, {"X15", 22}, {"X16", 23}, {"ACT", 0},
};
constexpr Word kComparisonWords[] = {
    {"EQ", 1}, {"GT", 2}, {"GE", 3}, {"LT", 4}, {"LE", 5}, {"AND", 6},
};
constexpr Word kActStatusItems[] = {
    {"MODE", 1}, {"BSTS", 2}, {"ALRM", 3}, {"AF", 4}, {"AOFS", 5},
    {"AFLS", 6}, {"UBSC", 7}, {"XAF", 12}, {"XS", 9},
};
constexpr Word kActActItems[] = {{"ACT", 65}, {"SA", 67}, {"SD", 68}, {"XACT", 71}};
constexpr const char* kCalcItems[] = {"PV", "CPV", "SUM0", "CPV1", "CPV2"};
constexpr Word kCommandWords[] = {{"STOP", 1}, {"START", 2}, {"RSTR", 3}, {"WAIT", 4}};

// The status items that action codes 1 to 7 set.
constexpr const char* kActStatusByCode[] = {"MODE", "BSTS", "ALRM", "AF", "AOFS", "AFLS", "UBSC"};

bool eq(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

template <size_t N>
const Word* findWord(const Word (&list)[N], const char* text) {
    if (text == nullptr) return nullptr;
    for (const Word& w : list)
        if (std::strcmp(w.text, text) == 0) return &w;
    return nullptr;
}

bool isCalcItem(const char* item) {
    for (const char* c : kCalcItems)
        if (eq(item, c)) return true;
    return false;
}

// ---- the descriptor --------------------------------------------------------

using Descriptor = zqektgen::addr::Descriptor;  // the value is stored in 16 bits

// Sets the value; the rule has succeeded.
bool setValue(Descriptor* d, int value) {
    d->value = value;
    return true;
}

// What the rules read of the request.
struct Ref {
    const char* item;  // tgtItem
    const char* sub;   // the third piece or the value
    char* inst;        // tgtInst
    int instNo;
    bool valueForm;     // TAG.ITEM=VALUE
    uint8_t entryType;  // byte 0 of the target's address entry
};

// Two bytes of text: the first two characters (the second may be the NUL
// of a one-character text).
int twoBytesOf(const char* sub) {
    const uint8_t b0 = static_cast<uint8_t>(sub[0]);
    const uint8_t b1 = b0 != 0 ? static_cast<uint8_t>(sub[1]) : 0;
    return b0 | (b1 << 8);
}

bool atMostTwoChars(const char* sub) { return strnlen(sub, 3) <= 2; }

// Digits, '+' and '-' only, read as a decimal number.
bool signedDecimal(const char* sub, int* value) {
    const char* end = sub + std::strlen(sub);
    for (const char* p = sub; p != end; ++p)
        if (!zqektgen::isAsciiDigit(*p) && *p != '+' && *p != '-') return false;
    return zqektgen::leadingDecimal(sub, end, value);
}

// Digits only.
bool unsignedDecimal(const char* sub, int* value) {
    const char* end = sub + std::strlen(sub);
    return zqektgen::allDigits(sub, end) && zqektgen::digitsValue(sub, end, value);
}

// Instances whose items take a two-character text as value.
bool takesTwoChars(int no) {
    return (no >= 0x1400 && no <= 0x1402) || (no >= 0x5070 && no <= 0x5072);
}

constexpr int kInstStepNo = 0x1C82;  // its "SV" counts steps 1 to 99

bool stepNumber(const char* sub, int* value) {
    return signedDecimal(sub, value) && *value >= 1 && *value <= 99;
}

// ---- status bits and modes -------------------------------------------------

bool statusBit(const Ref& r, const char* statusItem, const char* name, int* value) {
    unsigned int bit = 0;
    if (IEdalInstGetStatusBitNo(r.inst, const_cast<char*>(statusItem), const_cast<char*>(name),
                                &bit) != 0)
        return false;
    *value = static_cast<int>(bit);
    return true;
}

// The bit number, or for the alarm-flag items the one of "ALRM".
bool statusBitWithAlarm(const Ref& r, const char* statusItem, const char* name, int* value) {
    if (statusBit(r, statusItem, name, value)) return true;
    if (eq(statusItem, "AF") || eq(statusItem, "AFLS") || eq(statusItem, "AOFS"))
        return statusBit(r, "ALRM", name, value);
    return false;
}

bool hasAlarm(const Ref& r, const char* name) {
    int bit = 0;
    return statusBit(r, "ALRM", name, &bit);
}

// The mode passes when it has a bit number and that bit of the instance's
// mode data word is set.
bool modePasses(const Ref& r, const char* mode) {
    int bit = 0;
    if (!statusBit(r, "MODE", mode, &bit)) return false;
    const InstPointTbl* rec = zqektgen::instRecord(r.inst);
    const uint8_t* common = rec ? zqektgen::rec::commonData(rec) : nullptr;
    if (common == nullptr) return false;
    const uint32_t word = zqektgen::rec::u32(common, zqektgen::rec::kComModeWord);
    const unsigned shift = (static_cast<unsigned>(bit) - 1u) & 31u;
    return (word & (0x80000000u >> shift)) != 0;
}

// "IOP" and "IOP-" both among the alarms: 11.
bool alarmFlagValue(const Ref& r, int* value) {
    if (!eq(r.sub, "IOP") || !hasAlarm(r, "IOP") || !hasAlarm(r, "IOP-")) return false;
    *value = 11;
    return true;
}

// ---- condition -------------------------------------------------------------

bool extendedModeValue(const Ref& r, int* value) {
    struct Backup {
        const char* sub;
        const char* mode;
        int value;
    };
    static constexpr Backup kBackups[] = {{"BUM", "MAN", 1}, {"BUA", "AUT", 2}, {"BUC", "CAS", 3}};
    for (const Backup& b : kBackups) {
        if (!eq(r.sub, b.sub)) continue;
        if (!modePasses(r, b.mode)) return false;
        if (!modePasses(r, "ROUT") && !modePasses(r, "RCAS")) return false;
        *value = b.value;
        return true;
    }
    return false;
}

bool extendedAlarmValue(const Ref& r, int* value) {
    if (eq(r.sub, "VEL") && (hasAlarm(r, "VEL+") || hasAlarm(r, "VEL-"))) {
        *value = 25;
        return true;
    }
    if (eq(r.sub, "IOP") && (hasAlarm(r, "IOP") || hasAlarm(r, "IOP-"))) {
        *value = 11;
        return true;
    }
    return false;
}

// The value of an instance that takes a text of at most two characters:
// code 4, the characters as the value.
bool twoCharValue(const Ref& r, Descriptor* d) {
    if (!atMostTwoChars(r.sub)) return false;
    d->code = 4;
    d->value = twoBytesOf(r.sub);
    return true;
}

// Class 1: an item compared with a value.
bool conditionValue(const Ref& r, Descriptor* d) {
    if (eq(r.sub, "ON")) return setValue(d, 1);
    if (eq(r.sub, "OFF")) return setValue(d, 0);
    if (takesTwoChars(r.instNo)) return twoCharValue(r, d);
    if (r.instNo == kInstStepNo && eq(r.item, "SV")) return stepNumber(r.sub, &d->value);
    return signedDecimal(r.sub, &d->value);
}

bool conditionStatusValue(const Ref& r, Descriptor* d) {
    switch (d->code) {
    case 9:
        return extendedModeValue(r, &d->value);
    case 11:
        return extendedAlarmValue(r, &d->value);
    case 12:
        return alarmFlagValue(r, &d->value);
    default:
        return statusBitWithAlarm(r, r.item, r.sub, &d->value);
    }
}

bool conditionSdValue(const Ref& r, Descriptor* d) {
    if (eq(r.item, "ACT") || eq(r.item, "SA")) return setValue(d, twoBytesOf(r.sub));
    if (eq(r.item, "SD")) return setValue(d, 0);
    const Word* w = findWord(kComparisonWords, r.sub);  // X01 .. X16
    if (w == nullptr) return false;
    d->value = w->code;
    return true;
}

bool describeCondition(const Ref& r, Descriptor* d) {
    const Word* status = findWord(kCondStatusItems, r.item);
    const Word* sd = findWord(kCondSdItems, r.item);
    if (r.valueForm) {
        d->cls = 2;
        return statusBitWithAlarm(r, r.item, r.sub, &d->value);
    }
    if (status != nullptr) {
        d->cls = 3;
        d->code = status->code;
        return conditionStatusValue(r, d);
    }
    if (sd != nullptr) {
        d->cls = 4;
        d->code = sd->code;
        if (eq(r.item, "SD")) {
            if (eq(r.sub, "C"))
                d->code = 3;
            else if (!eq(r.sub, "R"))
                return false;
        }
        return conditionSdValue(r, d);
    }
    d->cls = 1;
    d->code = eq(r.item, "PVA") ? 1 : 0;
    return conditionValue(r, d);
}

// ---- action ----------------------------------------------------------------

bool refusesOnOff(int no) { return zqektgen::group::treats(no, zqektgen::group::kNoOnOffAction); }

int setCodeOf(const char* item, const char* sub) {
    if (eq(item, "OP")) return 8;
    static constexpr Word kSetWords[] = {{"P", 5}, {"H", 3}, {"F", 2}, {"L", 1}};
    const Word* w = findWord(kSetWords, sub);
    return w ? w->code : 0;
}

// Class 65, code 0: a value set into the item.
bool actionValue(const Ref& r, Descriptor* d) {
    const bool onOff = eq(r.sub, "ON") || eq(r.sub, "OFF");
    if (refusesOnOff(r.instNo) && eq(r.item, "PV") && onOff) return false;
    if (eq(r.sub, "OFF")) return setValue(d, 0);
    if (eq(r.sub, "ON")) return setValue(d, 1);
    if (takesTwoChars(r.instNo)) return twoCharValue(r, d);
    if (r.instNo == kInstStepNo && eq(r.item, "SV")) return stepNumber(r.sub, &d->value);
    if (eq(r.item, "CSV") && eq(r.sub, "P0")) {
        d->code = 9;
        return setValue(d, 0);
    }
    if (eq(r.sub, "P1") || eq(r.sub, "P2")) {
        d->code = 9;
        return setValue(d, r.sub[1] - '0');
    }
    return signedDecimal(r.sub, &d->value);
}

bool actionSetValue(const Ref& r, Descriptor* d) {
    switch (d->code) {
    case 0:
        return actionValue(r, d);
    case 8: {
        const Word* w = findWord(kCommandWords, r.sub);
        if (w == nullptr) return false;
        d->value = w->code;
        return true;
    }
    default:
        return setValue(d, 1);  // "L", "F", "H", "P"
    }
}

bool actionStatusValue(const Ref& r, Descriptor* d) {
    if (d->code == 9) return eq(r.sub, "ON") && setValue(d, 1);  // XS
    if (d->code == 12) return alarmFlagValue(r, &d->value);      // XAF
    return statusBitWithAlarm(r, kActStatusByCode[d->code - 1], r.sub, &d->value);
}

bool actionActValue(const Ref& r, Descriptor* d) {
    switch (d->code) {
    case 65:  // ACT
        if (eq(r.sub, "OFF")) return setValue(d, 0);
        if (eq(r.sub, "ON")) return setValue(d, 1);
        return unsignedDecimal(r.sub, &d->value);
    case 67:  // SA
        if (!atMostTwoChars(r.sub)) return false;
        d->value = twoBytesOf(r.sub);
        return true;
    case 68:  // SD
        return setValue(d, 0);
    default:  // XACT
        return eq(r.sub, "ON") && setValue(d, 1);
    }
}

// Entry types of the labelled element groups an action sets by number.
int elementCodeOf(uint8_t entryType) {
    switch (entryType) {
    case 19:
    case 32:
        return 1;
    case 20:
    case 33:
        return 2;
    case 21:
    case 34:
        return 3;
    case 22:
        return 4;
    case 23:
        return 5;
    case 24:
        return 6;
    default:
        return 0;
    }
}

bool describeAction(const Ref& r, Descriptor* d) {
    if (const Word* status = findWord(kActStatusItems, r.item)) {
        d->cls = 66;
        d->code = status->code;
        return actionStatusValue(r, d);
    }
    if (const Word* act = findWord(kActActItems, r.item)) {
        d->cls = 67;
        d->code = act->code;
        return actionActValue(r, d);
    }
    if (isCalcItem(r.item) && r.valueForm && (eq(r.sub, "CAL") || eq(r.sub, "XCAL"))) {
        const bool extended = eq(r.sub, "XCAL");
        d->cls = 68;
        d->code = extended ? 1 : 0;
        d->value = extended ? 0 : 9;
        return true;
    }
    if ((r.entryType >= 19 && r.entryType <= 24) || (r.entryType >= 32 && r.entryType <= 34)) {
        d->cls = r.entryType <= 24 ? 70 : 71;
        d->code = elementCodeOf(r.entryType);
        if (eq(r.sub, "NON")) return setValue(d, 0);
        return unsignedDecimal(r.sub, &d->value);
    }
    d->cls = 65;
    d->code = setCodeOf(r.item, r.sub);
    return actionSetValue(r, d);
}

}  // namespace

int IEdalCnctGetCondAct(IEdalCnctReqS* req, IEdalCnctAnsS* ans, unsigned char descriptor[4]) {
    if (req == nullptr || ans == nullptr || descriptor == nullptr) return kResultCondAct;
    // Without a third piece there is nothing to test or set.
    if (req->tgtSub == nullptr || req->tgtSub[0] == '\0') return kResultCondAct;
    const Ref r{
        req->tgtItem, req->tgtSub, req->tgtInst, req->tgtInstNo, req->tgtForm == kFormTagItemValue,
        ans->addr[0]};
    Descriptor d;
    bool ok = false;
    if (ans->cnctKind == kKindCondition)
        ok = describeCondition(r, &d);
    else if (ans->cnctKind == kKindAction)
        ok = describeAction(r, &d);
    if (!ok) return kResultCondAct;
    zqektgen::addr::putDescriptor(descriptor, d);
    return 0;
}
