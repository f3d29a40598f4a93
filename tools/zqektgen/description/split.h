// The stations of a large description found without parsing it: a scan of
// the text for the elements of its top-level "stations" array, so that each
// can be read on a thread of its own while the scan goes on.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace zqdesc {

// Scans text (a JSON object) and hands each element of its "stations"
// array to station(index, text) as it is found; skeleton gets the document
// with each of those elements written as "{}". False when the text is not
// plainly of that shape (a key with an escape, a second "stations", a fault
// of the JSON): the caller then reads the document as it is. The scan only
// looks at the structure; the reading of each part checks the rest.
bool splitStations(std::string_view text,
                   const std::function<void(size_t, std::string_view)>& station,
                   std::string* skeleton);

// The text of the top-level member key of text (a JSON object) when it is a
// string without escapes; false when it is not found so plainly. Stops at
// the member.
bool topPlainText(std::string_view text, std::string_view key, std::string* value);

}  // namespace zqdesc
