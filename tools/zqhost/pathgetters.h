// The named getters of the project file-path service, as one table: the
// zqektgen path command and the scripting host both call a getter by its
// name with text arguments.
#pragma once
#include <zqeeda/zqeeda_path.h>

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace zqhost {

// A getter's arguments after its name; an absent one is null.
struct PathArgs {
    const std::vector<std::string>& values;
    const char* text(std::size_t i) const {
        return i < values.size() ? values[i].c_str() : nullptr;
    }
    unsigned int number(std::size_t i) const;
};

// A getter as it is called by name. params names its arguments; those in
// brackets may be left out (a name left out is null). numberAt is the
// position of a numeric argument, or -1.
struct PathGetter {
    const char* name;
    const char* params;
    std::size_t required;
    std::size_t total;
    int numberAt;
    unsigned int (*call)(CZQEFilePath&, const PathArgs&, CString*);
};

// The getter of that name whose arguments fit; of two overloads with the same
// count, the numbered one takes a number (GetFCSMatrixDefPath STATION 3).
// Null when none fits.
const PathGetter* findPathGetter(const std::string& name, const std::vector<std::string>& args);
bool knownPathGetter(const std::string& name);
// Every getter with its arguments, one per line.
void listPathGetters(std::ostream& os);

}  // namespace zqhost
