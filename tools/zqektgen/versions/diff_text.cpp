/*
 * Writes the changes as plain text and supplies the short phrases that the HTML page shares.
 * writeChangesText prints the two origins, one summary line per station and then the details of
 * the stations that changed. stationSummary joins the counts, while connectionText and endText
 * spell out a connection.
 */
#include "diff_output.h"

#include <ostream>

namespace zqversions {

namespace {

std::string valueText(const Json& v) {
    // Invalid UTF-8 is replaced rather than thrown on, and the value stays on one line, which
    // keeps each field to a line of its own.
    return v.is_null() ? "(none)" : v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string counted(size_t n, const char* noun) {
    // 1 gives "1 block"; 0 and 2 give "0 blocks" and "2 blocks".
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// "2 blocks added, 1 removed" from the counts of each change, in a fixed order.
template <class List>
std::string countsOf(const List& list, const char* noun) {
    std::string out;
    for (Change c : {Change::Added, Change::Removed, Change::Changed, Change::Renamed}) {
        size_t n = 0;
        for (const auto& e : list) n += e.change == c;
        if (n == 0) continue;
        // The noun goes with the first count alone; later ones are joined by a comma. Counts of
        // zero are skipped, so an unchanged list gives an empty string.
        out += out.empty() ? counted(n, noun) + " " : ", " + std::to_string(n) + " ";
        out += changeWord(c);
    }
    return out;
}

void writeFields(const std::vector<FieldChange>& fields, const char* indent, std::ostream& out) {
    for (const FieldChange& f : fields)
        out << indent << f.path << ": " << valueText(f.before) << " -> " << valueText(f.after)
            << "\n";
}

void writeStation(const StationChanges& s, std::ostream& out) {
    out << "\n" << s.name << "\n";
    for (const BlockChange& b : s.blocks) {
        out << "  block " << b.name << " (" << b.number << ") " << changeWord(b.change);
        if (b.change == Change::Renamed) out << " from " << b.oldName;
        out << "\n";
        writeFields(b.fields, "    ", out);
    }
    for (const ConnectionChange& c : s.connections) {
        out << "  connection " << changeWord(c.change) << ": ";
        if (c.change == Change::Added)
            out << connectionText(c.after);
        else if (c.change == Change::Removed)
            out << connectionText(c.before);
        else
            out << connectionText(c.before) << "  now  " << connectionText(c.after);
        out << "\n";
    }
    writeFields(s.other, "  ", out);
}

}  // namespace

std::string endText(const ConnectionEnd& e) {
    // The item is appended to a label just as to a tag; an end with all three parts empty reads
    // "(none)".
    std::string out = e.tag.empty() ? e.label : e.tag;
    if (!e.item.empty()) out += "." + e.item;
    return out.empty() ? "(none)" : out;
}

std::string connectionText(const Connection& c) {
    return endText(c.source) + " -> " + endText(c.destination) + (c.unpaired ? " (unpaired)" : "");
}

std::string stationSummary(const StationChanges& s) {
    // A station on one side has no changes to count, so its number of blocks stands in for them.
    if (s.presence == Presence::OnlyA) return "only in A (" + counted(s.instancesA, "block") + ")";
    if (s.presence == Presence::OnlyB) return "only in B (" + counted(s.instancesB, "block") + ")";
    std::string out;
    // Empty parts are dropped before joining, so no stray semicolon appears, and "no change"
    // remains when all three are empty.
    for (const std::string& part :
         {countsOf(s.blocks, "block"), countsOf(s.connections, "connection"),
          s.other.empty() ? std::string() : counted(s.other.size(), "other field") + " changed"})
        if (!part.empty()) out += (out.empty() ? "" : "; ") + part;
    return out.empty() ? "no change" : out;
}

void writeChangesText(const ProjectChanges& p, std::ostream& out) {
    out << "A: " << p.projectA << " (" << p.originA << ")\n"
        << "B: " << p.projectB << " (" << p.originB << ")\n";
    // Summary lines cover every station, including unchanged ones; the second loop below gives
    // details only for changed stations present on both sides.
    for (const StationChanges& s : p.stations)
        out << "station " << s.name << ": " << stationSummary(s) << "\n";
    if (!p.project.empty())
        out << "project tables: " << counted(p.project.size(), "field") << " changed\n";
    for (const StationChanges& s : p.stations)
        if (!s.empty() && s.presence == Presence::Both) writeStation(s, out);
    if (!p.project.empty()) {
        out << "\nproject tables\n";
        writeFields(p.project, "  ", out);
    }
}

}  // namespace zqversions
