// The bits of a terminal's method, direction byte and type, as the instance
// database keeps them: the one home of every terminal bit the connection
// rules read.
#pragma once

namespace zqektgen::cnct {

// Bits of the terminal method, named by the rules that read them.
constexpr unsigned kMethodReads = 0x0001;    // reads an item
constexpr unsigned kMethodWrites = 0x0002;   // writes an item
constexpr unsigned kMethodCond = 0x0004;     // sub-item: condition
constexpr unsigned kMethodAct = 0x0008;      // sub-item: action
constexpr unsigned kMethodJoinIn = 0x0010;   // joins a target terminal
constexpr unsigned kMethodJoinOut = 0x0020;  // joined by a terminal
constexpr unsigned kMethodSubItem = 0x0040;  // takes a sub-item
constexpr unsigned kMethodNoAdl = 0x0080;    // never an ACNC end
constexpr unsigned kMethodTypeA = 0x0100;    // with kMethodTypeB: which data types it takes
constexpr unsigned kMethodTypeB = 0x0200;
constexpr unsigned kMethodBothUp = 0x0400;    // works in both directions
constexpr unsigned kMethodBothDown = 0x0800;  // works in both directions
constexpr unsigned kMethodBoth = kMethodBothUp | kMethodBothDown;
constexpr unsigned kMethodFieldbus = 0x1000;
// Own terminals that write to the target: the station check applies.
constexpr unsigned kMethodWritesTarget = kMethodWrites | kMethodAct;
// Target terminals that read their item themselves: an array link needs no
// "SD" entry for them.
constexpr unsigned kMethodReadsItself = kMethodReads | kMethodCond | kMethodBoth;

// Bits of the terminal direction byte: what the own terminal may join.
constexpr unsigned kDirIoGroup = 0x01;  // the I/O group
constexpr unsigned kDirElement = 0x02;  // another element that is no block
constexpr unsigned kDirBlock = 0x04;    // a block
constexpr unsigned kDirSubItem = 0x08;  // a sub-item

// Terminal type bits; type 3 (both) never clashes with another type.
constexpr unsigned kTermTypeA = 0x01;
constexpr unsigned kTermTypeB = 0x02;
constexpr unsigned kTermTypeAny = kTermTypeA | kTermTypeB;

}  // namespace zqektgen::cnct
