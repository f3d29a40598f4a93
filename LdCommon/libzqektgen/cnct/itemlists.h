// Whether a name is a data item, S-item or terminal of an instance, asked
// the way the connection analysis asks it: by walking the name lists of the
// instance queries (names cut at their first blank, compared exactly).
#pragma once

namespace zqektgen::cnct {

// dataItems (may be null) receives the number of named data items of the
// instance, 0 when it has none or does not exist.
bool listedDataItem(const char* instance, const char* name, int* dataItems = nullptr);
bool listedSItem(const char* instance, const char* name);
bool listedTerminal(const char* instance, const char* name);

// Walks a ':'-separated list with IEdalInstGetListCut; true when a piece
// equals name.
bool listHolds(const char* list, const char* name);

}  // namespace zqektgen::cnct
