// libzqeeda: the reference tables of a station and of the project, tag
// definitions and the station database.
#pragma once
#include <zqplatform/cstring.h>
#include <zqplatform/export.h>
#include <cstddef>
#include <cstdint>
#include <vector>

// Results of the reference store besides 0 and the shared codes of zqcodes.h
// (0x20000101 memory, 0x2000010A missing argument, 0x20000116 no such entry).
// docs/store-schema.md says when each is given.
#define ZQE_ERR_REF_NOT_ATTACHED 0x20000401u  // the object names no database (Attach first)
#define ZQE_ERR_REF_NO_DATABASE 0x20000402u   // the database file does not exist
#define ZQE_ERR_REF_CORRUPT 0x20000403u       // the file is damaged or not a database at all
#define ZQE_ERR_REF_FOREIGN 0x20000404u    // a database, but not a reference store of this version
#define ZQE_ERR_REF_FULL 0x20000405u       // the disk or the database is full
#define ZQE_ERR_REF_LOCKED 0x20000406u     // another connection holds the database
#define ZQE_ERR_REF_IO 0x20000407u         // the file cannot be opened, read or written
#define ZQE_ERR_REF_READONLY 0x20000408u   // the database may not be written
#define ZQE_ERR_REF_DUPLICATE 0x20000409u  // an entry with the same unique key exists
#define ZQE_ERR_REF_STORE 0x2000040Au      // any other failure of the store
#define ZQE_ERR_STNCONST_FORMAT 0x2000040Bu  // the station constant file is not of its format
#define ZQE_ERR_FCSDB_NOT_OPEN 0x2000040Cu   // GetStnConstTable before a successful Open
#define ZQE_ERR_REF_NO_SCOPE 0x2000040Du     // Commit or Rollback without an open scope
#define ZQE_ERR_REF_SCOPE_LOST 0x2000040Eu   // the store undid the open scope after a failure

// A connection between two ends, each named by tag, label and item.
struct _ZQEConnectTbl {
    CString connectKey;  // set by ConnectTblInit
    CString srcTag;
    CString srcLabel;
    CString srcItem;
    CString dstTag;
    CString dstLabel;
    CString dstItem;
    int32_t unpaired;  // 1 while the opposite direction is not registered
    uint32_t reserved;
};

// An element of the station's element table. Only tagName, label, refFlag,
// pioKind and acm are the library's; the other members are the table's own.
struct _ZQEElemTbl {
    CString elemKey;     // 0
    CString elemName;    // 4
    CString tagName;     // 8
    CString tagComment;  // 12
    uint32_t elemKind;   // 16
    CString label;       // 20
    CString unit;        // 24
    uint32_t word28;
    uint32_t word32;
    CString str36;
    uint32_t word40;
    CString str44;
    uint32_t word48;
    uint32_t word52;
    int32_t refFlag;  // 56: 1 once a connection refers to the element
    uint32_t word60;
    CString str64;
    CString str68;
    CString str72;
    CString str76;
    uint32_t word80[7];
    int32_t pioKind;  // 108: module kind of a process I/O element (160: decoded from acm)
    int32_t acm;      // 112
    uint32_t word116[3];
    CString str128;
    uint32_t word132[2];
};

struct _ZQEEngDefTbl {
    CString defType;  // 0
    CString defName;  // 4
    CString defText;  // 8
    uint32_t word12;
    uint32_t word16;
    CString str20;
};

struct _ZQEEngRefTbl {
    CString fromType;  // 0
    CString fromName;  // 4
    CString fromItem;  // 8
    CString toType;    // 12
    CString toName;    // 16
    CString toItem;    // 20
    uint32_t word24;
    uint32_t word28;
    CString str32;
};

// A tag's definition (EidSearchDefInfo); 368 bytes, read only by the library.
// Bytes without a name are 0; texts are NUL-terminated within their fields.
struct _TAGDEFINFO {
    char tagName[17];        // 0
    uint8_t reserved1[116];  // 17
    char text133[125];       // 133: copied by the connection analysis
    char instName[13];       // 258: the tag's instance
    char text271[9];         // 271: copied by the connection analysis
    uint16_t word280;        // 280: must be 0 for a connection
    uint16_t instNo;         // 282: 0 = tag not usable
    int32_t blockNo;         // 284
    int32_t elemNo;          // 288: used instead of blockNo for process I/O and communication
    uint8_t reserved2[76];   // 292
};
static_assert(sizeof(_TAGDEFINFO) == 368, "_TAGDEFINFO layout");
static_assert(offsetof(_TAGDEFINFO, text133) == 133 && offsetof(_TAGDEFINFO, instName) == 258 &&
                  offsetof(_TAGDEFINFO, text271) == 271 && offsetof(_TAGDEFINFO, word280) == 280 &&
                  offsetof(_TAGDEFINFO, instNo) == 282 && offsetof(_TAGDEFINFO, blockNo) == 284 &&
                  offsetof(_TAGDEFINFO, elemNo) == 288,
              "_TAGDEFINFO field offsets");

