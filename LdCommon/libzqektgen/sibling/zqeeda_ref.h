// libzqeeda: the reference tables of a station and of the project, tag
// definitions and the station database.
#pragma once
#include <zqplatform/CString.h>
#include <zqplatform/export.h>
#include <cstdint>

// A connection between two ends, each named by tag, label and item.
struct _ZQEConnectTbl {
    CString connectKey;         // set by ConnectTblInit
    CString srcTag;
    CString srcLabel;
    CString srcItem;
    CString dstTag;
    CString dstLabel;
    CString dstItem;
    int32_t unpaired;           // 1 while the opposite direction is not registered
    uint32_t reserved;
};

// An element of the station's element table. Only tagName, label, refFlag,
// pioKind and acm are the library's; the other members are the table's own.
struct _ZQEElemTbl {
    CString elemKey;            // 0
    CString elemName;           // 4
    CString tagName;            // 8
    CString tagComment;         // 12
    uint32_t elemKind;          // 16
    CString label;              // 20
    CString unit;               // 24
    uint32_t word28;
    uint32_t word32;
    CString str36;
    uint32_t word40;
    CString str44;
    uint32_t word48;
    uint32_t word52;
    int32_t refFlag;            // 56: 1 once a connection refers to the element
    uint32_t word60;
    CString str64;
    CString str68;
    CString str72;
    CString str76;
    uint32_t word80[7];
    int32_t pioKind;            // 108: module kind of a process I/O element (160: decoded from acm)
    int32_t acm;                // 112
    uint32_t word116[3];
    CString str128;
    uint32_t word132[2];
};

struct _ZQEEngDefTbl {
    CString defType;            // 0
    CString defName;            // 4
    CString defText;            // 8
    uint32_t word12;
    uint32_t word16;
    CString str20;
};

struct _ZQEEngRefTbl {
    CString fromType;           // 0
    CString fromName;           // 4
    CString fromItem;           // 8
    CString toType;             // 12
    CString toName;             // 16
    CString toItem;             // 20
    uint32_t word24;
    uint32_t word28;
    CString str32;
};

// A tag's definition (EidSearchDefInfo); 368 bytes, read only by the library.
struct _TAGDEFINFO {
    char tagName[17];           // 0
    uint8_t reserved1[116];     // 17
    char text133[125];          // 133: copied by the connection analysis
    char instName[13];          // 258: the tag's instance
    char text271[9];            // 271: copied by the connection analysis
    uint16_t word280;           // 280: must be 0 for a connection
    uint16_t instNo;            // 282: 0 = tag not usable
    int32_t blockNo;            // 284
    int32_t elemNo;             // 288: used instead of blockNo for process I/O and communication
    uint8_t reserved2[76];      // 292
};
static_assert(sizeof(_TAGDEFINFO) == 368, "_TAGDEFINFO layout");

// One station's reference database file (the first part of CZQEEdaRefFCS).
class ZQ_API CZQEEdaRDBFile {
public:
    CZQEEdaRDBFile();
    ~CZQEEdaRDBFile();
    CZQEEdaRDBFile& operator=(const CZQEEdaRDBFile& other);
protected:
    uint32_t m_hDb;             // handle of the open database, 0 when none
    uint32_t m_flags;
};

class ZQ_API CZQEEdaRefFCS : public CZQEEdaRDBFile {
public:
    CZQEEdaRefFCS();
    CZQEEdaRefFCS(const CZQEEdaRefFCS& other);
    CZQEEdaRefFCS& operator=(const CZQEEdaRefFCS& other);
    ~CZQEEdaRefFCS();

    unsigned int ElemTblOpen(int mode, int flags);
    unsigned int ElemTblSearch(const char* key, _ZQEElemTbl* out);
    unsigned int ElemTblEdit(const char* key, _ZQEElemTbl* record);
    unsigned int ConnectTblOpen(int mode, int flags);
    void ConnectTblInit(_ZQEConnectTbl* record);
    unsigned int ConnectTblSearch(const char* srcTag, const char* srcLabel, const char* srcItem,
                                  const char* dstTag, const char* dstLabel, const char* dstItem,
                                  _ZQEConnectTbl* out);
    unsigned int ConnectTblEdit(const char* srcTag, const char* srcLabel, const char* srcItem,
                                const char* dstTag, const char* dstLabel, const char* dstItem,
                                _ZQEConnectTbl* record);
    unsigned int ConnectTblAdd(_ZQEConnectTbl* record);

    CString m_StationName;
    uint32_t m_word[4];
};

class ZQ_API CZQEEdaRefEng {
public:
    CZQEEdaRefEng();
    ~CZQEEdaRefEng();
    CZQEEdaRefEng& operator=(const CZQEEdaRefEng& other);

    void EngDefTblInit(_ZQEEngDefTbl* record);
    unsigned int EngDefTblOpen(int mode, int flags);
    unsigned int EngDefTblDel(const char* defType, const char* defName);
    unsigned int EngDefTblAdd(_ZQEEngDefTbl* record);
    void EngRefTblInit(_ZQEEngRefTbl* record);
    unsigned int EngRefTblOpen(int mode, int flags);
    unsigned int EngRefTblAdd(_ZQEEngRefTbl* record);

protected:
    uint32_t m_hDb;
    uint32_t m_flags;
};

// 0 and the tag's definition; nonzero when the tag is not defined.
extern "C++" ZQ_API unsigned int EidSearchDefInfo(CZQEEdaRefFCS* ref, const char* tagName,
                                                  _TAGDEFINFO* info);

// The station constant table: at least 640 bytes; the signed 16-bit word at
// offset 480 is the %WW/%WB word limit.
struct FcStnCnstTbl {
    uint8_t bytes[640];
};

class ZQ_API CZQEEdaFcsDatabase {
public:
    CZQEEdaFcsDatabase();
    ~CZQEEdaFcsDatabase();
    unsigned int Open(const char* project, const char* station, int mode);
    unsigned int GetStnConstTable(FcStnCnstTbl** table);
private:
    FcStnCnstTbl* m_table;
};

class ZQ_API CZQEEdaTFDATA {
public:
    CZQEEdaTFDATA();
    ~CZQEEdaTFDATA();
    unsigned int CommitAll();
    unsigned int CommitAllFiles();
};
