// A station's wiring and tuning as its source: connection requests and
// tuning sets, each bounded and checked where it stands.
#include "jsonread.h"
#include "model.h"

#include <map>
#include <tuple>

namespace zqdesc {

namespace {

constexpr size_t kConnectionsMax = 1u << 20;
constexpr size_t kTuningSetsMax = 1u << 16;
// The analysis copies texts into 256-byte work buffers.
constexpr size_t kTextMax = 255;

// A text of the tuning-data list: its record syntax has no room for a line
// end, and ';' or ':' would end a record or a field.
std::string listText(Value& v, size_t maxLength, const char* forbidden) {
    std::string s = v.text(maxLength);
    if (s.find_first_of(forbidden) != std::string::npos)
        v.fail("text \"" + s + "\" may not hold any of the characters " + forbidden);
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) v.fail("text may not hold a control character");
    return s;
}

ConnectionDesc readConnection(Value& n) {
    static const Fields kFields{"type", "own", "ownItem", "target", "direction", "requestKind"};
    enum { Type, Own, OwnItem, Target, Direction, RequestKind };
    ConnectionDesc c;
    c.pointer = n.path().pointer();
    uint64_t seen = n.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case Type:
            c.type = v.text(8);
            if (c.type.empty()) v.fail("a connection needs a type");
            break;
        case Own:
            c.own = v.text(8);
            if (!c.own.empty()) checkName(v, c.own);
            break;
        case OwnItem:
            c.ownItem = v.text(kTextMax);
            break;
        case Target:
            c.target = v.text(kTextMax);
            break;
        case Direction:
            c.direction = v.text(1);
            if (!c.direction.empty() && c.direction != "I" && c.direction != "O")
                v.fail("direction is \"I\", \"O\" or \"\", not \"" + c.direction + "\"");
            break;
        case RequestKind:
            c.requestKind = static_cast<int>(v.integer(INT32_MIN, INT32_MAX));
            break;
        }
    });
    n.require(seen, kFields, "type");
    return c;
}

TuningSetDesc readTuningSet(Value& n) {
    static const Fields kFields{"name", "instance", "values"};
    enum { Name, Instance, Values };
    TuningSetDesc t;
    t.pointer = n.path().pointer();
    uint64_t seen = n.members(kFields, [&](int f, Value& v) {
        switch (f) {
        case Name:
            t.name = listText(v, 64, ";:\\");
            if (t.name.empty()) v.fail("a tuning set needs a name");
            break;
        case Instance:
            t.instance = listText(v, 8, ";:\\");
            if (t.instance.empty()) v.fail("a tuning set needs an instance");
            break;
        case Values:
            t.values = listText(v, 4095, ";:\\");
            break;
        }
    });
    for (const char* required : {"name", "instance", "values"}) n.require(seen, kFields, required);
    return t;
}

}  // namespace

std::vector<ConnectionDesc> readConnections(Value& list) {
    std::vector<ConnectionDesc> out;
    // A connection given twice would be registered twice: the second is a fault.
    std::map<std::tuple<std::string, std::string, std::string, std::string, std::string, int>,
             std::string>
        seen;
    list.elements([&](size_t i, Value& n) {
        if (i >= kConnectionsMax)
            list.fail("more than " + std::to_string(kConnectionsMax) + " connections");
        ConnectionDesc c = readConnection(n);
        auto [it, added] = seen.emplace(
            std::make_tuple(c.type, c.own, c.ownItem, c.target, c.direction, c.requestKind),
            c.pointer);
        if (!added) n.fail("the connection repeats " + it->second);
        out.push_back(std::move(c));
    });
    return out;
}

std::vector<TuningSetDesc> readTuningSets(Value& list) {
    std::vector<TuningSetDesc> out;
    std::map<std::string, std::string> names;
    list.elements([&](size_t i, Value& n) {
        if (i >= kTuningSetsMax)
            list.fail("more than " + std::to_string(kTuningSetsMax) + " tuning sets");
        TuningSetDesc t = readTuningSet(n);
        // The tuning-data list finds a set by its name: the first one wins, so a
        // second of the same name could never be applied.
        auto [it, added] = names.emplace(t.name, t.pointer);
        if (!added)
            n.failAt("name",
                     "tuning set \"" + t.name + "\" is named twice (first at " + it->second + ")");
        out.push_back(std::move(t));
    });
    return out;
}

}  // namespace zqdesc
