// The words for a connection kind beside its number in drawings and pages.
#include "wiring.h"

namespace zqtool::wiring {

std::string kindName(int kind) {
    switch (kind) {
        case 1: return "item to terminal";
        case 2: return "terminal reads a block or element";
        case 3: return "terminal writes a block or element";
        case 4: return "terminal reads process I/O";
        case 5: return "OUT writes process output";
        case 6: return "terminal reads a global switch";
        case 7: return "terminal writes a global switch";
        case 8: case 9: case 10: case 11: return "terminal to terminal";
        case 12: case 13: return "two-way terminal to terminal";
        case 14: return "condition reference";
        case 15: return "action reference";
        case 17: return "adjustable connection with its end";
        case 18: return "adjustable connection";
        case 19: case 20: return "link";
        case 21: case 22: case 25: return "from a fieldbus block";
        case 23: return "to a fieldbus block";
        case 0: return "kind not known";
        default: return "unknown kind";
    }
}

}  // namespace zqtool::wiring
