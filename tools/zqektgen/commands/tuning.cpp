// zqektgen tuning STATION INSTANCE PAIRS: what the tuning-parameter lookup
// makes of a list of name=value pairs for one instance.
#include "command.h"
#include "quote.h"
#include "values.h"

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>
#include <zqektgen/text.h>
#include <zqektgen/tuning.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace zqtool {
namespace {

const char* statusText(int status) {
    switch (status) {
        case IEDAL_TPFX_DONE: return "converted";
        case IEDAL_TPFX_NO_INSTANCE_NO: return "no such instance number";
        case IEDAL_TPFX_BAD_ITEM: return "no such item, or a bad index";
        case IEDAL_TPFX_BAD_VALUE: return "value not valid for the item's type";
        case IEDAL_TPFX_NO_VALUE: return "no value, or an unknown mode";
        case IEDAL_TPFX_NO_INSTANCE: return "no such instance";
        case IEDAL_TPFX_NOT_TUNABLE: return "converted, but the item is not tunable";
        default: return "unknown status";
    }
}

// The pairs of the list text, owned: the library's division allocates each
// text.
struct Pairs {
    std::vector<ENG_FREEF> entries;
    ~Pairs() {
        for (ENG_FREEF& e : entries) {
            std::free(e.name);
            std::free(e.value);
        }
    }
};

bool divide(std::string list, Pairs& pairs) {
    int count = 0;
    if (ENGFreeDivCount(list.data(), &count) != 0 || count < 0) return false;
    pairs.entries.assign(static_cast<std::size_t>(count) + 1, ENG_FREEF{nullptr, nullptr});
    return ENGFreeDiv(list.data(), pairs.entries.data()) == 0;
}

void printEntry(const IEdalTpfxTbl& e, bool json, std::ostream& os, bool first) {
    const auto* value = reinterpret_cast<const uint8_t*>(e.value);
    const bool converted = e.status == IEDAL_TPFX_DONE || e.status == IEDAL_TPFX_NOT_TUNABLE;
    if (json) {
        os << (first ? "" : ",") << "{\"name\":" << jsonString(e.name) << ",\"status\":" << e.status
           << ",\"meaning\":" << jsonString(statusText(e.status)) << ",\"addr1\":" << e.addr1
           << ",\"offset\":" << e.offset << ",\"type\":" << e.type << ",\"size\":" << e.size
           << ",\"tunable\":" << (e.tuneFlag ? "true" : "false");
        if (converted) os << ",\"value\":" << jsonString(valueText(e.type, value, sizeof e.value));
        os << "}";
        return;
    }
    os << showInput(std::string(e.name, strnlen(e.name, sizeof e.name))) << "  status " << e.status << " (" << statusText(e.status) << ")";
    if (e.status != IEDAL_TPFX_BAD_ITEM && e.status != IEDAL_TPFX_NO_INSTANCE)
        os << "  address " << e.addr1 << "," << e.offset << "  type " << e.type << "  size " << e.size;
    if (converted) os << "  value " << valueText(e.type, value, sizeof e.value);
    os << "\n";
}

int runTuning(Invocation& inv) {
    if (inv.args.size() != 3) {
        inv.err << "usage: zqektgen tuning STATION INSTANCE PAIRS\n";
        return kExitUsage;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    std::string station = inv.args[0], instance = inv.args[1];
    Pairs pairs;
    if (!divide(inv.args[2], pairs)) {
        inv.err << "zqektgen: cannot divide the pair list\n";
        return kExitFailed;
    }
    if (IEdalInstOpen(project.data(), station.data()) != 0) {
        IEdalInstClose();
        inv.err << "zqektgen: cannot open station " << quoteInput(station) << " of project " << quoteInput(project) << "\n";
        return kExitFailed;
    }
    unsigned short number = 0;
    int rc = IEdalInstGetInstNo(instance.data(), &number);
    std::vector<IEdalTpfxTbl> table(pairs.entries.size());
    if (rc == 0) rc = IEdalInstItemTpfx(number, pairs.entries.data(), table.data());
    IEdalInstClose();
    if (rc != 0) {
        inv.err << "zqektgen: no instance " << quoteInput(instance) << " in station " << quoteInput(station) << "\n";
        return kExitFailed;
    }
    bool allDone = true;
    if (inv.json) inv.out << "{\"instance\":" << jsonString(instance) << ",\"entries\":[";
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        printEntry(table[i], inv.json, inv.out, i == 0);
        allDone = allDone && table[i].status == IEDAL_TPFX_DONE;
    }
    if (inv.json) inv.out << "]}\n";
    return allDone ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("tuning", "tuning STATION INSTANCE PAIRS",
           "Resolves a list of tuning pairs ('SV=50.0,MV=12.5') against the data items of\n"
           "INSTANCE and prints for each entry its status, its address (address part 1,\n"
           "byte offset), type and size, and the converted value. --json prints\n"
           "{instance, entries:[{name, status, meaning, addr1, offset, type, size,\n"
           "tunable, value}]}. Exit 0 when every entry converts to a tunable item, 1\n"
           "otherwise, 2 on bad usage.",
           zqtool::runTuning);
