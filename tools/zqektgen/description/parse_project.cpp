// The whole description: the project, its stations, the system object's
// tables, the other-station instances and the engineering tables.
#include "jsonread.h"
#include "model.h"

#include <set>
#include <utility>

namespace zqdesc {

namespace {

using namespace zqekteda;

// A text for the tab-separated project files: no tab or line break.
std::string tableText(Value& v, size_t maxLength) {
    std::string s = v.text(maxLength);
    if (s.find_first_of("\t\r\n") != std::string::npos) v.fail("text may not hold a tab or a line break");
    return s;
}

// Status groups by the name of their status item, or by number.
int readGroup(Value& v) {
    if (!v.isText()) return static_cast<int>(v.integer(0, 0xFFFF));
    static const std::pair<const char*, int> kNamed[] = {
        {"MODE", 2}, {"BSTS", 3}, {"ALRM", 4}, {"AFLS", 5}, {"AOFS", 6}, {"AF", 7}};
    std::string s = v.text(64);
    for (const auto& named : kNamed)
        if (s == named.first) return named.second;
    return static_cast<int>(v.integerText(s, 0, 0xFFFF));
}

// A status entry names a station that may be described after it: the
// stations are checked once the whole document is read.
struct StationRef {
    std::string pointer, station;
};

std::vector<StatusEntry> readStatusList(Value& list, std::vector<StationRef>* refs) {
    static const Fields kFields{"station", "group", "name", "bit"};
    enum { Station, Group, Name, Bit };
    std::vector<StatusEntry> out;
    list.elements([&](size_t, Value& n) {
        StatusEntry e;
        uint64_t seen = n.members(kFields, [&](int f, Value& v) {
            switch (f) {
            case Station:
                e.station = tableText(v, 64);
                refs->push_back({v.path().pointer(), e.station});
                break;
            case Group: e.group = readGroup(v); break;
            case Name: e.name = tableText(v, 64); break;
            case Bit: e.bit = static_cast<unsigned int>(v.integer(1, 32)); break;
            }
        });
        for (const char* required : {"station", "group", "name", "bit"}) n.require(seen, kFields, required);
        out.push_back(e);
    });
    return out;
}

StatusTables readStatusTables(Value& tables, std::vector<StationRef>* refs) {
    static const Fields kFields{"table1", "table2"};
    StatusTables t;
    tables.members(kFields, [&](int f, Value& v) {
        (f == 0 ? t.table1 : t.table2) = readStatusList(v, refs);
    });
    return t;
}

// The members shared by both kinds of check-method entries: code and kind.
bool readCheckInfo(int f, int codeField, Value& v, CheckMethodInfo* info) {
    if (f == codeField) info->code = static_cast<int16_t>(v.integer(-0x8000, 0xFFFF));
    else if (f == codeField + 1) info->kind = static_cast<uint8_t>(v.integer(0, 0xFF));
    else return false;
    return true;
}

CheckMethodTables readCheckMethods(Value& n) {
    static const Fields kFields{"byCode", "byType"};
    static const Fields kByCode{"blockCode", "methodCode", "code", "kind"};
    static const Fields kByType{"blockType", "methodCode", "code", "kind"};
    CheckMethodTables t;
    n.members(kFields, [&](int f, Value& list) {
        const Fields& fields = f == 0 ? kByCode : kByType;
        list.elements([&](size_t, Value& e) {
            CheckMethodByCode byCode;
            CheckMethodByType byType;
            CheckMethodInfo info;
            uint64_t seen = e.members(fields, [&](int m, Value& v) {
                if (readCheckInfo(m, 2, v, &info)) return;
                if (m == 1) byCode.methodCode = byType.methodCode = static_cast<int>(v.integer(0, 0xFFFF));
                else if (f == 0) byCode.blockCode = static_cast<int>(v.integer(0, 0xFFFF));
                else byType.blockType = tableText(v, 31);
            });
            for (int m = 0; m < 4; ++m) e.require(seen, fields, fields.name(m));
            if (f == 0) {
                byCode.info = info;
                t.byCode.push_back(byCode);
            } else {
                byType.info = info;
                t.byType.push_back(byType);
            }
        });
    });
    return t;
}

// Up to 4 check-method codes.
void readCodes(Value& v, uint8_t* out) {
    v.elements([&](size_t i, Value& code) {
        if (i >= 4) v.fail("at most 4 check-method codes");
        out[i] = static_cast<uint8_t>(code.integer(0, 0xFF));
    });
}

OtherItem readOtherItem(Value& n) {
    static const Fields kFields{"name", "dim1", "dim2", "dataType", "checkMethods"};
    enum { Name, Dim1, Dim2, DataType, CheckMethods };
    OtherItem item;
    uint64_t seen = n.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case Name: item.name = tableText(v, 8); break;
        case Dim1: item.dim1 = static_cast<uint16_t>(v.integer(0, 0xFFFF)); break;
        case Dim2: item.dim2 = static_cast<uint16_t>(v.integer(0, 0xFFFF)); break;
        case DataType: item.dataType = static_cast<uint8_t>(v.integer(0, 0xFF)); break;
        case CheckMethods: readCodes(v, item.checkMethods.data()); break;
        }
    });
    n.require(seen, kFields, "name");
    return item;
}

