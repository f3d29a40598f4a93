/* libzqhost: the connect table of an open station as a project kept as
 * source needs it: listed, registered without repeats, and connections
 * removed again. The station is open in the library (IEdalInstOpen); ref is
 * a handle of ZqHostRefOpen. Texts as in zqhost.h. */
#ifndef ZQHOST_SOURCE_H
#define ZQHOST_SOURCE_H

#include <zqplatform/export.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The connect table, one connection a line in registration order: source
 * tag, label, item, destination tag, label, item and unpaired (0 or 1),
 * separated by tabs. The length of the whole text, or -1 when the table
 * cannot be read. */
ZQ_API int ZqHostConnectionList(void* ref, char* out, int outSize);

/* Analyses and registers one request in a scope of its own; a connection
 * the table holds already adds nothing (*already 1). With dryRun nothing is
 * kept. The analysis's result (6: no such own instance). */
ZQ_API int ZqHostConnect(void* ref, const char* station, const char* type, const char* own, const char* ownItem,
                         const char* target, const char* dir, int reqKind, int dryRun, int* already,
                         int* registered);

/* Removes the connection the request registers, undoing its pairing and
 * the source element's mark (docs/cli.md, disconnect). *found 0: it is not
 * registered. With dryRun nothing is kept. The analysis's result. */
ZQ_API int ZqHostDisconnect(void* ref, const char* station, const char* type, const char* own, const char* ownItem,
                            const char* target, const char* dir, int reqKind, int dryRun, int* found, int* removed,
                            int* unpairedOpposite, int* clearedMark);

#ifdef __cplusplus
}
#endif

#endif
