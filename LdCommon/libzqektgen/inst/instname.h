// Instance number -> name over the station context's instance list.
#pragma once
#include <cstdint>

namespace zqektgen {

// Index of the first instance-name entry holding number, or -1. Uses an
// index over the list, rebuilt whenever the context takes a new list.
int32_t firstEntryOfNumber(uint16_t number);

}  // namespace zqektgen
