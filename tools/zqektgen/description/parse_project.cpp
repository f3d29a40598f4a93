// The whole description: the project, its stations, the system object's
// tables, the other-station instances and the engineering tables.
#include "jsonread.h"
#include "model.h"

#include <set>

namespace zqdesc {

namespace {

using namespace zqekteda;

// A text for the tab-separated project files: no tab or line break.
std::string tableText(const Node& n, const char* key, size_t maxLength, bool required) {
    std::string s = required ? n.requiredText(key, maxLength) : n.text(key, maxLength);
    if (s.find_first_of("\t\r\n") != std::string::npos)
        n.at(key).fail("text may not hold a tab or a line break");
    return s;
}

// Status groups by the name of their status item, or by number.
int readGroup(const Node& entry) {
    Node g = entry.at("group");
    if (g.value().is_string()) {
        static const std::pair<const char*, int> kNamed[] = {
            {"MODE", 2}, {"BSTS", 3}, {"ALRM", 4}, {"AFLS", 5}, {"AOFS", 6}, {"AF", 7}};
        std::string s = g.value().get<std::string>();
        for (const auto& named : kNamed)
            if (s == named.first) return named.second;
    }
    return static_cast<int>(g.asInteger(0, 0xFFFF));
}

std::vector<StatusEntry> readStatusList(const Node& tables, const char* key,
                                        const std::set<std::string>& stations) {
    std::vector<StatusEntry> out;
    for (const Node& n : tables.items(key)) {
        n.expectObject({"station", "group", "name", "bit"});
        StatusEntry e;
        e.station = tableText(n, "station", 64, true);
        if (!stations.count(e.station)) n.at("station").fail("no station \"" + e.station + "\" in the project");
        e.group = readGroup(n);
        e.name = tableText(n, "name", 64, true);
        e.bit = static_cast<unsigned int>(n.requiredInteger("bit", 1, 32));
        out.push_back(e);
    }
    return out;
}

CheckMethodInfo readCheckInfo(const Node& n) {
    CheckMethodInfo info;
    info.code = static_cast<int16_t>(n.requiredInteger("code", -0x8000, 0xFFFF));
    info.kind = static_cast<uint8_t>(n.requiredInteger("kind", 0, 0xFF));
    return info;
}

CheckMethodTables readCheckMethods(const Node& n) {
    n.expectObject({"byCode", "byType"});
    CheckMethodTables t;
    for (const Node& e : n.items("byCode")) {
        e.expectObject({"blockCode", "methodCode", "code", "kind"});
        CheckMethodByCode c;
        c.blockCode = static_cast<int>(e.requiredInteger("blockCode", 0, 0xFFFF));
        c.methodCode = static_cast<int>(e.requiredInteger("methodCode", 0, 0xFFFF));
        c.info = readCheckInfo(e);
        t.byCode.push_back(c);
    }
    for (const Node& e : n.items("byType")) {
        e.expectObject({"blockType", "methodCode", "code", "kind"});
        CheckMethodByType c;
        c.blockType = tableText(e, "blockType", 31, true);
        c.methodCode = static_cast<int>(e.requiredInteger("methodCode", 0, 0xFFFF));
        c.info = readCheckInfo(e);
        t.byType.push_back(c);
    }
    return t;
}

std::vector<OtherInstance> readOtherInstances(const Node& system) {
    std::vector<OtherInstance> out;
    for (const Node& n : system.items("otherInstances")) {
        n.expectObject({"number", "name", "station", "blockType", "items"});
        OtherInstance o;
        o.number = static_cast<uint16_t>(n.requiredInteger("number", 0, 0xFFFF));
        o.name = tableText(n, "name", 8, true);
        o.station = tableText(n, "station", 64, true);
        o.blockType = tableText(n, "blockType", 31, false);
        for (const Node& i : n.items("items")) {
            i.expectObject({"name", "dim1", "dim2", "dataType", "checkMethods"});
            OtherItem item;
            item.name = tableText(i, "name", 8, true);
            item.dim1 = static_cast<uint16_t>(i.integer("dim1", 0, 0xFFFF));
            item.dim2 = static_cast<uint16_t>(i.integer("dim2", 0, 0xFFFF));
            item.dataType = static_cast<uint8_t>(i.integer("dataType", 0, 0xFF));
            std::vector<Node> codes = i.items("checkMethods");
            if (codes.size() > 4) i.at("checkMethods").fail("at most 4 check-method codes");
            for (size_t k = 0; k < codes.size(); ++k)
                item.checkMethods[k] = static_cast<uint8_t>(codes[k].asInteger(0, 0xFF));
            o.items.push_back(item);
        }
        out.push_back(o);
    }
    return out;
}

void readEngineering(const Node& n, ProjectDesc* p) {
    n.expectObject({"definitions", "references"});
    for (const Node& d : n.items("definitions")) {
        d.expectObject({"defType", "defName", "defText"});
        _ZQEEngDefTbl def{};
        def.defType = d.requiredText("defType", 255).c_str();
        def.defName = d.requiredText("defName", 255).c_str();
        def.defText = d.text("defText", 4095).c_str();
        for (const auto& other : p->definitions)
            if (other.defType == def.defType && other.defName == def.defName)
                d.fail("duplicate definition " + def.defType.str() + " " + def.defName.str());
        p->definitions.push_back(def);
    }
    for (const Node& r : n.items("references")) {
        r.expectObject({"fromType", "fromName", "fromItem", "toType", "toName", "toItem"});
        _ZQEEngRefTbl ref{};
        ref.fromType = r.requiredText("fromType", 255).c_str();
        ref.fromName = r.requiredText("fromName", 255).c_str();
        ref.fromItem = r.text("fromItem", 255).c_str();
        ref.toType = r.requiredText("toType", 255).c_str();
        ref.toName = r.requiredText("toName", 255).c_str();
        ref.toItem = r.text("toItem", 255).c_str();
        p->references.push_back(ref);
    }
}

}  // namespace

ProjectDesc readProject(const json& document) {
    Node root(document, "");
    root.expectObject({"project", "stations", "system", "engineering"});
    ProjectDesc p;
    p.name = root.requiredText("project", 64);
    // The station context keeps 8 characters of a project name.
    checkFolderName(root.at("project"), p.name, 8);
    std::vector<Node> stations = root.at("stations").elements();
    if (stations.empty()) root.at("stations").fail("a project needs at least one station");
    std::set<std::string> names;
    for (const Node& s : stations) {
        p.stations.push_back(readStation(s));
        if (!names.insert(p.stations.back().name).second)
            s.at("name").fail("duplicate station \"" + p.stations.back().name + "\"");
    }
    if (root.has("system")) {
        Node system = root.at("system");
        system.expectObject({"statusTables", "checkMethods", "otherInstances"});
        if (system.has("statusTables")) {
            Node tables = system.at("statusTables");
            tables.expectObject({"table1", "table2"});
            p.statusTables.table1 = readStatusList(tables, "table1", names);
            p.statusTables.table2 = readStatusList(tables, "table2", names);
        }
        if (system.has("checkMethods")) p.checkMethods = readCheckMethods(system.at("checkMethods"));
        p.otherInstances = readOtherInstances(system);
    }
    if (root.has("engineering")) readEngineering(root.at("engineering"), &p);
    return p;
}

}  // namespace zqdesc
