// Whether a connection request can leave a row in the connect table: the one
// answer the connect and cnct commands, the batch and the scripting package
// give.
#pragma once
#include <string>

namespace zqtool {

// True when IEdalInstGetCnct, answering result for a request of this type
// keyword and target text, may have added a connect-table row: an accepted
// request with a target, other than an array link (ARLNK), which is never
// registered. Whether it did is the table's answer: runCnctRequest
// (cnctbatch.h) reads it there, since an adjustable-end request whose
// target names no tag adds nothing. The caller still has to keep the scope
// it ran in.
bool cnctRegistered(const std::string& type, const std::string& target, int result);

}  // namespace zqtool
