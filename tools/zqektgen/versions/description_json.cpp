#include "description_json.h"
#include "description/jobs.h"
#include "typed_form.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <ostream>

namespace zqversions {

using namespace zqekteda;

namespace {

// Sets a field only when it differs from the description's default.
template <class T>
void put(Json& j, const char* key, const T& value) {
    if (value != T{}) j[key] = value;
}
void putText(Json& j, const char* key, const std::string& value) {
    if (!value.empty()) j[key] = value;
}
void putText(Json& j, const char* key, const CString& value) {
    if (!value.str().empty()) j[key] = value.str();
}
void putRaw(Json& j, const std::vector<uint8_t>& raw) {
    std::string text = hexText(raw.data(), raw.size());
    if (!text.empty()) j["raw"] = text;
}

Json perUse(const std::vector<PerUseEntry>& entries) {
    Json out = Json::array();
    for (const PerUseEntry& e : entries) out.push_back(hexText(e.data(), e.size()));
    return out;
}

template <size_t N>
void putCodes(Json& j, const char* key, const std::array<uint8_t, N>& codes) {
    size_t n = N;
    while (n > 0 && codes[n - 1] == 0) --n;
    if (n == 0) return;
    Json list = Json::array();
    for (size_t i = 0; i < n; ++i) list.push_back(codes[i]);
    j[key] = list;
}

Json dataItem(const DataItemContents& d) {
    Json j;
    j["name"] = d.name;
    put(j, "dim1", d.dim1);
    put(j, "dim2", d.dim2);
    put(j, "voxalType", d.voxalType);
    put(j, "dataType", d.dataType);
    put(j, "elemSize", d.elemSize);
    putCodes(j, "checkMethods", d.checkMethods);
    put(j, "stsChangeTable", d.stsChangeTable);
    put(j, "statusGroup", d.statusGroup);
    put(j, "attr38", d.referenceAttrs);
    put(j, "attr39", d.shapeAttrs);
    put(j, "addr1", d.addr1);
    put(j, "addr2", d.addr2);
    if (!d.perUse.empty()) j["perUse"] = perUse(d.perUse);
    putText(j, "initKind", d.initKind);
    putText(j, "initSource", d.initSource);
    put(j, "attr307", d.tuneFlags);
    put(j, "attr308", d.parFlags);
    put(j, "altAddr1", d.altAddr1);
    put(j, "altAddr2", d.altAddr2);
    putRaw(j, d.raw);
    return j;
}

Json sItem(const SItemContents& s) {
    Json j;
    j["name"] = s.name;
    if (!s.perUse.empty()) j["perUse"] = perUse(s.perUse);
    putRaw(j, s.raw);
    return j;
}

Json terminal(const TerminalContents& t) {
    Json j;
    j["name"] = t.name;
    putText(j, "dataItem", t.dataItem);
    put(j, "cnct1", t.cnct1);
    put(j, "cnct2", t.cnct2);
    put(j, "cnct3", t.cnct3);
    put(j, "type", t.type);
    put(j, "direction", t.direction);
    put(j, "method", t.method);
    putRaw(j, t.raw);
    return j;
}

Json common(const CommonContents& c) {
    Json j = Json::object();
    put(j, "firstDictNo", c.firstDictNo);
    size_t n = 3;
    while (n > 0 && c.scaleItems[n - 1].empty()) --n;
    if (n > 0)
        j["scaleItems"] = std::vector<std::string>(c.scaleItems.begin(), c.scaleItems.begin() + n);
    if (!c.saveRecords.empty()) j["saveRecords"] = c.saveRecords;
    put(j, "modeWord", c.modeWord);
    putRaw(j, c.raw);
    return j;
}

Json skeleton(const SkeletonContents& s) {
    Json j = Json::object();
    putText(j, "name", s.name);
    put(j, "attribute", s.attribute);
    putRaw(j, s.raw);
    return j;
}

template <class List, class Describe>
void putList(Json& j, const char* key, const List& list, Describe describe) {
    if (list.empty()) return;
    Json out = Json::array();
    for (const auto& e : list) out.push_back(describe(e));
    j[key] = std::move(out);
}

Json instances(const std::vector<InstanceContents>& list) {
    Json out = Json::array();
    for (const InstanceContents& i : list) out.push_back(describeInstance(i));
    return out;
}

}  // namespace

Json describeElement(const _ZQEElemTbl& e) {
    Json j;
    putText(j, "elemKey", e.elemKey);
    putText(j, "elemName", e.elemName);
    putText(j, "tagName", e.tagName);
    putText(j, "tagComment", e.tagComment);
    put(j, "elemKind", e.elemKind);
    putText(j, "label", e.label);
    putText(j, "unit", e.unit);
    put(j, "word28", e.word28);
    put(j, "word32", e.word32);
    putText(j, "str36", e.str36);
    put(j, "word40", e.word40);
    putText(j, "str44", e.str44);
    put(j, "word48", e.word48);
    put(j, "word52", e.word52);
    put(j, "refFlag", e.refFlag);
    put(j, "word60", e.word60);
    putText(j, "str64", e.str64);
    putText(j, "str68", e.str68);
    putText(j, "str72", e.str72);
    putText(j, "str76", e.str76);
    auto words = [&](const char* key, const uint32_t* w, size_t count) {
        while (count > 0 && w[count - 1] == 0) --count;
        if (count) j[key] = std::vector<uint32_t>(w, w + count);
    };
    words("word80", e.word80, 7);
    put(j, "pioKind", e.pioKind);
    put(j, "acm", e.acm);
    words("word116", e.word116, 3);
    putText(j, "str128", e.str128);
    words("word132", e.word132, 2);
    return j;
}

Json describeTag(const zqeeda::TagDefinition& t) {
    Json j;
    j["name"] = t.tagName;
    putText(j, "instance", t.instName);
    j["instNo"] = t.instNo;  // always: the reader would look it up otherwise
    put(j, "blockNo", t.blockNo);
    put(j, "elemNo", t.elemNo);
    put(j, "word280", t.word280);
    putText(j, "text133", t.text133);
    putText(j, "text271", t.text271);
    return j;
}

namespace {

Json statusChange(const std::vector<zqdesc::StatusChangeTable>& tables) {
    Json out = Json::array();
    for (size_t t = 0; t < tables.size(); ++t) {
        Json entries = Json::array();
        for (const zqdesc::StatusChangeEntry& e : tables[t])
            entries.push_back({{"name", e.name}, {"number", e.number}});
        out.push_back({{"table", t + 1}, {"entries", std::move(entries)}});
    }
    return out;
}

Json voxalFunction(const zqdesc::VoxalFunction& f) {
    Json j;
    j["name"] = f.name;
    Json args = Json::array();
    for (const auto& a : f.arguments) args.push_back(hexText(a.data(), a.size()));
    if (!args.empty()) j["arguments"] = std::move(args);
    return j;
}

Json config(const StationConfig& c) {
    Json j = Json::object();
    put(j, "stationNo", c.stationNo);
    put(j, "domainNo", c.domainNo);
    put(j, "subNo", c.subNo);
    putRaw(j, c.raw);
    return j;
}

Json constants(const std::vector<uint8_t>& table) {
    Json j = Json::object();
    if (table.size() != zqeeda::kStnConstMinSize) j["size"] = table.size();
    std::vector<uint8_t> rest = table;
    const size_t at = zqeeda::kStnConstWordLimitOffset;
    int16_t limit;
    std::memcpy(&limit, rest.data() + at, 2);
    if (limit != 0) j["wordLimit"] = limit;
    rest[at] = rest[at + 1] = 0;
    putRaw(j, rest);
    return j;
}

Json statusEntries(const std::vector<StatusEntry>& list) {
    Json out = Json::array();
    for (const StatusEntry& e : list)
        out.push_back(
            {{"station", e.station}, {"group", e.group}, {"name", e.name}, {"bit", e.bit}});
    return out;
}

}  // namespace

Json describeSystem(const zqdesc::ProjectDesc& p) {
    Json j = Json::object();
    Json st = Json::object();
    if (!p.statusTables.table1.empty()) st["table1"] = statusEntries(p.statusTables.table1);
    if (!p.statusTables.table2.empty()) st["table2"] = statusEntries(p.statusTables.table2);
    if (!st.empty()) j["statusTables"] = std::move(st);
    Json cm = Json::object();
    putList(cm, "byCode", p.checkMethods.byCode, [](const CheckMethodByCode& c) {
        return Json{{"blockCode", c.blockCode},
                    {"methodCode", c.methodCode},
                    {"code", c.info.code},
                    {"kind", c.info.kind}};
    });
    putList(cm, "byType", p.checkMethods.byType, [](const CheckMethodByType& c) {
        return Json{{"blockType", c.blockType},
                    {"methodCode", c.methodCode},
                    {"code", c.info.code},
                    {"kind", c.info.kind}};
    });
    if (!cm.empty()) j["checkMethods"] = std::move(cm);
    putList(j, "otherInstances", p.otherInstances, [](const OtherInstance& o) {
        Json i{{"number", o.number}, {"name", o.name}, {"station", o.station}};
        putText(i, "blockType", o.blockType);
        putList(i, "items", o.items, [](const OtherItem& d) {
            Json it{{"name", d.name}};
            put(it, "dim1", d.dim1);
            put(it, "dim2", d.dim2);
            put(it, "dataType", d.dataType);
            putCodes(it, "checkMethods", d.checkMethods);
            return it;
        });
        return i;
    });
    return j;
}

Json describeEngineering(const zqdesc::ProjectDesc& p) {
    Json j = Json::object();
    putList(j, "definitions", p.definitions, [](const _ZQEEngDefTbl& d) {
        return Json{{"defType", d.defType.str()},
                    {"defName", d.defName.str()},
                    {"defText", d.defText.str()}};
    });
    putList(j, "references", p.references, [](const _ZQEEngRefTbl& r) {
        return Json{{"fromType", r.fromType.str()}, {"fromName", r.fromName.str()},
                    {"fromItem", r.fromItem.str()}, {"toType", r.toType.str()},
                    {"toName", r.toName.str()},     {"toItem", r.toItem.str()}};
    });
    return j;
}

std::string hexText(const uint8_t* bytes, size_t size) {
    while (size > 0 && bytes[size - 1] == 0) --size;
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 3);
    for (size_t i = 0; i < size; ++i) {
        if (i) out += ' ';
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

Json describeInstance(const InstanceContents& i) {
    Json j;
    j["name"] = i.name;
    j["number"] = i.number;
    put(j, "drpNo", i.drpNo);
    if (i.blankFill) j["blankFill"] = true;
    Json c = common(i.common);
    if (!c.empty()) j["common"] = std::move(c);
    putList(j, "dataItems", i.dataItems, dataItem);
    putList(j, "sItems", i.sItems, sItem);
    putList(j, "terminals", i.terminals, terminal);
    Json s = skeleton(i.skeleton);
    if (!s.empty()) j["skeleton"] = std::move(s);
    return j;
}

Json describeStationRest(const zqdesc::StationDesc& s) {
    Json j = Json::object();
    Json c = config(s.config);
    if (!c.empty()) j["config"] = std::move(c);
    Json k = constants(s.constants);
    if (!k.empty()) j["constants"] = std::move(k);
    if (s.hasUserInstances) j["userInstances"] = instances(s.userInstances);
    if (!s.statusChange.empty()) j["statusChange"] = statusChange(s.statusChange);
    putList(j, "voxalFunctions", s.voxalFunctions, voxalFunction);
    return j;
}

namespace {

constexpr size_t kLinesPerTask = 2000;

// A list under key, one entry a line. Long lists are described on several
// threads, a slice each, and joined in order.
template <class List, class Describe>
std::string listLines(const char* key, const List& list, Describe describe) {
    const size_t slices = (list.size() + kLinesPerTask - 1) / kLinesPerTask;
    std::vector<std::string> text(slices);
    zqdesc::forEachTask(slices, zqdesc::buildJobs(slices), [&](size_t s) {
        const size_t end = std::min(list.size(), (s + 1) * kLinesPerTask);
        for (size_t i = s * kLinesPerTask; i < end; ++i) {
            text[s] += i ? ",\n    " : "\n    ";
            text[s] += describe(list[i]).dump();
        }
    });
    std::string out = std::string("   \"") + key + "\": [";
    for (std::string& t : text) {
        out += t;
        std::string().swap(t);
    }
    return out + (list.empty() ? "]" : "\n   ]");
}

std::string member(const char* key, const Json& value) {
    return std::string("   \"") + key + "\": " + value.dump();
}

// The station's members in the documented order, joined.
void writeStation(const zqdesc::StationDesc& s, const Json* connections, const Json* tuningSets,
                  const TypedForm* typed, std::ostream& out) {
    Json rest = describeStationRest(s);
    std::vector<std::string> parts{member("name", s.name)};
    for (const char* key : {"config", "constants"})
        if (rest.contains(key)) parts.push_back(member(key, rest[key]));
    if (typed)
        parts.push_back(listLines("instances", s.instances, [typed](const InstanceContents& i) {
            return typed->describe(i);
        }));
    else
        parts.push_back(listLines("instances", s.instances, describeInstance));
    if (s.hasUserInstances)
        parts.push_back(listLines("userInstances", s.userInstances, describeInstance));
    if (!s.elements.empty()) parts.push_back(listLines("elements", s.elements, describeElement));
    if (!s.tags.empty()) parts.push_back(listLines("tags", s.tags, describeTag));
    for (const char* key : {"statusChange", "voxalFunctions"})
        if (rest.contains(key)) parts.push_back(member(key, rest[key]));
    if (connections && !connections->empty())
        parts.push_back(listLines("connections", *connections, [](const Json& j) { return j; }));
    if (tuningSets && !tuningSets->empty())
        parts.push_back(listLines("tuningSets", *tuningSets, [](const Json& j) { return j; }));
    out << "  {\n";
    for (size_t i = 0; i < parts.size(); ++i)
        out << parts[i] << (i + 1 < parts.size() ? ",\n" : "\n");
    out << "  }";
}

}  // namespace

void writeDescription(const zqdesc::ProjectDesc& p, std::ostream& out,
                      const std::vector<Json>* connections, const std::vector<Json>* tuningSets,
                      const TypedForm* typed) {
    // The typed form checks each instance it writes by reading it back.
    std::optional<zqdesc::BlockTypesInForce> inForce;
    if (typed) inForce.emplace(typed->types());
    out << "{\n \"project\": " << Json(p.name).dump() << ",\n \"stations\": [\n";
    for (size_t i = 0; i < p.stations.size(); ++i) {
        writeStation(
            p.stations[i], connections && i < connections->size() ? &(*connections)[i] : nullptr,
            tuningSets && i < tuningSets->size() ? &(*tuningSets)[i] : nullptr, typed, out);
        out << (i + 1 < p.stations.size() ? ",\n" : "\n");
    }
    out << " ]";
    Json sys = describeSystem(p), eng = describeEngineering(p);
    if (!sys.empty()) out << ",\n \"system\": " << sys.dump(1, ' ');
    if (!eng.empty()) out << ",\n \"engineering\": " << eng.dump(1, ' ');
    if (typed) {
        const Json types = typed->usedTypes();
        if (!types.empty())
            out << ",\n" << listLines("blockTypes", types, [](const Json& j) { return j; });
    }
    out << "\n}\n";
}

}  // namespace zqversions
