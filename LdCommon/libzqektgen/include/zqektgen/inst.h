// Instance information: lookups by name and number, data items, S-items and
// terminals, modes, scales and status bits of the open station's instances.
//
// Results: 0 success, -1 failure; predicates 1 or 0. Names passed in are
// NUL-terminated; a name field holds up to 8 characters.
#pragma once
#ifndef __cplusplus
#error "zqektgen/inst.h is a C++ header; C hosts use check.h, path.h, seq.h, text.h and tuning.h"
#endif
#include <zqplatform/cstring.h>
#include <zqplatform/export.h>
#include <cstddef>
#include <cstdint>

// Connection information of a data item (IEdalInstGetDItemCnctInf).
struct IEdalItemCnctS {
    uint8_t addr1;     // 0: low byte of address part 1
    uint8_t reserved;  // 1: not written
    uint16_t addr2;    // 2: address part 2
    uint8_t dataType;  // 4
    uint8_t elemSize;  // 5: bytes per element
};
static_assert(sizeof(IEdalItemCnctS) == 6 && offsetof(IEdalItemCnctS, addr2) == 2 &&
                  offsetof(IEdalItemCnctS, dataType) == 4 &&
                  offsetof(IEdalItemCnctS, elemSize) == 5,
              "IEdalItemCnctS layout");

// Connection information of a terminal (IEdalInstGetTermCnctInf).
struct IEdalTermCnctS {
    uint8_t cnct1;     // 0
    uint8_t reserved;  // 1: not written
    uint16_t cnct2;    // 2
    uint16_t cnct3;    // 4
};
static_assert(sizeof(IEdalTermCnctS) == 6 && offsetof(IEdalTermCnctS, cnct2) == 2 &&
                  offsetof(IEdalTermCnctS, cnct3) == 4,
              "IEdalTermCnctS layout");

// Addresses of an instance's mode or scale items, one 4-byte entry each.
struct FcBlScaleEntry {
    uint8_t zero;    // 0: set to 0
    uint8_t addr1;   // 1: low byte of address part 1
    uint16_t addr2;  // 2: address part 2
};
struct FcBlScaleInfo {
    FcBlScaleEntry entry[3];
};
static_assert(sizeof(FcBlScaleInfo) == 12 && offsetof(FcBlScaleEntry, addr2) == 2,
              "FcBlScaleInfo layout");

// One 16-byte entry of a contents directory (instance records, the
// status-change file). Read it with memcpy where it may be unaligned.
struct _OdtContents {
    char tag[4];        // 0: not terminated
    uint32_t location;  // 4
    uint32_t count;     // 8
    uint32_t reserved;  // 12
};
static_assert(sizeof(_OdtContents) == 16 && offsetof(_OdtContents, location) == 4 &&
                  offsetof(_OdtContents, count) == 8,
              "_OdtContents layout");

// One address-value entry of an item's initial value (IEdalInstItemInit and
// the scale-derived IEdalInstItemInitSHSL family), one per array element.
struct IEdalItemInit {
    uint8_t addr1;         // 0: low byte of address part 1
    uint8_t reserved1;     // 1
    uint16_t addr2;        // 2: address part 2 of this element
    uint8_t dataType;      // 4
    uint8_t elemSize;      // 5: bytes per element
    uint8_t reserved2[2];  // 6
    uint8_t value[16];     // 8: the first elemSize bytes are the value
    uint8_t reserved3[8];  // 24: long texts run on into these
};
static_assert(sizeof(IEdalItemInit) == 32 && offsetof(IEdalItemInit, addr2) == 2 &&
                  offsetof(IEdalItemInit, dataType) == 4 &&
                  offsetof(IEdalItemInit, elemSize) == 5 && offsetof(IEdalItemInit, value) == 8 &&
                  offsetof(IEdalItemInit, reserved3) == 24,
              "IEdalItemInit layout");

// The scale values of one instance, as the caller knows them.
struct IEdalItemInitSHSL {
    float SH, SL;                                          // 0, 4
    float MSH, MSL;                                        // 8, 12
    float SSH, SSL;                                        // 16, 20
    float DSH, DSL;                                        // 24, 28
    float MSH1, MSL1, MSH2, MSL2, MSH3, MSL3, MSH4, MSL4;  // 32..60
    float MSH5, MSL5, MSH6, MSL6, MSH7, MSL7, MSH8, MSL8;  // 64..92
    float SRH1, SRL1;                                      // 96, 100
    float SRH2, SRL2;                                      // 104, 108
    float F1SH, F1SL;                                      // 112, 116
    float F2SH, F2SL;                                      // 120, 124
};
static_assert(sizeof(IEdalItemInitSHSL) == 128 && offsetof(IEdalItemInitSHSL, MSH1) == 32 &&
                  offsetof(IEdalItemInitSHSL, MSL8) == 92 &&
                  offsetof(IEdalItemInitSHSL, SRH1) == 96 &&
                  offsetof(IEdalItemInitSHSL, F2SL) == 124,
              "IEdalItemInitSHSL layout");

