// Whether a name can be shown as it is: valid UTF-8 with no control
// character (C0, DEL, C1), no character that reorders the text around it
// (the bidirectional marks, embeddings, overrides and isolates) and no
// invisible format character (zero-width joiners, the byte-order mark).
#pragma once
#include <string_view>

namespace zqdesc {

bool printableName(std::string_view name);

}  // namespace zqdesc
