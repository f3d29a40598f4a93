// The exception boundary of an exported entry, for the library and its
// sibling services alike: nothing may throw out of an exported function, so
// each entry runs its body through guarded and says what an escaping
// exception becomes.
//
//     return zqc::guarded(-1, [&] { return openStation(...); });
//     return zqc::guarded(zqc::memoryOr(ZQE_ERR_REF_STORE), [&] { ... });
//     return zqc::guarded([&](zqc::Escape) { dest[0] = '\0'; return 0; }, [&] { ... });
#pragma once
#include <new>
#include <type_traits>

namespace zqc {

// What escaped the body: a failed allocation or anything else.
enum class Escape { Memory, Other };

// An escape rule: ZQE_ERR_MEMORY-like code for a failed allocation, another
// code for any other exception.
template <class R>
struct MemoryOr {
    R onMemory;
    R onOther;
    R operator()(Escape e) const { return e == Escape::Memory ? onMemory : onOther; }
};

// 0x20000101 (the shared memory-shortage code) for a failed allocation,
// `other` for anything else.
constexpr MemoryOr<unsigned int> memoryOr(unsigned int other) { return {0x20000101u, other}; }

namespace detail {

template <class R, class OnEscape>
R escapeResult(OnEscape& onEscape, Escape e) {
    if constexpr (std::is_invocable_v<OnEscape&, Escape>)
        return static_cast<R>(onEscape(e));
    else
        return static_cast<R>(onEscape);
}

}  // namespace detail

// body's result; when an exception escapes it, onEscape's: either a value of
// the result's type, or a callable taking the Escape (which may also put the
// caller's outputs right before the result is returned).
template <class OnEscape, class Body>
auto guarded(OnEscape&& onEscape, Body&& body) noexcept -> decltype(body()) {
    using R = decltype(body());
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return detail::escapeResult<R>(onEscape, Escape::Memory);
    } catch (...) {
        return detail::escapeResult<R>(onEscape, Escape::Other);
    }
}

}  // namespace zqc
