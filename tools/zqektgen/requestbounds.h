// What the program sends as a connection request, bounded: the library keeps
// an own item (and the rest of a target) as it is given and the connect
// table stores it so, so the program refuses, before the request is sent,
// a text no connection record should hold.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zqtool {

// The most bytes of one text of a request (type, own instance, own item,
// target).
constexpr std::size_t kRequestTextLimit = 255;

// Why the text cannot be one of a request (`what` names it), or empty: too
// long, a control character, or no valid UTF-8.
std::string requestTextFault(std::string_view what, std::string_view text);

// The first fault of the texts of a request, or empty.
std::string requestFault(std::string_view type, std::string_view own, std::string_view ownItem,
                         std::string_view target);

}  // namespace zqtool
