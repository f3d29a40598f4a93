// Record <-> row. Integers are stored as SQLite integers; the element
// table's word arrays (80, 116, 132) as one 48-byte little-endian blob.
#include "rows.h"
#include "sqlstore.h"

#include <algorithm>
#include <cstring>

namespace zqeeda::store {

namespace {

// The element record's fields in record order: a string member or a word.
struct ElemField {
    const char* column;
    // Exactly one of text, word and sword is set in each entry. bindElem and readElem test them in
    // that order and take sword as the remaining case, so an entry with all three null would
    // dereference a null member pointer.
    CString _ZQEElemTbl::*text;
    uint32_t _ZQEElemTbl::*word;
    int32_t _ZQEElemTbl::*sword;
};

// A new field needs one entry here and a column of the same name in kStationSchema; the statements
// and the loops of bindElem and readElem follow by themselves.
const ElemField kElemFields[] = {
    {"elem_key", &_ZQEElemTbl::elemKey, nullptr, nullptr},
    {"elem_name", &_ZQEElemTbl::elemName, nullptr, nullptr},
    {"tag_name", &_ZQEElemTbl::tagName, nullptr, nullptr},
    {"tag_comment", &_ZQEElemTbl::tagComment, nullptr, nullptr},
    {"elem_kind", nullptr, &_ZQEElemTbl::elemKind, nullptr},
    {"label", &_ZQEElemTbl::label, nullptr, nullptr},
    {"unit", &_ZQEElemTbl::unit, nullptr, nullptr},
    {"word28", nullptr, &_ZQEElemTbl::word28, nullptr},
    {"word32", nullptr, &_ZQEElemTbl::word32, nullptr},
    {"str36", &_ZQEElemTbl::str36, nullptr, nullptr},
    {"word40", nullptr, &_ZQEElemTbl::word40, nullptr},
    {"str44", &_ZQEElemTbl::str44, nullptr, nullptr},
    {"word48", nullptr, &_ZQEElemTbl::word48, nullptr},
    {"word52", nullptr, &_ZQEElemTbl::word52, nullptr},
    {"ref_flag", nullptr, nullptr, &_ZQEElemTbl::refFlag},
    {"word60", nullptr, &_ZQEElemTbl::word60, nullptr},
    {"str64", &_ZQEElemTbl::str64, nullptr, nullptr},
    {"str68", &_ZQEElemTbl::str68, nullptr, nullptr},
    {"str72", &_ZQEElemTbl::str72, nullptr, nullptr},
    {"str76", &_ZQEElemTbl::str76, nullptr, nullptr},
    {"pio_kind", nullptr, nullptr, &_ZQEElemTbl::pioKind},
    {"acm", nullptr, nullptr, &_ZQEElemTbl::acm},
    {"str128", &_ZQEElemTbl::str128, nullptr, nullptr},
};
constexpr int kElemFieldCount = sizeof kElemFields / sizeof kElemFields[0];
// Seven, three and two words of four bytes: 28 + 12 + 8 = 48.
constexpr int kWordBlobSize = 48;  // word80[7], word116[3], word132[2]

// The separator must stay a comma and one space: assignments splits the list on exactly that to
// build UPDATE statements.
std::string joinColumns(std::initializer_list<const char*> names) {
    std::string s;
    for (const char* n : names) {
        if (!s.empty()) s += ", ";
        s += n;
    }
    return s;
}

void putWords(uint8_t* out, const uint32_t* words, int count) {
    std::memcpy(out, words, sizeof(uint32_t) * count);  // little-endian host
}

}  // namespace

// Built on the first call and kept, so the reference stays valid for later callers. The blob
// column goes last because bindElem and readElem handle it after their loop, at the position the
// loop leaves behind.
const std::string& elemColumns() {
    static const std::string cols = [] {
        std::string s;
        for (const ElemField& f : kElemFields) s += std::string(f.column) + ", ";
        return s + "words";
    }();
    return cols;
}
int elemColumnCount() { return kElemFieldCount + 1; }

// bindCnct and readCnct address these columns by fixed offsets 0 to 8, so a change of order here
// has to be made in both, and cnctColumnCount has to follow the length.
const std::string& cnctColumns() {
    static const std::string cols =
        joinColumns({"connect_key", "src_tag", "src_label", "src_item", "dst_tag", "dst_label",
                     "dst_item", "unpaired", "reserved"});
    return cols;
}
int cnctColumnCount() { return 9; }

// readTag reads these eight by index, and the kTagInsert statement has its parameter count written
// out as a number.
const std::string& tagColumns() {
    static const std::string cols = joinColumns({"tag_name", "text133", "inst_name", "text271",
                                                 "word280", "inst_no", "block_no", "elem_no"});
    return cols;
}

// Six names, in the order bindEngDef binds them; the insert's parameter count is a literal 6 in
// statementSql.
const std::string& engDefColumns() {
    static const std::string cols =
        joinColumns({"def_type", "def_name", "def_text", "word12", "word16", "str20"});
    return cols;
}

const std::string& engRefColumns() {
    static const std::string cols =
        joinColumns({"from_type", "from_name", "from_item", "to_type", "to_name", "to_item",
                     "word24", "word28", "str32"});
    return cols;
}

// Uses 24 parameters, 23 fields and the blob. With first 2, as in ElemTblEdit where ?1 is the key,
// they are ?2 to ?25. Text is bound by pointer, so r must stay alive and unchanged until the
// statement has been stepped.
void bindElem(sqlite3_stmt* s, int first, const _ZQEElemTbl& r) {
    int i = first;
    for (const ElemField& f : kElemFields) {
        // Words go in as 64-bit values so that 0xFFFFFFFF is stored as 4294967295 and not as -1;
        // the signed members keep their sign.
        if (f.text)
            bindText(s, i++, r.*f.text);
        else if (f.word)
            sqlite3_bind_int64(s, i++, r.*f.word);
        else
            sqlite3_bind_int64(s, i++, r.*f.sword);
    }
    uint8_t blob[kWordBlobSize];
    putWords(blob, r.word80, 7);
    putWords(blob + 28, r.word116, 3);
    putWords(blob + 40, r.word132, 2);
    // SQLite has to take its own copy, since blob is gone when this function returns and the step
    // comes later.
    sqlite3_bind_blob(s, i, blob, sizeof blob, SQLITE_TRANSIENT);
}

void readElem(sqlite3_stmt* s, _ZQEElemTbl* r) {
    int i = 0;
    for (const ElemField& f : kElemFields) {
        if (f.text)
            r->*f.text = columnText(s, i++);
        else if (f.word)
            r->*f.word = static_cast<uint32_t>(sqlite3_column_int64(s, i++));
        else
            r->*f.sword = static_cast<int32_t>(sqlite3_column_int64(s, i++));
    }
    // Zeroed first so that a stored blob shorter than 48 bytes leaves the missing words 0; a
    // longer one is cut at 48. With 30 bytes stored, word80 is complete and word116[0] gets its
    // low two bytes.
    uint8_t blob[kWordBlobSize] = {};
    const void* data = sqlite3_column_blob(s, i);
    int size = sqlite3_column_bytes(s, i);
    if (data && size > 0) std::memcpy(blob, data, std::min(size, kWordBlobSize));
    std::memcpy(r->word80, blob, 28);
    std::memcpy(r->word116, blob + 28, 12);
    std::memcpy(r->word132, blob + 40, 8);
}

void bindCnct(sqlite3_stmt* s, int first, const _ZQEConnectTbl& r) {
    bindText(s, first, r.connectKey);
    bindText(s, first + 1, r.srcTag);
    bindText(s, first + 2, r.srcLabel);
    bindText(s, first + 3, r.srcItem);
    bindText(s, first + 4, r.dstTag);
    bindText(s, first + 5, r.dstLabel);
    bindText(s, first + 6, r.dstItem);
    sqlite3_bind_int(s, first + 7, r.unpaired);
    sqlite3_bind_int64(s, first + 8, r.reserved);
}

void readCnct(sqlite3_stmt* s, _ZQEConnectTbl* r) {
    r->connectKey = columnText(s, 0);
    r->srcTag = columnText(s, 1);
    r->srcLabel = columnText(s, 2);
    r->srcItem = columnText(s, 3);
    r->dstTag = columnText(s, 4);
    r->dstLabel = columnText(s, 5);
    r->dstItem = columnText(s, 6);
    r->unpaired = sqlite3_column_int(s, 7);
    r->reserved = static_cast<uint32_t>(sqlite3_column_int64(s, 8));
}

void bindEngDef(sqlite3_stmt* s, int first, const _ZQEEngDefTbl& r) {
    bindText(s, first, r.defType);
    bindText(s, first + 1, r.defName);
    bindText(s, first + 2, r.defText);
    sqlite3_bind_int64(s, first + 3, r.word12);
    sqlite3_bind_int64(s, first + 4, r.word16);
    bindText(s, first + 5, r.str20);
}

void bindEngRef(sqlite3_stmt* s, int first, const _ZQEEngRefTbl& r) {
    bindText(s, first, r.fromType);
    bindText(s, first + 1, r.fromName);
    bindText(s, first + 2, r.fromItem);
    bindText(s, first + 3, r.toType);
    bindText(s, first + 4, r.toName);
    bindText(s, first + 5, r.toItem);
    sqlite3_bind_int64(s, first + 6, r.word24);
    sqlite3_bind_int64(s, first + 7, r.word28);
    bindText(s, first + 8, r.str32);
}

namespace {
// Copies a column's text into a fixed field, cut to leave room for the NUL.
void copyField(sqlite3_stmt* s, int col, char* field, size_t size) {
    const unsigned char* text = sqlite3_column_text(s, col);
    // A NULL column leaves the field as it was, which is why readTag expects a zeroed record.
    if (!text) return;
    // For a 4-byte field and the text "ABCDE", n is min(5, 3) = 3, leaving "ABC" and the NUL.
    size_t n = std::min(static_cast<size_t>(sqlite3_column_bytes(s, col)), size - 1);
    std::memcpy(field, text, n);
    field[n] = '\0';
}
}  // namespace

void readTag(sqlite3_stmt* s, _TAGDEFINFO* info) {
    copyField(s, 0, info->tagName, sizeof info->tagName);
    copyField(s, 1, info->text133, sizeof info->text133);
    copyField(s, 2, info->instName, sizeof info->instName);
    copyField(s, 3, info->text271, sizeof info->text271);
    info->word280 = static_cast<uint16_t>(sqlite3_column_int(s, 4));
    info->instNo = static_cast<uint16_t>(sqlite3_column_int(s, 5));
    info->blockNo = static_cast<int32_t>(sqlite3_column_int64(s, 6));
    info->elemNo = static_cast<int32_t>(sqlite3_column_int64(s, 7));
}

}  // namespace zqeeda::store
