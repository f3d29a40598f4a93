// The status-change file of a station: a directory ("NSCP", "NSCT",
// "SCPT") over the status-change tables, as the library reads it.
#pragma once
#include "model.h"

#include <cstdint>
#include <vector>

namespace zqdesc {

std::vector<uint8_t> statusChangeFile(const std::vector<StatusChangeTable>& tables);
// The tables of such a file; false for a file this writer would not give.
bool readStatusChangeFile(const std::vector<uint8_t>& file, std::vector<StatusChangeTable>* tables);

}  // namespace zqdesc
