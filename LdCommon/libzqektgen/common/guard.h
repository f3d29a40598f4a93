// The boundary of every exported entry of the library: the body runs through
// guarded, which turns an escaping exception into the entry's failure result
// (given per entry: -1, a code, or a callable that also puts the caller's
// outputs right). No exported function has a try/catch of its own.
#pragma once
#include <zqccommon/guard.h>

namespace zqektgen {

using zqc::Escape;
using zqc::guarded;
using zqc::memoryOr;

}  // namespace zqektgen
