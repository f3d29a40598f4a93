// The reference-table object that the process-I/O connection description
// looks its elements up in. The exported query takes no such object, so it
// uses the one of the general-function context: every open of that context
// hands its object over here.
#pragma once
#include <zqplatform/export.h>

class CZQEEdaRefFCS;

namespace zqektgen::pio {

// Borrowed, never owned; null until a context is opened. Exported (C++
// linkage) so that hosts' tests can name the object without a context.
ZQ_API void setContextRefFcs(CZQEEdaRefFCS* fcs);
ZQ_API CZQEEdaRefFCS* contextRefFcs();

}  // namespace zqektgen::pio