class CZQEEdaRefFCS;
extern "C++" ZQ_API unsigned int EidSearchDefInfo(CZQEEdaRefFCS* ref, const char* tagName,
                                                  _TAGDEFINFO* info);

// One reference database file (the first part of CZQEEdaRefFCS). Both words
// are ids into libzqeeda's registry, never pointers: copies of the object
// share them, and an operation on a copy whose connection was closed by the
// original opens the file again.
class ZQ_API CZQEEdaRDBFile {
public:
    CZQEEdaRDBFile();
    ~CZQEEdaRDBFile();  // closes the connection, if any
    CZQEEdaRDBFile& operator=(const CZQEEdaRDBFile& other);

protected:
    friend unsigned int EidSearchDefInfo(CZQEEdaRefFCS*, const char*, _TAGDEFINFO*);
    uint32_t m_hDb;    // the open connection, 0 when none
    uint32_t m_flags;  // the bound database file, 0 when not attached
};

// The reference tables of one control station: element table, connect
// table and tag definitions, in the station's "FCREFRDB" database.
//
// A host binds the object once, then calls the operations; every operation
// opens the database on first use and runs as one transaction:
//     CZQEEdaRefFCS ref;
//     if (ref.Attach("PJT1", "FCS0101") == 0) ref.ElemTblSearch("FIC100", &elem);
class ZQ_API CZQEEdaRefFCS : public CZQEEdaRDBFile {
public:
    CZQEEdaRefFCS();
    CZQEEdaRefFCS(const CZQEEdaRefFCS& other);
    CZQEEdaRefFCS& operator=(const CZQEEdaRefFCS& other);
    ~CZQEEdaRefFCS();

    // Binds the object to the station's database (path key "FCREFRDB"): 0, or
    // the path service's code. Nothing is opened yet.
    unsigned int Attach(const char* project, const char* station);
    // Binds the object to a database file named directly (tools, tests).
    unsigned int AttachFile(const char* path, const char* station);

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
    // Every connection of the table, in the order they were added, read on
    // this object's connection (so inside its open scope it sees the scope's
    // changes). For tools; out is replaced. 0, or the store's code.
    unsigned int ConnectTblList(std::vector<_ZQEConnectTbl>* out);
    // For tools that undo registrations (not part of the library's
    // contract): the connection added last (0x20000116 for an empty table);
    // how many connections have the six ends; and the removal of the one of
    // them added last (0x20000116 when there is none).
    unsigned int ConnectTblLast(_ZQEConnectTbl* out);
    unsigned int ConnectTblCount(const char* srcTag, const char* srcLabel, const char* srcItem,
                                 const char* dstTag, const char* dstLabel, const char* dstItem,
                                 int* count);
    unsigned int ConnectTblDelete(const char* srcTag, const char* srcLabel, const char* srcItem,
                                  const char* dstTag, const char* dstLabel, const char* dstItem);

    // A scope for bulk work: between Begin and Commit the operations of this
    // object (and of its copies, which share its connection) join one
    // transaction, which Rollback undoes; until Commit no other connection
    // sees them, and a crash loses the scope as a whole. A Begin inside an
    // open scope opens a nested one, which Commit joins to the scope around
    // it and Rollback undoes alone. Without a scope every operation is its
    // own transaction. docs/store-schema.md has the whole contract.
    unsigned int Begin();
    unsigned int Commit();
    unsigned int Rollback();

    CString m_StationName;  // set by Attach; ConnectTblInit puts it in connectKey
    uint32_t m_word[4];     // reserved, 0
};

