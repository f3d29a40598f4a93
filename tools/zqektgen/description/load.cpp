#include "load.h"
#include "jsonread.h"

#include <fstream>
#include <sstream>

namespace zqdesc {

bool loadProject(const std::string& file, ProjectDesc* project, std::string* message) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *message = file + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    json document;
    try {
        document = json::parse(text.str());
    } catch (const json::parse_error& e) {
        *message = file + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    try {
        *project = readProject(document);
    } catch (const DescError& e) {
        *message = file + ": " + e.path() + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace zqdesc
