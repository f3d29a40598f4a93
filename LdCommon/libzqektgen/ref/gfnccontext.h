// The general-function context: the reference-table object and the names
// that an open of the sequence-language checks hands in. The record is
// declared here, below both of its readers, so that the process-I/O queries
// can reach the open's reference-table object without depending on the
// sequence-language folder. Its one instance lives here too; the opens and
// the close of seq/ fill and clear it.
#pragma once
#include <string>

class CZQEEdaRefFCS;

namespace zqektgen {

struct GfncContext {
    CZQEEdaRefFCS* refFcs = nullptr;  // borrowed; kept over a close
    std::string project;
    std::string station;
    std::string auxText;   // kept for the caller, read by nothing here
    std::string auxText2;  // likewise (the Open2 variants)
};

// The process-wide context.
GfncContext& gfncContext();

}  // namespace zqektgen
