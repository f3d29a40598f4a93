/*
 * Retries opening a station's store while another writer holds it, with one shared loop behind
 * both forms of beginWriting.
 */
#include "writerwait.h"

#include <cstdlib>

namespace zqtool {

namespace {

unsigned int retryWhileHeld(const std::function<unsigned int()>& attempt,
                            std::chrono::seconds bound, const std::function<void()>& onWait) {
    const auto start = std::chrono::steady_clock::now();
    for (bool noted = false;; noted = true) {
        const unsigned int rc = attempt();
        // The time is checked after the attempt, so a bound of 0 still tries once.
        if (rc != ZQE_ERR_REF_LOCKED || std::chrono::steady_clock::now() - start >= bound)
            return rc;
        if (!noted && onWait) onWait();
    }
}

}  // namespace

std::chrono::seconds writerWaitBound() {
    const char* v = std::getenv("ZQ_WRITER_WAIT");
    char* end = nullptr;
    const long s = v && *v ? std::strtol(v, &end, 10) : -1;
    // The whole text must be a number in range: "90" gives 90, while "90s", "-5" and an unset
    // variable give 60.
    return std::chrono::seconds(s >= 0 && s <= 86400 && end && !*end ? s : 60);
}

unsigned int beginWriting(CZQEEdaRefFCS& ref, std::optional<CZQEEdaRefScope>* scope,
                          std::chrono::seconds bound, const std::function<void()>& onWait) {
    return retryWhileHeld(
        [&] {
            // Each try replaces the scope of the one before; after a failure *scope still holds
            // the unopened one.
            scope->emplace(ref);
            return (*scope)->BeginResult();
        },
        bound, onWait);
}

unsigned int beginWriting(CZQEEdaRefFCS& ref, std::chrono::seconds bound) {
    return retryWhileHeld([&] { return ref.Begin(); }, bound, {});
}

}  // namespace zqtool
