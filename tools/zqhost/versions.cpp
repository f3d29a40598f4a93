// The version entry points: the program's project reader, differ and
// writers, with every exception kept on this side.
#include "zqhost/versions.h"

#include "versions/description_json.h"
#include "versions/diff_output.h"
#include "versions/exportcheck.h"
#include "versions/source.h"
#include "versions/typed_form.h"

#include <zqeeda/settings.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string>

namespace {

// Allocated with malloc, so the block can cross the C boundary and be released with free. The
// extra byte carries the terminator: text of 5 characters takes 6 bytes. Null when there is no
// memory.
char* copied(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// Runs body, which gives the JSON text and the result; any failure becomes
// TROUBLE with its message.
template <class Body>
int answer(char** json, char** message, Body body) {
    if (json) *json = nullptr;
    if (message) *message = nullptr;
    std::string text, why;
    // Starts as trouble, so a body that throws before returning leaves this result in place and
    // only why needs filling.
    int rc = ZQHOST_VERSION_TROUBLE;
    try {
        rc = body(&text, &why);
    } catch (const std::bad_alloc&) {
        why = "out of memory";
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "unknown failure";
    }
    // At most one of the two outputs is filled: the message on trouble, the JSON on any other
    // result, differences found included. Text already produced by a body that ends in trouble is
    // dropped.
    if (rc == ZQHOST_VERSION_TROUBLE) {
        if (message) *message = copied(why);
    } else if (json) {
        *json = copied(text);
    }
    return rc;
}

}  // namespace

extern "C" {

// The untyped form is the typed one with no catalog.
int ZqHostExport(const char* project, const char* station, char** json, char** message) {
    return ZqHostExportTyped(project, station, nullptr, json, message);
}

int ZqHostExportTyped(const char* project, const char* station, const char* catalog, char** json,
                      char** message) {
    return answer(json, message, [&](std::string* text, std::string* why) {
        // The comma expression stores the message and then yields the result code, which answer
        // pairs up; the later checks use the same form.
        if (!project || !*project) return *why = "no project given", ZQHOST_VERSION_TROUBLE;
        zqversions::TypedForm typed;
        const bool withTypes = catalog && *catalog;
        // The catalog is loaded before the project is opened, so a bad one ends the call early,
        // with the reason load left in why.
        if (withTypes && !typed.load(catalog, why)) return ZQHOST_VERSION_TROUBLE;
        zqversions::Snapshot snap = zqversions::openVersion(project, zqeeda::projectsRoot());
        // A null or empty station skips this step and leaves the snapshot whole; otherwise
        // keepStation must succeed before anything is written.
        if (station && *station && !zqversions::keepStation(snap, station))
            return *why = "project " + snap.project.name + " has no station " + station,
                   ZQHOST_VERSION_TROUBLE;
        *why = zqversions::unexported(snap);
        // An empty string from unexported means nothing stands in the way; any text is the reason
        // for refusing, and no partial description is given.
        if (!why->empty()) return ZQHOST_VERSION_TROUBLE;
        std::ostringstream out;
        if (!zqversions::exportDescription(snap, out, why, withTypes ? &typed : nullptr))
            return ZQHOST_VERSION_TROUBLE;
        *text = out.str();
        return ZQHOST_VERSION_OK;
    });
}

// Opens both versions against the same projects root and compares them. A null or empty name is
// refused before either is opened.
int ZqHostDiff(const char* a, const char* b, char** json, char** message) {
    return answer(json, message, [&](std::string* text, std::string* why) {
        if (!a || !*a || !b || !*b) return *why = "two versions are needed", ZQHOST_VERSION_TROUBLE;
        const zqversions::Snapshot sa =
            zqversions::openVersion(a, zqeeda::projectsRoot(), zqversions::Reading::Indexed);
        const zqversions::Snapshot sb =
            zqversions::openVersion(b, zqeeda::projectsRoot(), zqversions::Reading::Indexed);
        // The JSON is written even when there are no changes. It is dumped on one line, and the
        // replace handler substitutes invalid UTF-8, where the strict default would throw and lose
        // the whole result.
        const zqversions::ProjectChanges changes = zqversions::compareVersions(sa, sb);
        *text = zqversions::changesJson(changes).dump(-1, ' ', false,
                                                      nlohmann::json::error_handler_t::replace);
        // Differences have a result of their own, so a caller can tell whether the versions match
        // without parsing the JSON.
        return changes.empty() ? ZQHOST_VERSION_OK : ZQHOST_VERSION_CHANGES;
    });
}

}  // extern "C"
