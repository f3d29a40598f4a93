// zqektgen show STATION INSTANCE: what the instance queries answer for one
// instance of a station.
#include "command.h"
#include "instanceview.h"
#include "jsonout.h"
#include "keptdata/keptdata.h"
#include "quote.h"
#include "stationcheck.h"
#include "values.h"

#include <zqeeda/settings.h>
#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zqtool {
namespace {

// ---- output -------------------------------------------------------------

std::string hex(unsigned value, int width) {
    // Sixteen characters hold the prefix, the eight digits of a 32-bit value and the terminator.
    // The width is a minimum, not a limit: 512 with width 4 gives 0x0200, while a value that needs
    // more digits is printed in full.
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", width, value);
    return buf;
}

std::string opt(const std::optional<unsigned>& v) { return v ? std::to_string(*v) : "-"; }
nlohmann::json jopt(const std::optional<unsigned>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json();
}

nlohmann::json jsonUses(const bool (&uses)[kUses]) {
    nlohmann::json list = nlohmann::json::array();
    for (int u = 0; u < kUses; ++u)
        if (uses[u]) list.push_back(u);
    return list;
}

std::string scaleEntry(const FcBlScaleEntry& e) {
    return std::to_string(e.addr1) + "," + std::to_string(e.addr2);
}

nlohmann::json jsonScaleEntry(const FcBlScaleEntry& e) {
    return {{"addr1", e.addr1}, {"addr2", e.addr2}};
}

void printPlain(const InstanceView& v, std::ostream& os) {
    os << "instance " << v.name << "  number " << v.number << " (" << hex(v.number, 4) << ")  drp "
       << unsigned(v.drp) << (v.fieldbus ? "  fieldbus" : "") << (v.block ? "  block" : "") << "\n";
    if (v.skeleton)
        os << "skeleton " << v.skeleton->first << "  attribute " << v.skeleton->second << "\n";
    os << "mode item " << (v.modeItem ? "yes" : "no") << "  mode data "
       << (v.modeData ? hex(*v.modeData, 8) : "-") << "\n";
    os << "MODE address " << (v.mode.result == 0 ? scaleEntry(v.mode.info.entry[0]) : "-")
       << "  XMOD address " << (v.xmode.result == 0 ? scaleEntry(v.xmode.info.entry[0]) : "-")
       << "\n";
    os << "scale addresses";
    for (const FcBlScaleEntry& e : v.scale.info.entry) os << "  " << scaleEntry(e);
    os << (v.scale.result == 0 ? "" : "  (none found)") << "\n";
    os << "save records";
    for (int r : v.saveRecords) os << " " << r;
    os << (v.saveRecords.empty() ? " -" : "") << "\n";
    os << "status bits  CAS " << opt(v.cas) << "  PRD " << opt(v.prd) << "  AUT " << opt(v.aut)
       << "\n";
    os << "data items (" << v.items.size() << ")\n";
    for (const ItemView& it : v.items)
        os << "  " << it.name << "  address " << it.addr1 << "," << it.addr2 << "  type "
           << unsigned(it.cnct.dataType) << "  size " << unsigned(it.cnct.elemSize) << "  dims "
           << it.dim1 << "x" << it.dim2 << "  dict " << it.dictNo << "  uses " << usesText(it.uses)
           << "\n";
    os << "S-items (" << v.sItems.size() << ")\n";
    for (const SItemView& s : v.sItems)
        os << "  " << s.name << "  uses " << usesText(s.uses) << "\n";
    os << "terminals (" << v.terminals.size() << ")\n";
    for (const TermView& t : v.terminals)
        os << "  " << (t.name.empty() ? "(unnamed)" : t.name) << "  item "
           << (t.dataItem.empty() ? "-" : t.dataItem) << "  type " << unsigned(t.type)
           << "  direction " << unsigned(t.direction) << "  method " << hex(t.method, 4)
           << "  connection " << unsigned(t.cnct.cnct1) << "," << t.cnct.cnct2 << ","
           << t.cnct.cnct3 << "\n";
}

nlohmann::json instanceJson(const InstanceView& v) {
    nlohmann::json j = {{"name", v.name},
                        {"number", v.number},
                        {"drp", v.drp},
                        {"fieldbus", v.fieldbus},
                        {"block", v.block}};
    j["skeleton"] =
        v.skeleton ? nlohmann::json{{"name", v.skeleton->first}, {"attribute", v.skeleton->second}}
                   : nlohmann::json();
    j["modeItem"] = v.modeItem;
    j["modeData"] = jopt(v.modeData);
    j["mode"] = v.mode.result == 0 ? jsonScaleEntry(v.mode.info.entry[0]) : nlohmann::json();
    j["xmode"] = v.xmode.result == 0 ? jsonScaleEntry(v.xmode.info.entry[0]) : nlohmann::json();
    if (v.scale.result == 0) {
        j["scales"] = nlohmann::json::array();
        for (int k = 0; k < 3; ++k) j["scales"].push_back(jsonScaleEntry(v.scale.info.entry[k]));
    } else {
        j["scales"] = nullptr;
    }
    j["saveRecords"] = v.saveRecords;
    j["bits"] = {{"CAS", jopt(v.cas)}, {"PRD", jopt(v.prd)}, {"AUT", jopt(v.aut)}};
    nlohmann::json items = nlohmann::json::array(), sItems = nlohmann::json::array(),
                   terminals = nlohmann::json::array();
    for (const ItemView& it : v.items)
        items.push_back({{"name", it.name},
                         {"addr1", it.addr1},
                         {"addr2", it.addr2},
                         {"dataType", it.cnct.dataType},
                         {"elemSize", it.cnct.elemSize},
                         {"dim1", it.dim1},
                         {"dim2", it.dim2},
                         {"dictNo", it.dictNo},
                         {"uses", jsonUses(it.uses)}});
    for (const SItemView& si : v.sItems)
        sItems.push_back({{"name", si.name}, {"uses", jsonUses(si.uses)}});
    for (const TermView& t : v.terminals)
        terminals.push_back({{"name", t.name},
                             {"dataItem", t.dataItem},
                             {"type", t.type},
                             {"direction", t.direction},
                             {"method", t.method},
                             {"connection", {t.cnct.cnct1, t.cnct.cnct2, t.cnct.cnct3}}});
    j["dataItems"] = items;
    j["sItems"] = sItems;
    j["terminals"] = terminals;
    return j;
}

int runShow(Invocation& inv) {
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    std::string station = inv.args[0];
    if (int rc = IEdalInstOpen(project.data(), station.data())) {
        IEdalInstClose();
        return stationOpenFailed(inv, project, station, rc);
    }
    InstanceView view;
    if (!collectInstance(inv.args[1], view)) {
        const int code = noSuchInstance(inv, station, inv.args[1]);
        IEdalInstClose();
        return code;
    }
    // The kept tuning data's values, when the project keeps any.
    zqekteda::TuningData data;
    std::string why;
    std::vector<KeptValue> kept;
    if (zqekteda::readProjectTuningData(project, station, &data, &why))
        kept = keptValues(data, inv.args[1]);
    IEdalInstClose();
    if (inv.json) {
        nlohmann::json j = instanceJson(view);
        nlohmann::json values = nlohmann::json::object();
        for (const KeptValue& k : kept)
            values[k.item] = k.bytes.empty() ? nlohmann::json()
                                             : valueJson(k.type, k.bytes.data(), k.bytes.size());
        j["kept"] = values;
        writeJson(inv, j);
    } else {
        printPlain(view, inv.out);
        if (!kept.empty()) {
            inv.out << "kept values:";
            for (const KeptValue& k : kept) inv.out << " " << k.item << "=" << k.value;
            inv.out << "\n";
        }
    }
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("show", "show STATION INSTANCE",
           "Prints what the instance queries answer for INSTANCE of STATION: its number,\n"
           "DRP number, kind, skeleton, mode data and mode, extended-mode and scale item\n"
           "addresses, save records, the CAS/PRD/AUT status bits, and every data item\n"
           "(address, type, element size, dimensions, data-dictionary number, per-use\n"
           "entries 0-3), S-item and terminal (data item, type, direction, method,\n"
           "connection information), and the kept tuning data's value of each data item\n"
           "(its first element). --json prints one JSON object. Exit 2 when the\n"
           "station cannot be opened or has no such instance.",
           zqtool::runShow);
