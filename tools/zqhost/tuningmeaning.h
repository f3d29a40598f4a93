// What a status of a tuning-parameter entry means, in a few words.
#pragma once

namespace zqtool {

// The meaning of an IEdalTpfxTbl status (IEDAL_TPFX_...).
const char* tuningStatusMeaning(int status);

}  // namespace zqtool
