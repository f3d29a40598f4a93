/*
 * Turns a description file into a ProjectDesc, or a fault on the way into one message that begins
 * with the file's name. loadProject() loads the text and leaves the rest to readLoadedProject().
 */
#include "load.h"

#include <cstring>
#include <new>

namespace zqdesc {

bool readLoadedProject(const DescriptionText& text, const std::string& file, ProjectDesc* project,
                       std::string* message, const StationSink* sink) {
    const Text t = text.text();
    if (t.length >= 3 && std::memcmp(t.data, "\xEF\xBB\xBF", 3) == 0) {
        *message = file + ": begins with a byte-order mark (U+FEFF): save it as UTF-8 without one";
        return false;
    }
    // In a text that was cut short, a fault may come from the cut alone, so the message names the
    // change instead.
    try {
        *project = readProject(t, file, sink);
    } catch (const DescError& e) {
        *message = file + ": " +
                   (text.cutShort() ? "changed while it was read" : e.path() + ": " + e.what());
        return false;
    } catch (const std::bad_alloc&) {
        *message = file + ": too large to be read into memory";
        return false;
    }
    // A cut text can also read without a fault. *project is already filled here, so it counts only
    // when true is returned.
    if (text.cutShort()) {
        *message = file + ": changed while it was read";
        return false;
    }
    return true;
}

bool loadProject(const std::string& file, ProjectDesc* project, std::string* message) {
    DescriptionText text;
    try {
        std::string why;
        if (!text.load(file, &why)) {
            *message = file + ": " + why;
            return false;
        }
    } catch (const std::bad_alloc&) {
        *message = file + ": too large to be read into memory";
        return false;
    }
    return readLoadedProject(text, file, project, message);
}

}  // namespace zqdesc