std::vector<OtherInstance> readOtherInstances(Value& list) {
    static const Fields kFields{"number", "name", "station", "blockType", "items"};
    enum { Number, Name, Station, BlockType, Items };
    std::vector<OtherInstance> out;
    list.elements([&](size_t, Value& n) {
        OtherInstance o;
        uint64_t seen = n.members(kFields, [&](int f, Value& v) {
            switch (f) {
            case Number: o.number = static_cast<uint16_t>(v.integer(0, 0xFFFF)); break;
            case Name: o.name = tableText(v, 8); break;
            case Station: o.station = tableText(v, 64); break;
            case BlockType: o.blockType = tableText(v, 31); break;
            case Items: v.elements([&](size_t, Value& i) { o.items.push_back(readOtherItem(i)); }); break;
            }
        });
        for (const char* required : {"number", "name", "station"}) n.require(seen, kFields, required);
        out.push_back(o);
    });
    return out;
}

void readSystem(Value& system, ProjectDesc* p, std::vector<StationRef>* refs) {
    static const Fields kFields{"statusTables", "checkMethods", "otherInstances"};
    system.members(kFields, [&](int f, Value& v) {
        if (f == 0) p->statusTables = readStatusTables(v, refs);
        else if (f == 1) p->checkMethods = readCheckMethods(v);
        else p->otherInstances = readOtherInstances(v);
    });
}

void readDefinitions(Value& list, ProjectDesc* p) {
    static const Fields kFields{"defType", "defName", "defText"};
    std::set<std::pair<std::string, std::string>> keys;
    list.elements([&](size_t, Value& d) {
        _ZQEEngDefTbl def{};
        uint64_t seen = d.members(kFields, [&](int f, Value& v) {
            std::string s = v.text(f == 2 ? 4095 : 255);
            (f == 0 ? def.defType : f == 1 ? def.defName : def.defText) = s.c_str();
        });
        d.require(seen, kFields, "defType");
        d.require(seen, kFields, "defName");
        if (!keys.insert({def.defType.str(), def.defName.str()}).second)
            d.fail("duplicate definition " + def.defType.str() + " " + def.defName.str());
        p->definitions.push_back(def);
    });
}

void readReferences(Value& list, ProjectDesc* p) {
    static const Fields kFields{"fromType", "fromName", "fromItem", "toType", "toName", "toItem"};
    static CString _ZQEEngRefTbl::*const kMembers[] = {&_ZQEEngRefTbl::fromType, &_ZQEEngRefTbl::fromName,
                                                      &_ZQEEngRefTbl::fromItem, &_ZQEEngRefTbl::toType,
                                                      &_ZQEEngRefTbl::toName,   &_ZQEEngRefTbl::toItem};
    list.elements([&](size_t, Value& r) {
        _ZQEEngRefTbl ref{};
        uint64_t seen = r.members(kFields, [&](int f, Value& v) { ref.*kMembers[f] = v.text(255).c_str(); });
        for (const char* required : {"fromType", "fromName", "toType", "toName"}) r.require(seen, kFields, required);
        p->references.push_back(ref);
    });
}

void readEngineering(Value& n, ProjectDesc* p) {
    static const Fields kFields{"definitions", "references"};
    n.members(kFields, [&](int f, Value& v) { f == 0 ? readDefinitions(v, p) : readReferences(v, p); });
}

void readStations(Value& list, ProjectDesc* p) {
    std::set<std::string> names;
    size_t n = list.elements([&](size_t, Value& s) {
        p->stations.push_back(readStation(s));
        if (!names.insert(p->stations.back().name).second)
            s.failAt("name", "duplicate station \"" + p->stations.back().name + "\"");
    });
    if (n == 0) list.fail("a project needs at least one station");
}

ProjectDesc readRoot(Value& root) {
    static const Fields kFields{"project", "stations", "system", "engineering"};
    enum { Project, Stations, System, Engineering };
    ProjectDesc p;
    std::vector<StationRef> refs;
    uint64_t seen = root.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case Project:
            p.name = v.text(64);
            // The station context keeps 8 characters of a project name.
            checkFolderName(v, p.name, 8);
            break;
        case Stations: readStations(v, &p); break;
        case System: readSystem(v, &p, &refs); break;
        case Engineering: readEngineering(v, &p); break;
        }
    });
    root.require(seen, kFields, "project");
    root.require(seen, kFields, "stations");
    for (const StationRef& ref : refs) {
        bool known = false;
        for (const StationDesc& s : p.stations) known = known || s.name == ref.station;
        if (!known) throw DescError(ref.pointer, "no station \"" + ref.station + "\" in the project");
    }
    return p;
}

}  // namespace

ProjectDesc readProject(std::string& text) {
    ProjectDesc p;
    readDocument(text, [&](Value& root) { p = readRoot(root); });
    return p;
}

}  // namespace zqdesc