extern "C" {

// ---- instances ----------------------------------------------------------
// name: 9 bytes (8 name bytes and a NUL).
ZQ_API int IEdalInstGetInstName(unsigned short number, char* name);
ZQ_API int IEdalInstGetInstNo(const char* name, unsigned short* number);
ZQ_API int IEdalInstCheckFB(const char* name);
ZQ_API int IEdalInstCheckFBByNo(unsigned short number);
ZQ_API int IEdalCheckBlockInst(int number);
ZQ_API int IEdalInstGetInstDrpNo(const char* name, unsigned char* drp);
ZQ_API int IEdalInstCheckInstDrpNo(const char* name, int* allowed, int* found);
// skeleton: 9 bytes (8 name bytes and a NUL).
ZQ_API int IEdalInstGetSkelInfo(const char* name, unsigned char* attribute, char* skeleton);
ZQ_API int IEdalInstGetDataDictNo(const char* name, const char* item, int index1, int index2,
                                  unsigned short* offset, unsigned short* dictNo);
ZQ_API int IEdalGetPioDicNo(unsigned char kind);
ZQ_API unsigned int IEdalInstGetFBParam(const char* model, const char* terminal,
                                        const char* dataItem, CString& parameter);
ZQ_API unsigned int IEdalInstGetFBTermItemByParam(const char* modelSuffix, const char* parameter,
                                                  CString& terminal, CString& dataItem);
// piece: as long as list, its NUL included.
ZQ_API char* IEdalInstGetListCut(const char* list, char separator, char* piece);

// ---- data items and S-items ---------------------------------------------
ZQ_API int IEdalInstGetDItemAddress(const char* instance, const char* item, unsigned short* part1,
                                    unsigned short* part2);
ZQ_API int IEdalInstGetDItemCnctInf(const char* instance, const char* item, IEdalItemCnctS* info);
ZQ_API int IEdalInstGetDItemArrayInf(const char* instance, const char* item, int* dim1, int* dim2);
// List buffers hold 9 bytes per entry plus 1.
ZQ_API int IEdalInstGetDItemList(const char* instance, int* count, char* list);
ZQ_API int IEdalInstGetSItemList(const char* instance, int* count, char* list);
// The list in a new malloc block; the caller frees it.
ZQ_API int IEdalInstGetDItemList2(const char* instance, int* count, char** list);
ZQ_API int IEdalInstGetItemList(char* instance, char* item, int use);

// ---- terminals ----------------------------------------------------------
ZQ_API int IEdalInstGetTermMethod(const char* instance, const char* terminal,
                                  unsigned short* method);
ZQ_API int IEdalInstGetTermType(const char* instance, const char* terminal, unsigned char* type);
ZQ_API int IEdalInstGetTermDirection(const char* instance, const char* terminal,
                                     unsigned char* direction);
ZQ_API int IEdalInstGetTermCnctInf(const char* instance, const char* terminal,
                                   IEdalTermCnctS* info);
// item: 9 bytes (8 name bytes and a NUL).
ZQ_API int IEdalInstGetDataItem(const char* instance, const char* terminal, char* item);
// list: 9 bytes per terminal plus 1.
ZQ_API int IEdalInstGetTermList(const char* instance, int* count, char* list);

// ---- modes, scales and status bits --------------------------------------
ZQ_API int IEdalInstModeCheck(const char* instance);
ZQ_API int IEdalInstGetModeData(unsigned short number, unsigned int* data);
ZQ_API int IEdalInstGetModeInf(unsigned short number, FcBlScaleInfo* info);
ZQ_API int IEdalInstGetXModeInf(unsigned short number, FcBlScaleInfo* info);
ZQ_API int IEdalInstGetScaleInf(unsigned short number, FcBlScaleInfo* info);
// records: 8 ints.
ZQ_API int IEdalInstGetSaveRecNo(unsigned short number, int* count, int* records);
ZQ_API int IEdalInstGetStatusBitNo(const char* instance, const char* statusItem,
                                   const char* statusName, unsigned int* bit);
ZQ_API int IEdalInstGetAfBit(unsigned short number, const char* statusName, unsigned int* bit);
ZQ_API int IEdalInstGetCasBitNo(unsigned short number, unsigned int* bit);
ZQ_API int IEdalInstGetPrdBitNo(unsigned short number, unsigned int* bit);
ZQ_API int IEdalInstGetAutBitNo(unsigned short number, unsigned int* bit);
ZQ_API int EdalObjStsChangeNoByName(const char* project, int table, const char* statusName,
                                    unsigned int* number);
ZQ_API _OdtContents* EngSearchContents(_OdtContents* directory, const char* tag, int count);

// ---- initial values -----------------------------------------------------
// Entry arrays are sized from the matching count (32 bytes per entry).
ZQ_API int IEdalInstItemInit(unsigned short number, int* count, IEdalItemInit* entries);
ZQ_API int IEdalInstItemInitCount(unsigned short number, int* count);
ZQ_API int IEdalInstItemInitSHSL(unsigned short number, IEdalItemInitSHSL* scales, int* count,
                                 IEdalItemInit* entries);
ZQ_API int IEdalInstItemInitSHSLSave(unsigned short number, IEdalItemInitSHSL* scales, int* count,
                                     IEdalItemInit* entries);
ZQ_API int IEdalInstItemInitSHSLf32sr(unsigned short number, IEdalItemInitSHSL* scales, int* count,
                                      IEdalItemInit* entries);
ZQ_API int IEdalInstItemInitSHSLCount(unsigned short number, int* count);
ZQ_API int IEdalInstItemInitSHSLSaveCount(unsigned short number, int* count);
ZQ_API int IEdalInstItemInitSHSLf32srCount(unsigned short number, int* count);

// ---- extensions of this library ------------------------------------------

// The index-th entry (from 0, in list order) of the open station's instance
// list: 0 with its number and its name (9 bytes, as IEdalInstGetInstName
// gives it); -1 past the end, for a negative index or without a station.
ZQ_API int ZqInstListEntry(int index, unsigned short* number, char* name);

}  // extern "C"
