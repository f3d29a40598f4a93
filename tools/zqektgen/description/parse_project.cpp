// The whole description: the project, its stations, the system object's
// tables, the other-station instances and the engineering tables.
#include "jobs.h"
#include "jsonread.h"
#include "model.h"
#include "split.h"
#include "blocktypes.h"

#include <cstdint>
#include <deque>
#include <set>
#include <utility>

namespace zqdesc {

namespace {

using namespace zqekteda;

// A text for the tab-separated project files: no tab or line break.
std::string tableText(Value& v, size_t maxLength) {
    std::string s = v.text(maxLength);
    if (s.find_first_of("\t\r\n") != std::string::npos)
        v.fail("text may not hold a tab or a line break");
    return s;
}

// Status groups by the name of their status item, or by number.
int readGroup(Value& v) {
    if (!v.isText()) return static_cast<int>(v.integer(0, 0xFFFF));
    static const std::pair<const char*, int> kNamed[] = {{"MODE", 2}, {"BSTS", 3}, {"ALRM", 4},
                                                         {"AFLS", 5}, {"AOFS", 6}, {"AF", 7}};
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
            case Group:
                e.group = readGroup(v);
                break;
            case Name:
                e.name = tableText(v, 64);
                break;
            case Bit:
                e.bit = static_cast<unsigned int>(v.integer(1, 32));
                break;
            }
        });
        for (const char* required : {"station", "group", "name", "bit"})
            n.require(seen, kFields, required);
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
    if (f == codeField)
        info->code = static_cast<int16_t>(v.integer(-0x8000, 0xFFFF));
    else if (f == codeField + 1)
        info->kind = static_cast<uint8_t>(v.integer(0, 0xFF));
    else
        return false;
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
                if (m == 1)
                    byCode.methodCode = byType.methodCode = static_cast<int>(v.integer(0, 0xFFFF));
                else if (f == 0)
                    byCode.blockCode = static_cast<int>(v.integer(0, 0xFFFF));
                else
                    byType.blockType = tableText(v, 31);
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
        case Name:
            item.name = tableText(v, 8);
            break;
        case Dim1:
            item.dim1 = static_cast<uint16_t>(v.integer(0, 0xFFFF));
            break;
        case Dim2:
            item.dim2 = static_cast<uint16_t>(v.integer(0, 0xFFFF));
            break;
        case DataType:
            item.dataType = static_cast<uint8_t>(v.integer(0, 0xFF));
            break;
        case CheckMethods:
            readCodes(v, item.checkMethods.data());
            break;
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
            case Number:
                o.number = static_cast<uint16_t>(v.integer(0, 0xFFFF));
                break;
            case Name:
                o.name = tableText(v, 8);
                break;
            case Station:
                o.station = tableText(v, 64);
                break;
            case BlockType:
                o.blockType = tableText(v, 31);
                break;
            case Items:
                v.elements([&](size_t, Value& i) { o.items.push_back(readOtherItem(i)); });
                break;
            }
        });
        for (const char* required : {"number", "name", "station"})
            n.require(seen, kFields, required);
        out.push_back(o);
    });
    return out;
}

