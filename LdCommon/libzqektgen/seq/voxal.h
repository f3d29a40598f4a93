// What the VOXAL type checks share: where an instance number is resolved,
// and the result codes.
#pragma once

class CZQEKTEdaOtherInst;

namespace zqektgen::seq {

constexpr int kVoxalOk = 0;
constexpr int kVoxalNoInstance = 1;  // also: CpVoxalTagChk, CpVoxalCnvType, CpVoxalUFncChk failures
constexpr int kVoxalBadItem = 2;

// Instance numbers of the open station; every other one belongs to another
// station and is asked of the other-station reader.
constexpr int kOpenStationFirst = 0x0200;
constexpr int kOpenStationLast = 0x5FFF;
inline bool isOpenStationNumber(int instNo) {
    return instNo >= kOpenStationFirst && instNo <= kOpenStationLast;
}
// An instance number wider than 16 bits names no instance anywhere.
inline bool fitsInstanceNumber(int instNo) { return instNo >= 0 && instNo <= 0xFFFF; }

// The process-wide other-station reader of the station context.
CZQEKTEdaOtherInst* otherStations();

}  // namespace zqektgen::seq
