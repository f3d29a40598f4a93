/* libzqhost: project versions for scripting hosts: a project written back
 * as its description, and the changes between two versions, both as JSON
 * text (docs/versions.md gives the forms). */
#ifndef ZQHOST_VERSIONS_H
#define ZQHOST_VERSIONS_H

#include <zqplatform/export.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Results of the version entry points. */
#define ZQHOST_VERSION_OK 0      /* done; for a diff: no change */
#define ZQHOST_VERSION_CHANGES 1 /* a diff found changes */
#define ZQHOST_VERSION_TROUBLE 2 /* a version cannot be read whole, or is refused */

/* The description that builds `project` (a name under the projects root or
 * a folder) again, of one station when station is neither null nor empty.
 * *json (or on trouble *message) receives a text allocated with malloc,
 * which the caller releases with free; the other is set to null. */
ZQ_API int ZqHostExport(const char* project, const char* station, char** json, char** message);

/* As ZqHostExport, and when catalog (a catalog or description file holding
 * blockTypes) is neither null nor empty, each instance one of its types
 * gives is written as that type and the overrides that differ. */
ZQ_API int ZqHostExportTyped(const char* project, const char* station, const char* catalog,
                             char** json, char** message);

/* The changes from a to b (each a built project or a description file) as
 * the JSON of `zqektgen diff --json`; texts as for ZqHostExport. */
ZQ_API int ZqHostDiff(const char* a, const char* b, char** json, char** message);

#ifdef __cplusplus
}
#endif

#endif
