// The C entry points of libzqhost over a station's reference tables that
// hand out records with C++ strings: the connect table as a read snapshot,
// and a process I/O element's facts.
#include "zqhost/zqhost.h"

#include "entrypoints.h"
#include "seqmeaning.h"
#include "tuningmeaning.h"

#include <zqccommon/guard.h>
#include <zqccommon/zqcodes.h>
#include <zqeeda/zqeeda_ref.h>
#include <zqektgen/ref.h>

#include "common/datatype.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using zqtool::copyOut;
using zqtool::refOf;

// Owned by the caller through an opaque pointer, from ZqHostConnectTableRead until
// ZqHostConnectTableFree.
struct ConnectTable {
    std::vector<_ZQEConnectTbl> rows;
};

// Points into the row, so it is valid only while the table lives. Null means an unknown field
// number, which keeps that apart from a field that is empty.
const CString* fieldOf(const _ZQEConnectTbl& row, int field) {
    switch (field) {
    case ZQHOST_CONNECT_SRC_TAG:
        return &row.srcTag;
    case ZQHOST_CONNECT_SRC_LABEL:
        return &row.srcLabel;
    case ZQHOST_CONNECT_SRC_ITEM:
        return &row.srcItem;
    case ZQHOST_CONNECT_DST_TAG:
        return &row.dstTag;
    case ZQHOST_CONNECT_DST_LABEL:
        return &row.dstLabel;
    case ZQHOST_CONNECT_DST_ITEM:
        return &row.dstItem;
    default:
        return nullptr;
    }
}

// Null for a null table or a row out of range: with 3 rows, 0 to 2 are accepted and -1 and 3 are
// not. The sign is tested before the cast to an unsigned type.
const _ZQEConnectTbl* rowOf(void* table, int row) {
    auto* t = static_cast<ConnectTable*>(table);
    if (!t || row < 0 || static_cast<std::size_t>(row) >= t->rows.size()) return nullptr;
    return &t->rows[static_cast<std::size_t>(row)];
}

}  // namespace

extern "C" {

void* ZqHostConnectTableRead(void* ref, int* rows, unsigned int* rc) {
    ConnectTable* table = nullptr;
    // The code that stands when ref is null, since the block below is then skipped.
    unsigned int code = ZQE_ERR_NO_ARGUMENT;
    if (ref) {
        code = zqc::guarded(zqc::memoryOr(ZQE_ERR_REF_STORE), [&]() -> unsigned int {
            // Assigned to the outer variable, so that the table can still be deleted below when
            // the read does not succeed.
            table = new ConnectTable;
            return refOf(ref)->ConnectTblList(&table->rows);
        });
        // Rows from a read that failed are not handed out: the caller gets a null table, a count
        // of 0 and the code.
        if (code != 0) {
            delete table;
            table = nullptr;
        }
    }
    if (rows) *rows = table ? static_cast<int>(table->rows.size()) : 0;
    if (rc) *rc = code;
    return table;
}

int ZqHostConnectTableField(void* table, int row, int field, char* out, int outSize) {
    const _ZQEConnectTbl* r = rowOf(table, row);
    const CString* text = r ? fieldOf(*r, field) : nullptr;
    // A bad table, row or field gives -1, while an empty field takes the normal path, so the two
    // can be told apart.
    if (!text) {
        copyOut({}, out, outSize);
        return -1;
    }
    return copyOut(text->str(), out, outSize);
}

// Three answers: 1 unpaired, 0 paired, -1 when there is no such row.
int ZqHostConnectTableUnpaired(void* table, int row) {
    const _ZQEConnectTbl* r = rowOf(table, row);
    return r ? (r->unpaired ? 1 : 0) : -1;
}

// The cast back is needed for the destructor of the rows to run; a null table is harmless.
void ZqHostConnectTableFree(void* table) { delete static_cast<ConnectTable*>(table); }

int ZqHostPio(void* ref, const char* label, char* tag, int tagSize, int* tagLen, int* pioKind,
              unsigned int* acm) {
    // The outputs get their empty values before any check, so a caller that ignores the result
    // does not read stale data.
    if (tagLen) *tagLen = copyOut({}, tag, tagSize);
    if (pioKind) *pioKind = 0;
    if (acm) *acm = 0;
    if (!ref || !label) return -1;
    return zqc::guarded(-1, [&] {
        // A local copy, because the lookups are given a writable char pointer and label is const.
        std::string name(label);
        _ZQEElemTbl elem{};
        const int found = IEdalGetPioInf(refOf(ref), name.data(), &elem);
        // A failed lookup hands its own code to the caller, with the outputs still empty.
        if (found != 0) return found;
        unsigned int value = 0;
        // This value is optional: if its lookup fails, *acm stays 0 and the call still returns 0.
        // The lookup is made even when acm is null.
        if (IEdalGetPioInfACM(refOf(ref), name.data(), &value) == 0 && acm) *acm = value;
        if (pioKind) *pioKind = static_cast<int>(elem.pioKind);
        const int n = copyOut(elem.tagName.str(), tag, tagSize);
        if (tagLen) *tagLen = n;
        return 0;
    });
}

// Translates the internal enum to the C constants, so the two can be numbered independently. A
// class not listed here ends as ZQHOST_VALUE_NONE.
int ZqHostValueClass(int dataType) {
    using zqektgen::datatype::ValueClass;
    switch (zqektgen::datatype::valueClassOf(dataType)) {
    case ValueClass::Text:
        return ZQHOST_VALUE_TEXT;
    case ValueClass::Int16:
        return ZQHOST_VALUE_INT16;
    case ValueClass::Int32:
        return ZQHOST_VALUE_INT32;
    case ValueClass::UInt32:
        return ZQHOST_VALUE_UINT32;
    case ValueClass::Float:
        return ZQHOST_VALUE_FLOAT;
    case ValueClass::Double:
        return ZQHOST_VALUE_DOUBLE;
    case ValueClass::None:
        break;
    }
    return ZQHOST_VALUE_NONE;
}

// The text is a string literal, as in the two functions below, so the caller must not free it.
const char* ZqHostTuningMeaning(int status) { return zqtool::tuningStatusMeaning(status); }

const char* ZqHostGfncMeaning(int result) { return zqtool::gfncResultMeaning(result); }

const char* ZqHostVoxalTypeMeaning(int result) { return zqtool::voxalTypeResultMeaning(result); }

}  // extern "C"
