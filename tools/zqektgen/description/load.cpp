#include "load.h"

#include <new>

namespace zqdesc {

bool readLoadedProject(const DescriptionText& text, const std::string& file, ProjectDesc* project,
                       std::string* message, const StationSink* sink) {
    try {
        *project = readProject(text.text(), file, sink);
    } catch (const DescError& e) {
        *message = file + ": " + (text.cutShort() ? "changed while it was read" : e.path() + ": " + e.what());
        return false;
    } catch (const std::bad_alloc&) {
        *message = file + ": too large to be read into memory";
        return false;
    }
    if (text.cutShort()) {
        *message = file + ": changed while it was read";
        return false;
    }
    return true;
}

bool loadProject(const std::string& file, ProjectDesc* project, std::string* message) {
    DescriptionText text;
    try {
        if (!text.load(file)) {
            *message = file + ": cannot be read";
            return false;
        }
    } catch (const std::bad_alloc&) {
        *message = file + ": too large to be read into memory";
        return false;
    }
    return readLoadedProject(text, file, project, message);
}

}  // namespace zqdesc
