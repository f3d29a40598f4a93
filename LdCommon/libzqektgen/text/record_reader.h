// The record reader behind K_GetRecord, with the one fact its callers inside
// the library need besides the record: whether dest filled up.
#pragma once

namespace zqtext {

// As K_GetRecord; *filled is set when dest filled up: destLen - 1 bytes
// stored, or the record (or colon line) went on past what was stored.
const char* readRecord(const char* text, char* dest, int destLen, bool* filled);

}  // namespace zqtext
