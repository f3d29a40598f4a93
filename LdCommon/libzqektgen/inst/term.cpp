// Terminal queries: method, type, direction, connection information and the
// data item a terminal carries.
#include "inst/lookup.h"
#include "zqektgen/inst.h"

using namespace zqektgen;

extern "C" ZQ_API int IEdalInstGetTermMethod(const char* instance, const char* terminal,
                                             unsigned short* method) {
    const uint8_t* t = instTerminal(instance, terminal);
    if (!t || !method) return -1;
    *method = rec::u16(t, rec::kTermMethod);
    return 0;
}

extern "C" ZQ_API int IEdalInstGetTermType(const char* instance, const char* terminal,
                                           unsigned char* type) {
    const uint8_t* t = instTerminal(instance, terminal);
    if (!t || !type) return -1;
    *type = rec::u8(t, rec::kTermType);
    return 0;
}

extern "C" ZQ_API int IEdalInstGetTermDirection(const char* instance, const char* terminal,
                                                unsigned char* direction) {
    const uint8_t* t = instTerminal(instance, terminal);
    if (!t || !direction) return -1;
    *direction = rec::u8(t, rec::kTermDirection);
    return 0;
}

extern "C" ZQ_API int IEdalInstGetTermCnctInf(const char* instance, const char* terminal,
                                              IEdalTermCnctS* info) {
    const uint8_t* t = instTerminal(instance, terminal);
    if (!t || !info) return -1;
    // Byte 1 of the record is the caller's and stays as it is.
    rec::put8(info, offsetof(IEdalTermCnctS, cnct1), rec::u8(t, rec::kTermCnct1));
    rec::put16(info, offsetof(IEdalTermCnctS, cnct2), rec::u16(t, rec::kTermCnct2));
    rec::put16(info, offsetof(IEdalTermCnctS, cnct3), rec::u16(t, rec::kTermCnct3));
    return 0;
}

extern "C" ZQ_API int IEdalInstGetDataItem(const char* instance, const char* terminal, char* item) {
    const uint8_t* t = instTerminal(instance, terminal);
    if (!t || !item) return -1;
    cutName(t + rec::kTermDataItem, item);
    return 0;
}
