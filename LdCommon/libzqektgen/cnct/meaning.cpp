// The texts of the connection analysis's numbers, beside their names, for
// the program, libzqhost and the scripting package alike.
#include "cnct/codes.h"
#include "cnct/request.h"

#include "zqektgen/cnct.h"

namespace zqektgen::cnct {
namespace {

const char* resultText(int result) {
    switch (result) {
    case kResultOk:
        return "success";
    case kResultNoJoin:
        return "the own item is not an item of the own instance, or the two ends cannot form a "
               "connection of this type";
    case kResultTargetUnresolved:
        return "the target cannot be resolved, or its address cannot be built";
    case kResultTargetItem:
        return "the target item is not found or not usable, or its subscripts are invalid";
    case kResultIncompatible:
        return "the two ends are incompatible, or the element belongs to another station";
    case kResultDirection:
        return "the direction is invalid, or a both-direction terminal needs one";
    case kResultOwnInstance:
        return "the own instance number names no instance of the station";
    case kResultRequestKind:
        return "the request kind is invalid";
    case kResultType:
        return "unknown connection type";
    case kResultTargetText:
        return "the target text is missing or malformed";
    case kResultCondAct:
        return "the condition or action is invalid";
    case kResultFailed:
        return "the registration failed, or the station constants cannot be read";
    default:
        return "unknown result";
    }
}

const char* kindText(int kind) {
    switch (kind) {
    case kKindUndecided:
        return "undecided";
    case kKindItemToTerm:
        return "own item to a target terminal";
    case kKindReads:
        return "reads a block or element";
    case kKindWrites:
        return "writes a block or element";
    case kKindReadsIo:
        return "reads process I/O";
    case kKindOutToIo:
        return "OUT writes process I/O";
    case kKindReadsStationElem:
        return "reads a station element (0x0200)";
    case kKindWritesStationElem:
        return "writes a station element (0x0200)";
    case kKindTermTypeB:
        return "terminal to terminal, own type B";
    case kKindTermTypeA:
        return "terminal to terminal, own type A";
    case kKindTermSet:
        return "terminal to terminal, own SET";
    case kKindTermToBoth:
        return "terminal to a both-way terminal";
    case kKindBothDown:
        return "both-way terminal (0x0800)";
    case kKindBothUp:
        return "both-way terminal (0x0400)";
    case kKindCondition:
        return "condition";
    case kKindAction:
        return "action";
    case kKindAdlEnd:
        return "adjustable end";
    case kKindAdlNoEnd:
        return "adjustable block without end";
    case kKindArrayLinkA:
        return "array link";
    case kKindArrayLinkB:
        return "array link, type B terminal";
    case kKindFieldbusTypeB:
        return "from a fieldbus block, own type B";
    case kKindFieldbusNarrow:
        return "from a fieldbus block, narrow pairing";
    case kKindToFieldbus:
        return "to a fieldbus block";
    case kKindFieldbusSet:
        return "from a fieldbus block, own SET";
    default:
        return "unknown kind";
    }
}

const char* classText(int addrClass) {
    switch (addrClass) {
    case kClassNone:
        return "no address";
    case kClassPio:
        return "process I/O element";
    case kClassStationElem:
        return "station element";
    case kClassElement:
        return "element";
    case kClassBlockRead:
        return "block data item, read";
    case kClassBlockWrite:
        return "block data item, written";
    case kClassTermTarget:
        return "target terminal";
    case kClassTermItem:
        return "target terminal and its data item";
    case kClassSwitchUp:
        return "switch terminal pair (0x0400)";
    case kClassSwitchDown:
        return "switch terminal pair (0x0800)";
    case kClassBlockSItem:
        return "block S-item";
    case kClassElemWritten:
        return "written element (0x0202)";
    case kClassAdlOwnTerm:
        return "own terminal of an adjustable block";
    case kClassArrayLink:
        return "array link";
    case kClassOwnXItem:
        return "own X-item";
    case kClassWordBit:
        return "%WW/%WB element";
    default:
        return "unknown class";
    }
}

const char* caseText(int refCase) {
    switch (refCase) {
    case kCaseItem:
        return "item case";
    case kCaseTerm:
        return "terminal case";
    case kCaseSubItem:
        return "sub-item case";
    default:
        return "unknown case";
    }
}

}  // namespace
}  // namespace zqektgen::cnct

extern "C" ZQ_API const char* ZqCnctMeaning(int what, int value) {
    namespace c = zqektgen::cnct;
    switch (what) {
    case ZQ_CNCT_RESULT:
        return c::resultText(value);
    case ZQ_CNCT_KIND:
        return c::kindText(value);
    case ZQ_CNCT_CLASS:
        return c::classText(value);
    case ZQ_CNCT_CASE:
        return c::caseText(value);
    default:
        return "unknown";
    }
}
