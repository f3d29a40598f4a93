// The whole description: the project, its stations, the system object's
// tables, the other-station instances and the engineering tables.
#include "jobs.h"
#include "jsonread.h"
#include "model.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <set>
#include <thread>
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

// The stations read in parallel, in document order: duplicate names refused
// at the later one, as a reading in turn refuses them.
void checkStationNames(const ProjectDesc& p) {
    std::set<std::string> names;
    for (size_t i = 0; i < p.stations.size(); ++i)
        if (!names.insert(p.stations[i].name).second)
            throw DescError("/stations/" + std::to_string(i) + "/name",
                            "duplicate station \"" + p.stations[i].name + "\"");
}

// Reads station texts of the document on threads of their own while the
// rest of the document is read. The threads start with the second station;
// a document of one station is read in turn instead.
class StationPool {
public:
    // The texts lie in the document, before end (its padding included).
    StationPool(const char* end, unsigned jobs) : m_end(end), m_jobs(jobs) {}
    ~StationPool() { stop(); }

    size_t size() const { return m_tasks.size(); }

    void add(std::string_view part) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_tasks.push_back(Task{part, {}, nullptr});
        }
        if (m_tasks.size() == 2) start();
        m_ready.notify_one();
    }

    // The stations in document order, once every one is read; rethrows the
    // fault of the first station that has one.
    std::vector<StationDesc> finish() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_closed = true;
        }
        m_ready.notify_all();
        work();
        stop();
        std::vector<StationDesc> out;
        out.reserve(m_tasks.size());
        for (Task& t : m_tasks) {
            if (t.fault) std::rethrow_exception(t.fault);
            out.push_back(std::move(t.station));
        }
        return out;
    }

    // Ends the reading at once: tasks not yet started are dropped.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_closed = true;
            m_failed = true;
        }
        m_ready.notify_all();
        for (std::thread& t : m_threads) t.join();
        m_threads.clear();
    }

private:
    struct Task {
        std::string_view part;
        StationDesc station;
        std::exception_ptr fault;
    };

    void start() {
        try {
            for (unsigned t = 1; t < m_jobs; ++t) m_threads.emplace_back([this] { work(); });
        } catch (...) {
            // No more threads to be had: the calling thread reads the rest in finish().
        }
    }

    void work() {
        for (;;) {
            size_t i;
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_ready.wait(lock, [&] { return m_failed || m_next < m_tasks.size() || m_closed; });
                if (m_failed || m_next == m_tasks.size()) return;
                i = m_next++;
            }
            Task& t = m_tasks[i];   // a deque keeps its elements in place as it grows
            try {
                readDocumentPart(t.part, static_cast<size_t>(m_end - t.part.data()), "stations", i,
                                 [&](Value& station) { t.station = readStation(station); });
            } catch (...) {
                t.fault = std::current_exception();
                std::lock_guard<std::mutex> lock(m_lock);
                m_failed = true;
            }
        }
    }

    const char* m_end;
    unsigned m_jobs;
    std::deque<Task> m_tasks;
    size_t m_next = 0;
    bool m_closed = false, m_failed = false;
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::vector<std::thread> m_threads;
};

// How the stations are read: each in turn as it is met, or (pool) each
// passed over and its text handed to the station threads.
struct StationReading {
    StationPool* pool = nullptr;
};

void readStations(Value& list, ProjectDesc* p, StationReading* reading) {
    std::set<std::string> names;
    size_t n = list.elements([&](size_t, Value& s) {
        if (reading->pool) {
            reading->pool->add(s.raw());
            return;
        }
        p->stations.push_back(readStation(s));
        if (!names.insert(p->stations.back().name).second)
            s.failAt("name", "duplicate station \"" + p->stations.back().name + "\"");
    });
    if (n == 0) list.fail("a project needs at least one station");
}

void checkStationRefs(const ProjectDesc& p, const std::vector<StationRef>& refs) {
    for (const StationRef& ref : refs) {
        bool known = false;
        for (const StationDesc& s : p.stations) known = known || s.name == ref.station;
        if (!known) throw DescError(ref.pointer, "no station \"" + ref.station + "\" in the project");
    }
}

// The top of the document. The station references are checked here when
// the stations are read in turn, else by the caller once they are read.
ProjectDesc readRoot(Value& root, StationReading& reading, std::vector<StationRef>& refs) {
    static const Fields kFields{"project", "stations", "system", "engineering"};
    enum { Project, Stations, System, Engineering };
    ProjectDesc p;
    uint64_t seen = root.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case Project:
            p.name = v.text(64);
            // The station context keeps 8 characters of a project name.
            checkFolderName(v, p.name, 8);
            break;
        case Stations: readStations(v, &p, &reading); break;
        case System: readSystem(v, &p, &refs); break;
        case Engineering: readEngineering(v, &p); break;
        }
    });
    root.require(seen, kFields, "project");
    root.require(seen, kFields, "stations");
    if (!reading.pool) checkStationRefs(p, refs);
    return p;
}

// Reads the stations on threads of their own while the rest of the
// document is read. With fewer than two stations the document is read again
// in turn from its start (without parsing it again). False when any fault
// was found: the caller then reads in turn, so that the fault reported is
// the first in document order, at its place, as ever.
bool readInParallel(std::string& text, ProjectDesc* p) {
    const size_t length = text.size();
    text.reserve(length + kPadding);   // the pool's texts point into it: it may not move
    StationPool pool(text.data() + length + kPadding, buildJobs(SIZE_MAX));
    StationReading reading;
    std::vector<StationRef> refs;
    try {
        bool pooled = false;
        readDocumentTwice(
            text,
            [&](Value& root) {
                reading.pool = &pool;
                *p = readRoot(root, reading, refs);
                return pooled = pool.size() >= 2;
            },
            [&](Value& root) {
                reading.pool = nullptr;
                refs.clear();
                *p = readRoot(root, reading, refs);
            });
        if (pooled) {
            p->stations = pool.finish();
            checkStationNames(*p);
            checkStationRefs(*p, refs);
        }
        return true;
    } catch (const DescError&) {
        pool.stop();
        text.resize(length);
        *p = ProjectDesc{};
        return false;
    }
}

}  // namespace

// Documents below this size are read on one thread.
constexpr size_t kParallelFrom = 1u << 20;

ProjectDesc readProject(std::string& text) {
    ProjectDesc p;
    if (text.size() >= kParallelFrom && buildJobs(SIZE_MAX) > 1 && readInParallel(text, &p)) return p;
    StationReading reading;
    std::vector<StationRef> refs;
    readDocument(text, [&](Value& root) { p = readRoot(root, reading, refs); });
    return p;
}

}  // namespace zqdesc
