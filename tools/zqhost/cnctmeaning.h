// What a result of the connection entry points means, in a line.
#pragma once

namespace zqtool {

// The meaning of a result of IEdalInstGetCnct / IEdalInstGetCnctKind, as
// the library words it.
const char* cnctResultMeaning(int result);

}  // namespace zqtool