void readSystem(Value& system, ProjectDesc* p, std::vector<StationRef>* refs) {
    static const Fields kFields{"statusTables", "checkMethods", "otherInstances"};
    system.members(kFields, [&](int f, Value& v) {
        if (f == 0)
            p->statusTables = readStatusTables(v, refs);
        else if (f == 1)
            p->checkMethods = readCheckMethods(v);
        else
            p->otherInstances = readOtherInstances(v);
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
    static CString _ZQEEngRefTbl::*const kMembers[] = {
        &_ZQEEngRefTbl::fromType, &_ZQEEngRefTbl::fromName, &_ZQEEngRefTbl::fromItem,
        &_ZQEEngRefTbl::toType,   &_ZQEEngRefTbl::toName,   &_ZQEEngRefTbl::toItem};
    list.elements([&](size_t, Value& r) {
        _ZQEEngRefTbl ref{};
        uint64_t seen =
            r.members(kFields, [&](int f, Value& v) { ref.*kMembers[f] = v.text(255).c_str(); });
        for (const char* required : {"fromType", "fromName", "toType", "toName"})
            r.require(seen, kFields, required);
        p->references.push_back(ref);
    });
}

void readEngineering(Value& n, ProjectDesc* p) {
    static const Fields kFields{"definitions", "references"};
    n.members(kFields,
              [&](int f, Value& v) { f == 0 ? readDefinitions(v, p) : readReferences(v, p); });
}

// The stations of a document read in parallel: each passed over where it
// stands and read on a thread of its own, while the rest of the document is
// read. The threads start with the second station: a document of one
// station is read in turn instead.
// A station whose text is more than its share of the document's threads
// (the document's length over their number) is read with its instance
// lists on several threads of its own, so that one large station beside
// small ones does not hold the build to one thread.
class StationPool {
public:
    StationPool(unsigned jobs, size_t documentLength, const StationSink* sink)
        : m_jobs(jobs),
          m_largeFrom(documentLength / (jobs ? jobs : 1)),
          m_sink(sink),
          m_stream(jobs) {}

    size_t size() const { return m_tasks.size(); }

    void add(const Value::Part& part) {
        m_tasks.push_back(Task{part, m_tasks.size(), {}});
        if (m_tasks.size() == 2) submit(m_tasks[0]);
        if (m_tasks.size() >= 2) submit(m_tasks.back());
    }

    // The stations in document order, once every one is read; rethrows the
    // fault of the first station that has one.
    std::vector<StationDesc> finish() {
        m_stream.finish();
        std::vector<StationDesc> out;
        out.reserve(m_tasks.size());
        for (Task& t : m_tasks) out.push_back(std::move(t.station));
        return out;
    }
    void stop() { m_stream.stop(); }

private:
    struct Task {
        Value::Part part;
        size_t index;
        StationDesc station;
    };
    void submit(Task& t) {
        Task* task = &t;  // a deque keeps its elements in place as it grows
        const unsigned threads = t.part.text.size() > m_largeFrom ? m_jobs : 1;
        const StationSink* sink = m_sink;
        m_stream.add([task, threads, sink] {
            ReadingThreads reading(threads);
            thread_local PartReader reader;
            Path at;
            at.pushKey("stations");
            at.pushIndex(task->index);
            reader.read(task->part, at,
                        [&](Value& station) { task->station = readStation(station); });
            // Written on the thread that read it while the model is warm.
            if (sink) sink->take(task->index, task->station);
        });
    }

    unsigned m_jobs;
    size_t m_largeFrom;
    const StationSink* m_sink;
    std::deque<Task> m_tasks;
    TaskStream m_stream;  // last: its threads end before the tasks go
};

// Where the stations of the document at hand are read: in turn as they are
// met; or each passed over and handed to a pool; or (placeholders) they
// were read elsewhere, and their places in this text are counted.
struct StationSource {
    StationPool* pool = nullptr;
    size_t* placeholders = nullptr;
    const StationSink* sink = nullptr;  // for the stations read in turn
    bool inTurn() const { return !pool && !placeholders; }
};

void readStations(Value& list, ProjectDesc* p, const StationSource& source) {
    std::set<std::string> names;
    size_t n = list.elements([&](size_t, Value& s) {
        if (source.pool) {
            source.pool->add(s.raw());
            return;
        }
        if (source.placeholders) {
            s.raw();
            ++*source.placeholders;
            return;
        }
        p->stations.push_back(readStation(s));
        if (!names.insert(p->stations.back().name).second)
            s.failAt("name", "duplicate station \"" + p->stations.back().name + "\"");
        if (source.sink) source.sink->take(p->stations.size() - 1, p->stations.back());
    });
    if (n == 0) list.fail("a project needs at least one station");
}

// The stations read in parallel, in document order: a duplicate name is
// refused at the later one, as a reading in turn refuses it.
void checkStationNames(const ProjectDesc& p) {
    std::set<std::string> names;
    for (size_t i = 0; i < p.stations.size(); ++i)
        if (!names.insert(p.stations[i].name).second)
            throw DescError("/stations/" + std::to_string(i) + "/name",
                            "duplicate station \"" + p.stations[i].name + "\"");
}

void checkStationRefs(const ProjectDesc& p, const std::vector<StationRef>& refs) {
    for (const StationRef& ref : refs) {
        bool known = false;
        for (const StationDesc& s : p.stations) known = known || s.name == ref.station;
        if (!known)
            throw DescError(ref.pointer, "no station \"" + ref.station + "\" in the project");
    }
}

// The top of the document. Stations not read in turn have their
// references checked by the caller once they are read.
ProjectDesc readRoot(Value& root, const StationSource& source, std::vector<StationRef>& refs) {
    const Fields& kFields = descriptionFields();
    // blockTypes and catalogs are read before (catalogs.cpp) and passed over here.
    enum { Project, Stations, System, Engineering, BlockTypeList, Catalogs, Schema };
    ProjectDesc p;
    uint64_t seen = root.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case Project:
            p.name = v.text(64);
            // The station context keeps 8 characters of a project name.
            checkFolderName(v, p.name, 8);
            break;
        case Stations:
            readStations(v, &p, source);
            break;
        case System:
            readSystem(v, &p, &refs);
            break;
        case Engineering:
            readEngineering(v, &p);
            break;
        case Schema:
            v.text(4096);
            break;
        default:
            break;
        }
    });
    root.require(seen, kFields, "project");
    root.require(seen, kFields, "stations");
    if (source.inTurn()) checkStationRefs(p, refs);
    return p;
}

