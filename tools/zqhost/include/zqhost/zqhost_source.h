/* libzqhost: the connect table of an open station as a project kept as
 * source needs it: registered without repeats, and connections removed
 * again (the table itself is read with ZqHostConnectTableRead). The station is open in the library (IEdalInstOpen); ref is
 * a handle of ZqHostRefOpen. Texts as in zqhost.h. */
#ifndef ZQHOST_SOURCE_H
#define ZQHOST_SOURCE_H

#include <zqplatform/export.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What ZqHostConnect and ZqHostDisconnect answer when another writer held
 * the station's reference store for the whole wait (ZQ_WRITER_WAIT seconds,
 * a minute when unset): nothing was done. -1 is any other store fault. */
#define ZQHOST_WRITER_BUSY (-2)

/* Analyses and registers one request in a scope of its own; a connection
 * the table holds already adds nothing (*already 1). With dryRun nothing is
 * kept. The analysis's result (6: no such own instance). */
ZQ_API int ZqHostConnect(void* ref, const char* station, const char* type, const char* own,
                         const char* ownItem, const char* target, const char* dir, int reqKind,
                         int dryRun, int* already, int* registered);

/* Removes the connection the request registers, undoing its pairing and
 * the source element's mark (docs/cli.md, disconnect). *found 0: it is not
 * registered. With dryRun nothing is kept. The analysis's result. */
ZQ_API int ZqHostDisconnect(void* ref, const char* station, const char* type, const char* own,
                            const char* ownItem, const char* target, const char* dir, int reqKind,
                            int dryRun, int* found, int* removed, int* unpairedOpposite,
                            int* clearedMark);

#ifdef __cplusplus
}
#endif

#endif
