// Why a station, instance or reference store named on the command line
// could not be used, in plain words first and the library's code after,
// with the nearest existing name when the name was misspelt. Each reports
// through fail() and returns the exit code (kExitUsage: the input is at
// fault, whether a name that does not exist or a file that is damaged).
#pragma once
#include "command.h"

#include <string>
#include <vector>

class CZQEEdaRefFCS;

namespace zqtool {

// kExitOk when the project has the station, else the failure reported.
int requireStation(Invocation& inv, const std::string& project, const std::string& station);

// After IEdalInstOpen failed with result.
int stationOpenFailed(Invocation& inv, const std::string& project, const std::string& station,
                      int result);

// After the station's reference store could not be attached or read.
int referenceStoreFailed(Invocation& inv, const std::string& project, const std::string& station,
                         unsigned code);

// Whether the attached store can be read: attaching opens nothing, and a
// damaged store would otherwise pass for one that finds nothing. 0, or the
// store's code.
unsigned storeReadable(CZQEEdaRefFCS& ref);

// After a session that opens the station and then attaches its reference
// store failed: which of the two, and why.
int stationSessionFailed(Invocation& inv, const std::string& project, const std::string& station);

// After a reader that opens the station and then reads its store failed
// with code: the open's result (negative) or the store's code.
int stationReadFailed(Invocation& inv, const std::string& project, const std::string& station,
                      int code);

// The instance the open station does not have.
int noSuchInstance(Invocation& inv, const std::string& station, const std::string& instance);

// The names of the open station's instances, blanks removed.
std::vector<std::string> openStationInstanceNames();

// A code as the messages show it: 0x2000040A.
std::string hexCode(unsigned code);

// What a code of the reference store means.
const char* referenceStoreCodeMeaning(unsigned code);

}  // namespace zqtool
