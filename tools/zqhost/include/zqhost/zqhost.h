/* libzqhost: the C face of the library's C++ services, for hosts that reach
 * the libraries through a C ABI only (scripting languages): where projects
 * live, a station's reference tables as an opaque handle for the connection
 * entry points, their transaction scope, the connect and element tables'
 * records, value decoding and result meanings, and the path getters by
 * name.
 *
 * Texts are NUL-terminated; a text result is copied into the caller's
 * buffer, cut to fit, and its full length returned. */
#ifndef ZQHOST_H
#define ZQHOST_H

#include <zqplatform/export.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Makes the library step through texts by the code page of project texts
 * (UTF-8, the code page build writes them in), whatever the process
 * locale; that code page's number (65001), or 0 when it cannot be chosen.
 * A host hands the library its texts in that code page. */
ZQ_API unsigned int ZqHostUseProjectCodePage(void);

/* Where projects live (null: back to the default). */
ZQ_API void ZqHostSetProjectsRoot(const char* root);
/* The projects root in use; the length of its text. */
ZQ_API int ZqHostProjectsRoot(char* out, int outLen);

/* The path of a project data file by its key ("FCINSTIMG": a station's
 * instance image) for a station; the length of its text, 0 when the key is
 * unknown or a name is refused. */
ZQ_API int ZqHostProjectFile(const char* project, const char* station, const char* key, char* out,
                             int outSize);

/* A station's reference tables (a CZQEEdaRefFCS): the handle to pass as the
 * refFcs argument of IEdalInstGetCnct and its siblings. Null, with *rc the
 * store's code, when the project or station has none. */
ZQ_API void* ZqHostRefOpen(const char* project, const char* station, unsigned int* rc);
ZQ_API void ZqHostRefClose(void* ref);
/* The store's transaction scope on the handle: 0 or the store's code. The
 * outermost Begin waits while another writer holds the store, at most
 * ZQ_WRITER_WAIT seconds (a minute when unset); 0x20000406 when it still
 * does. */
ZQ_API unsigned int ZqHostRefBegin(void* ref);
ZQ_API unsigned int ZqHostRefCommit(void* ref);
ZQ_API unsigned int ZqHostRefRollback(void* ref);

/* One connection request on the open station, as the zqektgen program
 * sends it: the own block by its instance name (its block number from the
 * tag of the same name), an empty or null own, ownItem or target for none,
 * dir null for no direction. kindOnly 1 stops at the kind
 * (IEdalInstGetCnctKind); 0 runs the whole analysis and the registration
 * (IEdalInstGetCnct) in a scope of its own, nested in the caller's, as the
 * program's connect runs a row: *registered (when not null) tells whether a
 * row was added, *already whether the table held the connection already
 * (then nothing is added). outAddr takes 24 bytes. The entry point's result;
 * 6 when own names no instance of the open station; 9 for a null argument
 * other than those. */
ZQ_API int ZqHostCnct(void* ref, const char* station, const char* type, const char* own,
                      const char* ownItem, const char* target, const char* dir, int reqKind,
                      int kindOnly, unsigned char* outAddr, int* outLen, int* outKind,
                      int* registered, int* already);
/* What a result of the connection entry points means, in a line. */
ZQ_API const char* ZqHostCnctMeaning(int result);

/* The counts of the open station's instance: data items, S-items and
 * terminals (so that a caller can size the buffers of the list queries).
 * 0, or -1 when the instance is not found. */
ZQ_API int ZqHostInstCounts(const char* instance, int* dataItems, int* sItems, int* terminals);

/* Calls the path getter of that name ("GetFCSRefrencePath") with argc text
 * arguments in the project. 0 and the path in out; the getter's code; or
 * 0x2000010A when no getter of that name takes those arguments. *outLen
 * gets the path's full length. */
ZQ_API unsigned int ZqHostPath(const char* project, const char* getter, int argc,
                               const char* const* argv, char* out, int outSize, int* outLen);

/* A snapshot of the station's connect table, in registration order: null,
 * with *rc the store's code, when it cannot be read. A row's texts by field
 * (their full length; -1 for a row or field out of range), whether it awaits
 * its opposite direction (1, 0, or -1 out of range). Released with
 * ZqHostConnectTableFree. */
enum {
    ZQHOST_CONNECT_SRC_TAG = 0,
    ZQHOST_CONNECT_SRC_LABEL = 1,
    ZQHOST_CONNECT_SRC_ITEM = 2,
    ZQHOST_CONNECT_DST_TAG = 3,
    ZQHOST_CONNECT_DST_LABEL = 4,
    ZQHOST_CONNECT_DST_ITEM = 5
};
ZQ_API void* ZqHostConnectTableRead(void* ref, int* rows, unsigned int* rc);
ZQ_API int ZqHostConnectTableField(void* table, int row, int field, char* out, int outSize);
ZQ_API int ZqHostConnectTableUnpaired(void* table, int row);
ZQ_API void ZqHostConnectTableFree(void* table);

/* A process I/O element of the station's element table (IEdalGetPioInf):
 * 0 with its tag (cut to fit, *tagLen its full length), module kind and acm
 * value; the query's nonzero result when the element is not found. */
ZQ_API int ZqHostPio(void* ref, const char* label, char* tag, int tagSize, int* tagLen,
                     int* pioKind, unsigned int* acm);

/* How the bytes of a value of a data type code are read (little-endian). */
enum {
    ZQHOST_VALUE_TEXT = 0, /* NUL-terminated characters */
    ZQHOST_VALUE_INT16 = 1,
    ZQHOST_VALUE_INT32 = 2,
    ZQHOST_VALUE_UINT32 = 3,
    ZQHOST_VALUE_FLOAT = 4,
    ZQHOST_VALUE_DOUBLE = 5,
    ZQHOST_VALUE_NONE = 6 /* a type the library does not convert */
};
ZQ_API int ZqHostValueClass(int dataType);

/* What a status of a tuning-parameter entry (IEdalTpfxTbl) means. */
ZQ_API const char* ZqHostTuningMeaning(int status);
/* What a result of CpGfncCnctChk, and of CpVoxalGetType, means. */
ZQ_API const char* ZqHostGfncMeaning(int result);
ZQ_API const char* ZqHostVoxalTypeMeaning(int result);

#ifdef __cplusplus
}
#endif
#endif
