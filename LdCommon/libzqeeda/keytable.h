// The one table of project layout keys: each key, the family of base
// operations that accepts it, and its path pattern under the project folder.
#pragma once
#include <cstddef>

namespace zqeeda {

// Which base operations of CZQEFilePath accept a key.
enum class KeyFamily {
    Template,     // GetTmplFilePath
    UdfTemplate,  // GetUDFTmplFolderPath, GetUDFTmplFilePath, GetUDFTmplFilePath1
    System,       // GetSystemFilePath, GetSystemFolderPath
    Fcs,          // GetFCSFilePath (both forms)
    His,          // GetHISFilePath
    Station,      // GetSTNFolderPath, GetSTNFilePath
    General,      // GetPath
    Temporary,    // GetTmpFilePath2
};

// A pattern is relative to the project folder (Temporary: to the system's
// temporary folder). "{stn}", "{tmpl}" and "{n}" stand for the station name,
// the template-set name and the number of the call.
struct PathKey {
    const char* key;
    KeyFamily family;
    const char* pattern;
};

// The row of key in family, or null when the family has no such key. Keys
// are compared exactly.
const PathKey* findPathKey(const char* key, KeyFamily family);

// The whole table, for listings.
const PathKey* pathKeys(std::size_t* count);

}  // namespace zqeeda
