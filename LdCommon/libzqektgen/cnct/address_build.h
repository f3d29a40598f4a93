// What the address builders share: the instance numbers and entry types of
// the address record, the 8-byte entry writers and the builders by class.
// The class choice (address.cpp) calls the builders; nothing outside cnct/
// includes this.
#pragma once
#include "cnct/request.h"
#include "common/instgroups.h"
#include "common/records.h"

#include <cstddef>
#include <cstdint>

namespace zqektgen::cnct::addr {

// Entry types (byte 0 of an entry) that are not element class codes.
enum EntryType : uint8_t {
    kEntryInput = 1, kEntryOutput = 2, kEntryWord = 4, kEntryWordBit = 5,
    kEntrySystem = 11, kEntrySystemWrite = 16,
    kEntryItemRead = 41, kEntryItemWrite = 42, kEntryTerminal = 43, kEntryTerminalItem = 44,
    kEntrySwitchPair = 45, kEntrySwitchSingle = 46, kEntrySItem = 47, kEntryArrayLink = 48,
    kEntryOwnTerminal = 49, kEntryOwnXItem = 50,
};

constexpr size_t kEntrySize = 8;
constexpr int kLenOneEntry = 8;
constexpr int kLenWithDescriptor = 12;
constexpr int kLenTwoEntries = 16;
constexpr int kLenThreeEntries = 24;

// The shared frame of every entry but %Z/%Y: type, a byte, two 16-bit
// words (little-endian) and either two bytes or a third word.
inline void putFrame(uint8_t* e, uint8_t type, uint8_t b1, uint16_t w2, uint16_t w4, uint8_t b6,
                     uint8_t b7) {
    rec::put8(e, 0, type);
    rec::put8(e, 1, b1);
    rec::put16(e, 2, w2);
    rec::put16(e, 4, w4);
    rec::put8(e, 6, b6);
    rec::put8(e, 7, b7);
}
inline void putFrameWord(uint8_t* e, uint8_t type, uint8_t b1, uint16_t w2, uint16_t w4,
                         uint16_t w6) {
    rec::put8(e, 0, type);
    rec::put8(e, 1, b1);
    rec::put16(e, 2, w2);
    rec::put16(e, 4, w4);
    rec::put16(e, 6, w6);
}

// The instance queries take mutable texts they never change.
inline char* arg(const char* text) { return const_cast<char*>(text); }

// A written data item of the target (entry type given): DRP of the target,
// tgtNo, element byte offset and data-dictionary number of item.
void putTargetWrittenItem(const IEdalCnctReqS& req, const char* item, uint8_t type, uint8_t* e);
// A written item of the own block: own DRP, ownBlockNo, 0 and the
// dictionary number of the own item.
void putOwnWrittenItem(const IEdalCnctReqS& req, const char* item, uint8_t type, uint8_t* e);

// The %Z/%Y entry of the target element into e (8 bytes): 0 or 2.
int putPioEntry(const IEdalCnctReqS& req, uint8_t* e);

// ---- builders by address class: each fills ans->addr and ans->addrLen ----
// Item and sub-item cases.
int buildSystemElementAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);     // 2
int buildElementAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);           // 3
int buildReadItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);          // 4
int buildWrittenItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);       // 5
int buildSItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);             // 10
int buildWrittenSystemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);     // 11
int buildOwnXItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);          // 14
int buildWordElementAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);       // 15
// Terminal case.
int buildTerminalAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);          // 6
int buildTerminalItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);      // 7
int buildSwitchPairAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);        // 8
int buildSwitchSingleAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);      // 9
int buildOwnTerminalAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);       // 12
int buildArrayLinkAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);         // 13

}  // namespace zqektgen::cnct::addr
