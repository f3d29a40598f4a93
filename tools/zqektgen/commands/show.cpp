// zqektgen show STATION INSTANCE: what the instance queries answer for one
// instance of a station.
#include "command.h"
#include "keptdata/keptdata.h"
#include "instanceview.h"
#include "quote.h"

#include <zqeeda/settings.h>
#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace zqtool {
namespace {

// ---- output -------------------------------------------------------------

std::string hex(unsigned value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", width, value);
    return buf;
}

std::string opt(const std::optional<unsigned>& v) { return v ? std::to_string(*v) : "-"; }
std::string jopt(const std::optional<unsigned>& v) { return v ? std::to_string(*v) : "null"; }

std::string jsonUses(const bool (&uses)[kUses]) {
    std::string s = "[";
    for (int u = 0; u < kUses; ++u)
        if (uses[u]) s += (s.size() > 1 ? "," : "") + std::to_string(u);
    return s + "]";
}

std::string scaleEntry(const FcBlScaleEntry& e) {
    return std::to_string(e.addr1) + "," + std::to_string(e.addr2);
}

std::string jsonScaleEntry(const FcBlScaleEntry& e) {
    return "{\"addr1\":" + std::to_string(e.addr1) + ",\"addr2\":" + std::to_string(e.addr2) + "}";
}

void printPlain(const InstanceView& v, std::ostream& os) {
    os << "instance " << v.name << "  number " << v.number << " (" << hex(v.number, 4) << ")  drp "
       << unsigned(v.drp) << (v.fieldbus ? "  fieldbus" : "") << (v.block ? "  block" : "") << "\n";
    if (v.skeleton) os << "skeleton " << v.skeleton->first << "  attribute " << v.skeleton->second << "\n";
    os << "mode item " << (v.modeItem ? "yes" : "no") << "  mode data "
       << (v.modeData ? hex(*v.modeData, 8) : "-") << "\n";
    os << "MODE address " << (v.mode.result == 0 ? scaleEntry(v.mode.info.entry[0]) : "-")
       << "  XMOD address " << (v.xmode.result == 0 ? scaleEntry(v.xmode.info.entry[0]) : "-") << "\n";
    os << "scale addresses";
    for (const FcBlScaleEntry& e : v.scale.info.entry) os << "  " << scaleEntry(e);
    os << (v.scale.result == 0 ? "" : "  (none found)") << "\n";
    os << "save records";
    for (int r : v.saveRecords) os << " " << r;
    os << (v.saveRecords.empty() ? " -" : "") << "\n";
    os << "status bits  CAS " << opt(v.cas) << "  PRD " << opt(v.prd) << "  AUT " << opt(v.aut) << "\n";
    os << "data items (" << v.items.size() << ")\n";
    for (const ItemView& it : v.items)
        os << "  " << it.name << "  address " << it.addr1 << "," << it.addr2 << "  type "
           << unsigned(it.cnct.dataType) << "  size " << unsigned(it.cnct.elemSize) << "  dims "
           << it.dim1 << "x" << it.dim2 << "  dict " << it.dictNo << "  uses " << usesText(it.uses)
           << "\n";
    os << "S-items (" << v.sItems.size() << ")\n";
    for (const SItemView& s : v.sItems) os << "  " << s.name << "  uses " << usesText(s.uses) << "\n";
    os << "terminals (" << v.terminals.size() << ")\n";
    for (const TermView& t : v.terminals)
        os << "  " << (t.name.empty() ? "(unnamed)" : t.name) << "  item "
           << (t.dataItem.empty() ? "-" : t.dataItem) << "  type " << unsigned(t.type)
           << "  direction " << unsigned(t.direction) << "  method " << hex(t.method, 4)
           << "  connection " << unsigned(t.cnct.cnct1) << "," << t.cnct.cnct2 << ","
           << t.cnct.cnct3 << "\n";
}

void printJson(const InstanceView& v, const std::vector<KeptValue>& kept, std::ostream& os) {
    std::ostringstream o;
    o << "{\"name\":" << jsonString(v.name) << ",\"number\":" << v.number
      << ",\"drp\":" << unsigned(v.drp) << ",\"fieldbus\":" << (v.fieldbus ? "true" : "false")
      << ",\"block\":" << (v.block ? "true" : "false") << ",\"skeleton\":";
    if (v.skeleton)
        o << "{\"name\":" << jsonString(v.skeleton->first) << ",\"attribute\":" << v.skeleton->second << "}";
    else
        o << "null";
    o << ",\"modeItem\":" << (v.modeItem ? "true" : "false") << ",\"modeData\":" << jopt(v.modeData)
      << ",\"mode\":" << (v.mode.result == 0 ? jsonScaleEntry(v.mode.info.entry[0]) : "null")
      << ",\"xmode\":" << (v.xmode.result == 0 ? jsonScaleEntry(v.xmode.info.entry[0]) : "null")
      << ",\"scales\":";
    if (v.scale.result == 0) {
        o << "[";
        for (int k = 0; k < 3; ++k) o << (k ? "," : "") << jsonScaleEntry(v.scale.info.entry[k]);
        o << "]";
    } else {
        o << "null";
    }
    o << ",\"saveRecords\":[";
    for (size_t i = 0; i < v.saveRecords.size(); ++i) o << (i ? "," : "") << v.saveRecords[i];
    o << "],\"bits\":{\"CAS\":" << jopt(v.cas) << ",\"PRD\":" << jopt(v.prd) << ",\"AUT\":" << jopt(v.aut)
      << "},\"dataItems\":[";
    for (size_t i = 0; i < v.items.size(); ++i) {
        const ItemView& it = v.items[i];
        o << (i ? "," : "") << "{\"name\":" << jsonString(it.name) << ",\"addr1\":" << it.addr1
          << ",\"addr2\":" << it.addr2 << ",\"dataType\":" << unsigned(it.cnct.dataType)
          << ",\"elemSize\":" << unsigned(it.cnct.elemSize) << ",\"dim1\":" << it.dim1
          << ",\"dim2\":" << it.dim2 << ",\"dictNo\":" << it.dictNo << ",\"uses\":" << jsonUses(it.uses)
          << "}";
    }
    o << "],\"sItems\":[";
    for (size_t i = 0; i < v.sItems.size(); ++i)
        o << (i ? "," : "") << "{\"name\":" << jsonString(v.sItems[i].name)
          << ",\"uses\":" << jsonUses(v.sItems[i].uses) << "}";
    o << "],\"terminals\":[";
    for (size_t i = 0; i < v.terminals.size(); ++i) {
        const TermView& t = v.terminals[i];
        o << (i ? "," : "") << "{\"name\":" << jsonString(t.name) << ",\"dataItem\":"
          << jsonString(t.dataItem) << ",\"type\":" << unsigned(t.type) << ",\"direction\":"
          << unsigned(t.direction) << ",\"method\":" << t.method << ",\"connection\":["
          << unsigned(t.cnct.cnct1) << "," << t.cnct.cnct2 << "," << t.cnct.cnct3 << "]}";
    }
    o << "],\"kept\":{";
    for (size_t i = 0; i < kept.size(); ++i) o << (i ? "," : "") << jsonString(kept[i].item) << ":" << jsonString(kept[i].value);
    o << "}}";
    os << o.str() << "\n";
}

int runShow(Invocation& inv) {
    if (inv.args.size() != 2) {
        inv.err << "usage: zqektgen show STATION INSTANCE\n";
        return kExitUsage;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    std::string station = inv.args[0];
    if (IEdalInstOpen(project.data(), station.data()) != 0) {
        inv.err << "zqektgen: cannot open station " << quoteInput(station) << " of project " << quoteInput(project) << "\n";
        IEdalInstClose();
        return kExitFailed;
    }
    InstanceView view;
    bool found = collectInstance(inv.args[1], view);
    // The kept tuning data's values, when the project keeps any.
    zqekteda::TuningData data;
    std::string why;
    std::vector<KeptValue> kept;
    if (found && zqekteda::readProjectTuningData(project, station, &data, &why)) kept = keptValues(data, inv.args[1]);
    IEdalInstClose();
    if (!found) {
        inv.err << "zqektgen: no instance " << quoteInput(inv.args[1]) << " in station " << quoteInput(station) << "\n";
        return kExitFailed;
    }
    if (inv.json) {
        printJson(view, kept, inv.out);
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
           "(its first element). --json prints one JSON object. Exit 1 when the\n"
           "station cannot be opened or has no such instance.",
           zqtool::runShow);
