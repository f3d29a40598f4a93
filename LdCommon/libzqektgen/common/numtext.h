// Number texts of the tuning values and indices, read the way the C
// library's strtol/strtoul/strtod read them on a platform with a 32-bit
// long, independent of the process locale.
#pragma once
#include <cstdint>

namespace zqektgen {

// The leading integer of a text: optional blanks, an optional sign, then
// digits. base 0 chooses by prefix ("0x" hexadecimal, a leading 0 octal,
// else decimal); base 10 reads decimal only. No digits read as 0.
struct IntegerText {
    bool negative = false;
    uint64_t magnitude = 0;  // saturated far above the 32-bit range
};
IntegerText readInteger(const char* text, int base);

// strtol of a 32-bit long: out of range saturates.
int32_t toLong32(const IntegerText& n);
// strtoul of a 32-bit unsigned long: out of range gives 0xFFFFFFFF, a
// negative text the negated value.
uint32_t toULong32(const IntegerText& n);

// Decimal reals with '.' as the decimal point whatever the locale.
float readFloat(const char* text);
double readDouble(const char* text);

}  // namespace zqektgen
