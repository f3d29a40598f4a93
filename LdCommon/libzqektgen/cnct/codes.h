// The numbers of the connection analysis, each named once and pinned to the
// value callers and stored records know: the results of the entry points,
// the connection kinds and the address classes. Their texts sit beside
// them in cnct/meaning.cpp (ZqCnctMeaning). Where a kind is decided: grep
// its name; every rule that gives it names it.
#pragma once

namespace zqektgen::cnct {

// Results of IEdalInstGetCnct, IEdalInstGetCnctAdl and IEdalInstGetCnctKind.
enum Result : int {
    kResultOk = 0,
    // The own item is no item of the own instance, or the ends form no
    // connection of the type (own item without target terminal, a type
    // without rule for no own item, JMOD/JBST/JALM in the sub-item case).
    kResultNoJoin = 1,
    // The target tag or label is not resolved, or its %Z/%Y/%WW/%WB
    // address cannot be built.
    kResultTargetUnresolved = 2,
    // The target item is missing, unknown or unusable, or its subscripts
    // are invalid.
    kResultTargetItem = 3,
    // The ends are incompatible for the kind; an ACNC tag or target of the
    // wrong shape; an element of another station.
    kResultIncompatible = 4,
    // Direction keyword invalid, or missing for a both-way terminal.
    kResultDirection = 5,
    // No station name, or the own instance number names no instance.
    kResultOwnInstance = 6,
    kResultRequestKind = 7,  // request kind not 1001..1004
    kResultType = 8,         // type keyword missing or unknown
    // Target text missing or malformed; outputs missing.
    kResultTargetText = 9,
    kResultCondAct = 10,  // condition or action descriptor invalid
    // Registration failed, station constants unreadable, memory ran out.
    kResultFailed = -1,
};

// Connection kinds: what the two ends make together. 16 and 24 are never
// given.
enum Kind : int {
    kKindUndecided = 0,
    // Own data item or S-item joined to a target terminal; ACNC request
    // whose own item is no terminal. No address.
    kKindItemToTerm = 1,
    // Item case: own terminal reading from a block or an element outside
    // the I/O group and 0x0200; PRCD to such an element.
    kKindReads = 2,
    // Item case: own terminal writing to a block, an element outside the
    // I/O group other than 0x0200, or (not "OUT") to the I/O group; PRCD to
    // a block or 0x0202; JMOD, JBST, JALM, ALMP without own item.
    kKindWrites = 3,
    // Item case: own terminal reading from the I/O group; PRCD to it.
    kKindReadsIo = 4,
    // Item case: own terminal "OUT" writing to the I/O group.
    kKindOutToIo = 5,
    // Reading from instance 0x0200; PRCD to 0x0200.
    kKindReadsStationElem = 6,
    // Writing to instance 0x0200.
    kKindWritesStationElem = 7,
    // Terminal case between ordinary terminals: own type B joining a
    // joined-only terminal (its source element is marked as referred to).
    kKindTermTypeB = 8,
    kKindTermTypeA = 9,        // terminal case: own type A
    kKindTermSet = 10,         // terminal case: own terminal "SET"
    kKindTermToBoth = 11,      // terminal case: towards a both-way terminal
    kKindBothDown = 12,        // terminal case: own terminal of method bit 0x0800
    kKindBothUp = 13,          // terminal case: own terminal of method bit 0x0400
    kKindCondition = 14,       // condition reference (sub-item case)
    kKindAction = 15,          // action reference (sub-item case)
    kKindAdlEnd = 17,          // ACNC with adjustable end
    kKindAdlNoEnd = 18,        // ACNC without adjustable end
    kKindArrayLinkA = 19,      // ARLNK, target terminal not of type B
    kKindArrayLinkB = 20,      // ARLNK, target terminal of type B
    kKindFieldbusTypeB = 21,   // terminal case from a fieldbus block, own type B
    kKindFieldbusNarrow = 22,  // terminal case from a fieldbus block, narrow pairing
    kKindToFieldbus = 23,      // terminal case from an ordinary block to a fieldbus block
    kKindFieldbusSet = 25,     // terminal case from a fieldbus block, own "SET"
};

// Address classes: which address record a connection gets.
enum AddrClass : int {
    kClassNone = 0,
    kClassPio = 1,           // target 0x0280 or 0x0290: %Z/%Y entry
    kClassStationElem = 2,   // target 0x0200: entry 11
    kClassElement = 3,       // target no block: element-class entry
    kClassBlockRead = 4,     // block data item read: entry 41
    kClassBlockWrite = 5,    // block data item written: entry 42
    kClassTermTarget = 6,    // kinds 8, 11, 17, 22, 23, 25: entry 43
    kClassTermItem = 7,      // kinds 9, 10, 21: entries 44 and 42
    kClassSwitchUp = 8,      // kind 13: entries 45 and switch
    kClassSwitchDown = 9,    // kind 12: entries 46 and switch
    kClassBlockSItem = 10,   // block S-item: entry 47
    kClassElemWritten = 11,  // target 0x0202 written: entry 16
    kClassAdlOwnTerm = 12,   // kind 18: entries 49 and 42
    kClassArrayLink = 13,    // kinds 19, 20: entries 48, 42 and 42
    kClassOwnXItem = 14,     // JMOD, JBST, JALM: entries 50 and target
    kClassWordBit = 15,      // target 0x5050 or 0x5051: entry 4 or 5
};

}  // namespace zqektgen::cnct