// Reads a document split by its stations (split.h): the stations on
// threads of their own as the scan finds them, the rest of the document, with
// each station's place kept by an empty object, on this thread. A single
// station is read here with its instance lists on the threads. False when
// the text could not be split.
bool readSplit(const Text& text, unsigned jobs, ProjectDesc* p, const StationSink* sink) {
    StationPool pool(jobs, text.length, sink);
    std::vector<Value::Part> parts;
    std::string skeleton;
    const char* end = text.data + text.readable;
    const bool split = splitStations(
        std::string_view(text.data, text.length),
        [&](size_t, std::string_view station) {
            parts.push_back({station, static_cast<size_t>(end - station.data())});
            pool.add(parts.back());
        },
        &skeleton);
    if (!split) return false;
    size_t places = 0;
    std::vector<StationRef> refs;
    readDocument(paddedText(skeleton), [&](Value& root) {
        StationSource source;
        source.placeholders = &places;
        *p = readRoot(root, source, refs);
    });
    if (places != parts.size())
        throw DescError("/stations", "the stations were not found where they stand");
    if (parts.size() >= 2) {
        p->stations = pool.finish();
    } else {
        ReadingThreads threads(jobs);
        PartReader reader;
        Path at;
        at.pushKey("stations");
        at.pushIndex(0);
        p->stations.resize(1);
        reader.read(parts[0], at, [&](Value& station) { p->stations[0] = readStation(station); });
    }
    // Written once the reader's memory is given back.
    if (sink && parts.size() == 1) sink->take(0, p->stations[0]);
    checkStationNames(*p);
    checkStationRefs(*p, refs);
    return true;
}

// Reads a document on several threads: split by its stations where the text
// allows, else each station passed over by the parser and read on its own
// thread; a document of one station is read again from its start (not
// parsed again) with its instance lists read on the threads.
void readInParallel(const Text& text, unsigned jobs, ProjectDesc* p, const StationSink* sink) {
    if (readSplit(text, jobs, p, sink)) return;
    *p = ProjectDesc{};
    if (sink) sink->restart();  // stations the scan handed out before it gave up
    StationPool pool(jobs, text.length, sink);
    std::vector<StationRef> refs;
    bool pooled = false;
    readDocumentTwice(
        text,
        [&](Value& root) {
            StationSource source;
            source.pool = &pool;
            *p = readRoot(root, source, refs);
            return pooled = pool.size() >= 2;
        },
        [&](Value& root) {
            ReadingThreads threads(jobs);
            refs.clear();
            StationSource inTurn;
            inTurn.sink = sink;
            *p = readRoot(root, inTurn, refs);
        });
    if (pooled) {
        p->stations = pool.finish();
        checkStationNames(*p);
        checkStationRefs(*p, refs);
    }
}

}  // namespace

// Documents below this size are read on one thread: starting threads costs
// more than they save.
constexpr size_t kParallelFrom = 4u << 20;

const Fields& descriptionFields() {
    // "$schema" names the description's schema for an editor; the reader passes it over.
    static const Fields kFields{"project",    "stations", "system", "engineering",
                                "blockTypes", "catalogs", "$schema"};
    return kFields;
}

ProjectDesc readProject(const Text& text, const std::string& file, const StationSink* sink) {
    BlockTypes types;
    readTopBlockTypes(text, file, types);
    BlockTypesInForce inForce(&types);
    ProjectDesc p;
    const unsigned jobs = buildJobs(SIZE_MAX);
    if (text.length >= kParallelFrom && jobs > 1) {
        // A fault is reported as a reading in turn reports it: the first in
        // document order, at its place. So the document is then read again
        // in turn.
        try {
            readInParallel(text, jobs, &p, sink);
            return p;
        } catch (const DescError&) {
            p = ProjectDesc{};
            if (sink) sink->restart();
        }
    }
    std::vector<StationRef> refs;
    StationSource inTurn;
    inTurn.sink = sink;
    readDocument(text, [&](Value& root) { p = readRoot(root, inTurn, refs); });
    return p;
}

ProjectDesc readProject(std::string& text) { return readProject(paddedText(text)); }

}  // namespace zqdesc
