/* libzqhost: the C face of the library's C++ services, for hosts that reach
 * the libraries through a C ABI only (scripting languages): where projects
 * live, a station's reference tables as an opaque handle for the connection
 * entry points, their transaction scope, and the path getters by name.
 *
 * Texts are NUL-terminated; a text result is copied into the caller's
 * buffer, cut to fit, and its full length returned. */
#ifndef ZQHOST_H
#define ZQHOST_H

#include <zqplatform/export.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Where projects live (null: back to the default). */
ZQ_API void ZqHostSetProjectsRoot(const char* root);
/* The projects root in use; the length of its text. */
ZQ_API int ZqHostProjectsRoot(char* out, int outLen);

/* A station's reference tables (a CZQEEdaRefFCS): the handle to pass as the
 * refFcs argument of IEdalInstGetCnct and its siblings. Null, with *rc the
 * store's code, when the project or station has none. */
ZQ_API void* ZqHostRefOpen(const char* project, const char* station, unsigned int* rc);
ZQ_API void ZqHostRefClose(void* ref);
/* The store's transaction scope on the handle: 0 or the store's code. */
ZQ_API unsigned int ZqHostRefBegin(void* ref);
ZQ_API unsigned int ZqHostRefCommit(void* ref);
ZQ_API unsigned int ZqHostRefRollback(void* ref);

/* One connection request on the open station, as the zqektgen program
 * sends it: the own block by its instance name (its block number from the
 * tag of the same name), an empty or null own, ownItem or target for none,
 * dir null for no direction. kindOnly 0 runs the whole analysis and the
 * registration (IEdalInstGetCnct), 1 stops at the kind
 * (IEdalInstGetCnctKind). outAddr takes 24 bytes. The entry point's result;
 * 6 when own names no instance of the open station; 9 for a null argument
 * other than those. */
ZQ_API int ZqHostCnct(void* ref, const char* station, const char* type, const char* own,
                      const char* ownItem, const char* target, const char* dir, int reqKind,
                      int kindOnly, unsigned char* outAddr, int* outLen, int* outKind);
/* What a result of the connection entry points means, in a line. */
ZQ_API const char* ZqHostCnctMeaning(int result);
/* 1 when a request of this type keyword and target text, answered result by
 * ZqHostCnct (kindOnly 0), added a row to the connect table, else 0. */
ZQ_API int ZqHostCnctRegistered(const char* type, const char* target, int result);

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

#ifdef __cplusplus
}
#endif
#endif
