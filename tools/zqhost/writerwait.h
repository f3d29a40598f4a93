// A second writer of a station's reference store waits for the first: the
// outermost scope is tried again while another connection holds the store,
// up to a bound, so that a job is refused whole (with that reason) rather
// than failing part way. Shared by the program and the scripting hosts.
#pragma once
#include <zqeeda/zqeeda_ref.h>

#include <chrono>
#include <functional>
#include <optional>

namespace zqtool {

// The bound: ZQ_WRITER_WAIT in seconds (0..86400), else a minute.
std::chrono::seconds writerWaitBound();

// Opens *scope on ref, trying again while another writer holds the store
// (each try waits the store's own busy time first). onWait, when given,
// hears once that the first try found the store held. 0 when the scope is
// open; ZQE_ERR_REF_LOCKED when the bound passed with the store still held;
// else the store's code.
unsigned int beginWriting(CZQEEdaRefFCS& ref, std::optional<CZQEEdaRefScope>* scope,
                          std::chrono::seconds bound, const std::function<void()>& onWait = {});

// The same for a scope the caller closes itself (ref.Commit/Rollback).
unsigned int beginWriting(CZQEEdaRefFCS& ref, std::chrono::seconds bound);

}  // namespace zqtool