// A scope on a CZQEEdaRefFCS that rolls back unless it was committed, so
// that every way out of a block of table operations closes it.
class CZQEEdaRefScope {
public:
    explicit CZQEEdaRefScope(CZQEEdaRefFCS& ref)
        : m_ref(ref), m_begun(ref.Begin()), m_open(m_begun == 0) {}
    ~CZQEEdaRefScope() {
        if (m_open) m_ref.Rollback();
    }
    CZQEEdaRefScope(const CZQEEdaRefScope&) = delete;
    CZQEEdaRefScope& operator=(const CZQEEdaRefScope&) = delete;

    // Begin's result: 0 when the scope is open.
    unsigned int BeginResult() const { return m_begun; }
    unsigned int Commit() { return close(true); }
    unsigned int Rollback() { return close(false); }

private:
    unsigned int close(bool commit) {
        if (!m_open) return m_begun ? m_begun : ZQE_ERR_REF_NO_SCOPE;
        m_open = false;
        return commit ? m_ref.Commit() : m_ref.Rollback();
    }
    CZQEEdaRefFCS& m_ref;
    unsigned int m_begun;
    bool m_open;
};

// The project's engineering definition and reference tables, in the
// "SYENGREFRDB" database; bound and used like CZQEEdaRefFCS.
class ZQ_API CZQEEdaRefEng {
public:
    CZQEEdaRefEng();
    ~CZQEEdaRefEng();  // closes the connection, if any
    CZQEEdaRefEng& operator=(const CZQEEdaRefEng& other);

    unsigned int Attach(const char* project);
    unsigned int AttachFile(const char* path);

    void EngDefTblInit(_ZQEEngDefTbl* record);
    unsigned int EngDefTblOpen(int mode, int flags);
    unsigned int EngDefTblDel(const char* defType, const char* defName);
    unsigned int EngDefTblAdd(_ZQEEngDefTbl* record);
    void EngRefTblInit(_ZQEEngRefTbl* record);
    unsigned int EngRefTblOpen(int mode, int flags);
    unsigned int EngRefTblAdd(_ZQEEngRefTbl* record);

protected:
    uint32_t m_hDb;  // as in CZQEEdaRDBFile
    uint32_t m_flags;
};

// 0 and the tag's definition (info zero-filled first); 0x20000116 when the
// tag is not defined; another nonzero code when the store fails.
extern "C++" ZQ_API unsigned int EidSearchDefInfo(CZQEEdaRefFCS* ref, const char* tagName,
                                                  _TAGDEFINFO* info);

// The station constant table: at least 640 bytes (the first 640 are what
// the table record holds); the signed 16-bit little-endian word at offset
// 480 is the %WW/%WB word limit. Its layout, with the word limit's writer
// and reader, lives here alone.
namespace zqeeda {
constexpr size_t kStnConstMinSize = 640;
constexpr size_t kStnConstWordLimitOffset = 480;
inline int16_t stnConstWordLimit(const uint8_t* table) {
    return static_cast<int16_t>(table[kStnConstWordLimitOffset] |
                                table[kStnConstWordLimitOffset + 1] << 8);
}
inline void putStnConstWordLimit(uint8_t* table, int16_t limit) {
    table[kStnConstWordLimitOffset] = static_cast<uint8_t>(limit & 0xFF);
    table[kStnConstWordLimitOffset + 1] =
        static_cast<uint8_t>((static_cast<uint16_t>(limit) >> 8) & 0xFF);
}
}  // namespace zqeeda

struct FcStnCnstTbl {
    uint8_t bytes[zqeeda::kStnConstMinSize];
};

// The station database: reads the station constant file ("FCSTNCONST") at
// Open; the table stays owned by the object.
class ZQ_API CZQEEdaFcsDatabase {
public:
    CZQEEdaFcsDatabase();
    ~CZQEEdaFcsDatabase();
    CZQEEdaFcsDatabase(const CZQEEdaFcsDatabase&) = delete;
    CZQEEdaFcsDatabase& operator=(const CZQEEdaFcsDatabase&) = delete;
    unsigned int Open(const char* project, const char* station, int mode);
    unsigned int GetStnConstTable(FcStnCnstTbl** table);

private:
    FcStnCnstTbl* m_table;
};

// CommitAll makes every change of the open reference databases durable in
// their main files (a checkpoint of each); 0 or the first failure.
class ZQ_API CZQEEdaTFDATA {
public:
    CZQEEdaTFDATA();
    ~CZQEEdaTFDATA();
    unsigned int CommitAll();
    unsigned int CommitAllFiles();
};
