// What the address builders share: the instance numbers and entry types of
// the address record, the 8-byte entry writers and the builders by class.
// The class choice (address.cpp) calls the builders; nothing outside cnct/
// includes this.
#pragma once
#include "cnct/request.h"
#include "common/addrrecord.h"
#include "common/instgroups.h"
#include "common/records.h"

#include <cstddef>
#include <cstdint>

namespace zqektgen::cnct::addr {

// The record's layout and its entry writers.
using namespace zqektgen::addr;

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
int buildSystemElementAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);  // kClassStationElem
int buildElementAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);        // kClassElement
int buildReadItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);       // kClassBlockRead
int buildWrittenItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);    // kClassBlockWrite
int buildSItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);          // kClassBlockSItem
int buildWrittenSystemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);  // kClassElemWritten
int buildOwnXItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);       // kClassOwnXItem
int buildWordElementAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);    // kClassWordBit
// Terminal case.
int buildTerminalAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);      // kClassTermTarget
int buildTerminalItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);  // kClassTermItem
int buildSwitchPairAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);    // kClassSwitchUp
int buildSwitchSingleAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);  // kClassSwitchDown
int buildOwnTerminalAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);   // kClassAdlOwnTerm
int buildArrayLinkAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);     // kClassArrayLink

}  // namespace zqektgen::cnct::addr
