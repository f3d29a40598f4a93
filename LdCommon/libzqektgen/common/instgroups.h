// The instance numbers that a target is treated by apart from the function
// blocks: one table, number -> treatment, read by the target resolution and
// the kind, class and address rules of the connection analysis, by the
// general-function checks and by the registration. A treatment is asked
// by name (isProcessIo, defaultsToPv, ...), never by comparing numbers.
#pragma once

namespace zqektgen::group {

constexpr int kStationElem = 0x0200;  // elements whose labels name a station by sub-number
constexpr int kElem201 = 0x0201;
constexpr int kElemWritten = 0x0202;  // written: an entry of its own
constexpr int kInput = 0x0280;        // %Z
constexpr int kOutput = 0x0290;       // %Y
constexpr int kElem300 = 0x0300;
constexpr int kElem304 = 0x0304;
constexpr int kElem305 = 0x0305;
constexpr int kElem306 = 0x0306;
constexpr int kWord = 0x5050;     // %WW
constexpr int kWordBit = 0x5051;  // %WB
constexpr int kAdl = 0x187C;      // the adjustable end of ACNC requests, never looked up

// What a group's number means to the stages.
enum Treatment : unsigned {
    // The target number is the definition record's element number (else
    // its block number).
    kElementNumbered = 0x01,
    // A target without item piece takes "PV" in the connection analysis.
    kDefaultsToPv = 0x02,
    // A target without item piece takes "PV" in the general-function check,
    // which knows fewer such groups.
    kGfncDefaultsToPv = 0x04,
    // Process I/O: only the items "PV", "PV16" and "OPMK".
    kProcessIo = 0x08,
    // The I/O group of the kind rules: process I/O and the %WW/%WB words.
    kIoGroup = 0x10,
    // %WW/%WB: a word entry and the station's word limit.
    kWords = 0x20,
    // An action may not set its "PV" ON or OFF (the 0x020x element groups
    // and process I/O).
    kNoOnOffAction = 0x40,
};

struct InstGroup {
    int instNo;
    unsigned treatment;
};

inline constexpr InstGroup kInstGroups[] = {
    {kStationElem, kElementNumbered | kDefaultsToPv | kGfncDefaultsToPv | kNoOnOffAction},
    {kElem201, kElementNumbered | kDefaultsToPv | kGfncDefaultsToPv | kNoOnOffAction},
    {kElemWritten, kElementNumbered | kDefaultsToPv | kGfncDefaultsToPv | kNoOnOffAction},
    {kInput,
     kElementNumbered | kDefaultsToPv | kGfncDefaultsToPv | kProcessIo | kIoGroup | kNoOnOffAction},
    {kOutput,
     kElementNumbered | kDefaultsToPv | kGfncDefaultsToPv | kProcessIo | kIoGroup | kNoOnOffAction},
    {kElem300, kElementNumbered},
    {kElem304, kElementNumbered},
    {kElem305, kElementNumbered},
    {kElem306, kElementNumbered},
    {kWord, kElementNumbered | kDefaultsToPv | kIoGroup | kWords},
    // %WB's number is converted from the record's word-and-bit value.
    {kWordBit, kDefaultsToPv | kIoGroup | kWords},
    {kAdl, 0},
};

// The treatment of an instance number; 0 for a block or an element group
// named by its label prefix alone.
constexpr unsigned treatmentOf(int instNo) {
    for (const InstGroup& g : kInstGroups)
        if (g.instNo == instNo) return g.treatment;
    return 0;
}

constexpr bool treats(int instNo, Treatment t) { return (treatmentOf(instNo) & t) != 0; }

constexpr bool isProcessIo(int instNo) { return treats(instNo, kProcessIo); }
constexpr bool isIoGroup(int instNo) { return treats(instNo, kIoGroup); }
constexpr bool isWords(int instNo) { return treats(instNo, kWords); }

}  // namespace zqektgen::group
