/*
 * Turns a failed access to a station into one message that names the likely cause. The failure
 * functions first look the station up in the project's list, because a mistyped name is the
 * simplest explanation and gets suggestions; only for a listed station do they blame the instance
 * file or the reference store. stationSessionFailed and stationReadFailed choose between those
 * two, and each path ends in fail with the exit code, the message and the same facts as JSON
 * fields.
 */
#include "stationcheck.h"
#include "quote.h"
#include "stationinfo.h"
#include "suggest.h"

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <zqeeda/zqeeda_ref.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace zqtool {

// Padded to eight digits: 26 becomes 0x0000001A, ten characters that fit the buffer with room to
// spare.
std::string hexCode(unsigned code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", code);
    return buf;
}

namespace {

bool hasStation(const std::string& project, const std::string& station,
                std::vector<std::string>* all) {
    *all = projectStations(project);
    // The list is handed back whether or not the station is in it, so the caller can draw
    // suggestions from it without reading the project again.
    return std::find(all->begin(), all->end(), station) != all->end();
}

int noSuchStation(Invocation& inv, const std::string& project, const std::string& station,
                  const std::vector<std::string>& all) {
    return fail(inv, kExitUsage,
                "no station " + quoteInput(station) + " in project " + quoteInput(project) +
                    didYouMean(station, all),
                {{"project", project}, {"station", station}});
}

}  // namespace

// Returns kExitOk for a listed station; otherwise the error has already been reported and the
// result is the command's exit code.
int requireStation(Invocation& inv, const std::string& project, const std::string& station) {
    std::vector<std::string> all;
    return hasStation(project, station, &all) ? kExitOk : noSuchStation(inv, project, station, all);
}

int stationOpenFailed(Invocation& inv, const std::string& project, const std::string& station,
                      int result) {
    std::vector<std::string> all;
    if (!hasStation(project, station, &all)) return noSuchStation(inv, project, station, all);
    return fail(inv, kExitUsage,
                "the instance file of station " + quoteInput(station) +
                    " cannot be read: it is damaged or of another format (open result " +
                    std::to_string(result) + ")",
                {{"project", project}, {"station", station}, {"result", result}});
}

int referenceStoreFailed(Invocation& inv, const std::string& project, const std::string& station,
                         unsigned code) {
    std::vector<std::string> all;
    if (!hasStation(project, station, &all)) return noSuchStation(inv, project, station, all);
    return fail(inv, kExitUsage,
                "the reference store of station " + quoteInput(station) + " cannot be used: " +
                    referenceStoreCodeMeaning(code) + " (code " + hexCode(code) + ")",
                {{"project", project}, {"station", station}, {"code", code}});
}

unsigned storeReadable(CZQEEdaRefFCS& ref) { return ref.ElemTblOpen(0, 0); }

// For a caller that knows only that the session failed. Attaching the reference store again finds
// the side at fault: a nonzero code blames the store, and success leaves the instance file.
int stationSessionFailed(Invocation& inv, const std::string& project, const std::string& station) {
    CZQEEdaRefFCS ref;
    if (unsigned int code = ref.Attach(project.c_str(), station.c_str()))
        return referenceStoreFailed(inv, project, station, code);
    // No open result is at hand here, so -1 stands in the message and in the JSON field.
    return stationOpenFailed(inv, project, station, -1);
}

int stationReadFailed(Invocation& inv, const std::string& project, const std::string& station,
                      int code) {
    // The sign tells the two sources apart: -1 is reported as an open result of the instance file,
    // while other codes go to the store's report and are shown in hex.
    if (code < 0) return stationOpenFailed(inv, project, station, code);
    return referenceStoreFailed(inv, project, station, static_cast<unsigned>(code));
}

// The suggestions come from openStationInstanceNames, which takes no station; the station argument
// only goes into the message and its fields.
int noSuchInstance(Invocation& inv, const std::string& station, const std::string& instance) {
    return fail(inv, kExitUsage,
                "no instance " + quoteInput(instance) + " in station " + quoteInput(station) +
                    didYouMean(instance, openStationInstanceNames()),
                {{"station", station}, {"instance", instance}});
}

std::vector<std::string> openStationInstanceNames() {
    std::vector<std::string> names;
    // The counter is wider than the 16-bit instance number on purpose: an unsigned short would
    // wrap from 0xFFFF to 0 and the loop would not end. Numbers without a name are skipped, so the
    // names come in ascending order of number.
    for (unsigned number = 0; number <= 0xFFFF; ++number) {
        // Cleared on each pass, so that a shorter name keeps no characters of the one before and
        // up to eight characters stay terminated.
        char name[9] = {};
        if (IEdalInstGetInstName(static_cast<unsigned short>(number), name) != 0) continue;
        std::string n = name;
        // Cuts the padding at the end: for AB and six spaces the last other character is at 1, so
        // the erase starts at 2. For a name of spaces alone, npos + 1 wraps to 0 and the name
        // becomes empty.
        n.erase(n.find_last_not_of(' ') + 1);
        names.push_back(n);
    }
    return names;
}

// Returns string literals, so the pointer stays valid and the caller frees nothing. The default
// keeps it from being null for an unlisted code, which referenceStoreFailed still prints in hex.
const char* referenceStoreCodeMeaning(unsigned code) {
    switch (code) {
    case ZQE_ERR_REF_NO_DATABASE:
        return "the store file does not exist";
    case ZQE_ERR_REF_CORRUPT:
        return "the store file is damaged or no database";
    case ZQE_ERR_REF_FOREIGN:
        return "the store is of another version";
    case ZQE_ERR_REF_FULL:
        return "the disk or the store is full";
    case ZQE_ERR_REF_LOCKED:
        return "another program holds the store";
    case ZQE_ERR_REF_IO:
        return "the store file cannot be opened, read or written";
    case ZQE_ERR_REF_READONLY:
        return "the store may not be written";
    default:
        return "the store failed";
    }
}

}  // namespace zqtool
