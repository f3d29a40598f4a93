// libzqekteda: the station instance database, the system object and the
// reader of other stations' instances.
//
// InstPointTbl and CateListMng are byte records (little-endian, 32-bit
// "pointers" stored as byte offsets from the start of the record that holds
// them); the library's common/records.h is the one place that reads them.
#pragma once
#include <zqplatform/cstring.h>
#include <zqplatform/export.h>
#include <cstddef>
#include <cstdint>

// The instance record as handed out by InstInf: its fixed head; the record's
// arrays follow within the record's own size.
struct InstPointTbl {
    unsigned char head[144];
};

// The instance list allocated by InstList with __ZQEEngMalloc: the head, then
// the 16-byte instance-name entries within the same block.
struct CateListMng {
    unsigned char head[28];
};

// One check-method entry: code at 0, kind at 4. (0xFFFF, 8) ends a list.
struct FcDbWriteChkInfo {
    int16_t code;
    uint8_t reserved1[2];
    uint8_t kind;
    uint8_t reserved2[3];
};
static_assert(sizeof(FcDbWriteChkInfo) == 8, "FcDbWriteChkInfo layout");

// Station configuration record (StnConfByName).
struct _OdtStnInf {
    char stationName[16];    // 0: NUL-padded
    uint16_t stationNo;      // 16
    uint16_t domainNo;       // 18
    uint8_t reserved1[92];   // 20
    int8_t subNo;            // 112: the sub-number a %GS/%SW label of this station carries
    uint8_t reserved2[143];  // 113
};
static_assert(sizeof(_OdtStnInf) == 256, "_OdtStnInf layout");

// Another station's instance (CZQEKTEdaOtherInst::GetInstInf).
struct _OdtInstData {
    char instName[8];      // 0: not necessarily terminated
    uint16_t instNo;       // 8
    uint8_t reserved[38];  // 10
};
static_assert(sizeof(_OdtInstData) == 48, "_OdtInstData layout");

// Another station's data item (CZQEKTEdaOtherInst::GetInstItemInf).
struct _ItemData {
    char itemName[8];         // 0
    uint16_t dim1;            // 8: 0 = none
    uint16_t dim2;            // 10: 0 = none
    uint8_t dataType;         // 12
    uint8_t reserved1[3];     // 13
    uint8_t checkMethods[4];  // 16: ended by 0 when fewer
    uint8_t reserved2[28];    // 20
};
static_assert(sizeof(_ItemData) == 48, "_ItemData layout");

class ZQ_API CZQEKTEdaInst {
public:
    CZQEKTEdaInst();
    ~CZQEKTEdaInst();
    CZQEKTEdaInst(const CZQEKTEdaInst&) = delete;
    CZQEKTEdaInst& operator=(const CZQEKTEdaInst&) = delete;

    // Loads the station: from image when it is not null, else from the
    // station's instance file in the project. 0, 0x20000101 on memory
    // shortage, another nonzero code on failure (docs/station-image.md).
    unsigned int ReadFileWithImage(const char* project, const char* station, void* image);
    unsigned int ReadFileWithImageEqlz(const char* project, const char* station, void* image);
    // 0 and the instance's record (owned by this object), nonzero if none.
    unsigned int InstInf(const char* name, InstPointTbl** record);
    // 0 and a new instance list, owned by the caller (__ZQEEngFree).
    unsigned int InstList(CateListMng** list);
    unsigned int CheckMethod(int blockCode, int methodCode, FcDbWriteChkInfo* info);

private:
    struct Impl;
    Impl* m_impl;
};

// The system object. Its data members are eight 32-bit words and three
// strings, in that order (copied member by member).
class ZQ_API CZQEKTEdaSysObj {
public:
    CZQEKTEdaSysObj();
    ~CZQEKTEdaSysObj();
    CZQEKTEdaSysObj(const CZQEKTEdaSysObj& other);
    CZQEKTEdaSysObj& operator=(const CZQEKTEdaSysObj& other);

    unsigned int Init(const char* project);
    unsigned int InitEqlz(const char* project);
    unsigned int FcsStatusNoByName(const char* station, int group, const char* statusName,
                                   unsigned int* bit);
    unsigned int FcsStatusNoByName2(const char* station, int group, const char* statusName,
                                    unsigned int* bit);
    unsigned int StnConfByName(const char* station, _OdtStnInf* info);

    uint32_t m_word[8];     // m_word[0]: handle of the loaded tables, 0 when none
    CString m_ProjectName;  // the project-name member, assigned before Init
    CString m_StationName;
    CString m_ProjectDir;
};

// Reader of other stations' instances. Its single data member is a 32-bit
// word, nonzero once an instance file has been loaded.
class ZQ_API CZQEKTEdaOtherInst {
public:
    CZQEKTEdaOtherInst();
    ~CZQEKTEdaOtherInst();
    CZQEKTEdaOtherInst& operator=(const CZQEKTEdaOtherInst& other);

    // By number: the record and the block-type text (32 bytes).
    unsigned int GetInstInf(unsigned short instNo, _OdtInstData* data, char* blockType);
    // By name in the named station.
    unsigned int GetInstInf(const char* instName, const char* station, _OdtInstData* data);
    unsigned int GetInstItemInf(unsigned short instNo, const char* itemName, _ItemData* data);
    unsigned int GetCheckMethodTable(const char* blockType, int methodCode, FcDbWriteChkInfo* info);

private:
    bool IsInstFileLoaed();
    uint32_t m_hLoaded;
};

namespace zqekteda {

// The size hint of a memory image: declares that the image at `image` has
// `size` readable bytes, so that ReadFileWithImage, handed exactly that
// pointer, refuses an image whose header claims more. A caller that read an
// image from a file declares its length before the open and clears it (null)
// after. Images without a declared size are trusted to hold what their
// header claims.
ZQ_API void setImageBufferSize(const void* image, size_t size);

}  // namespace zqekteda
