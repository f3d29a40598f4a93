/*
 * Shortens instance descriptions by writing them as a catalog type plus the members that differ.
 * Loading turns each type into a candidate holding its JSON body and files it under a key built
 * from its number and names. Describing an instance looks up the candidates with the same key,
 * tries each and keeps the one with the fewest overrides that reads back to the same full
 * description. The chosen candidate is flagged, and the flags later select the types to list, so
 * loading has to be finished before anything is described.
 */
#include "typed_form.h"

#include "description/jsonread.h"

#include <fstream>
#include <iterator>

namespace zqversions {

using zqekteda::InstanceContents;

namespace {

// A catalog is small; one larger than this is no catalog.
constexpr size_t kCatalogByteLimit = size_t{16} << 20;

// The list letter and the NUL after each name keep boundaries apart: names AB, C and names A, BC
// would otherwise give the same key.
template <class List>
void addNames(std::string& key, char list, const List& entries) {
    key += list;
    for (const auto& e : entries) key += e.name + '\0';
}

// Equal keys mean the same names in the same order in all three lists, which is what lets
// listOverrides pair entries by position.
std::string shapeOf(const InstanceContents& i) {
    std::string key = std::to_string(i.drpNo);
    addNames(key, 'D', i.dataItems);
    addNames(key, 'S', i.sItems);
    addNames(key, 'T', i.terminals);
    return key;
}

// The members of an object that differ from base's; false when base gives a
// member the object lacks (a default value, which an override does not write).
bool differingMembers(const Json& object, const Json& base, Json& out, size_t* count) {
    for (auto it = base.begin(); it != base.end(); ++it)
        if (!object.contains(it.key())) return false;
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto b = base.find(it.key());
        if (b == base.end() || *b != it.value()) {
            out[it.key()] = it.value();
            ++*count;
        }
    }
    return true;
}

// The result refers into j or to the shared empty object, so j must outlive it. A missing list has
// size 0 and is simply not looped over.
const Json& memberOr(const Json& j, const char* key) {
    static const Json kEmpty = Json::object();
    auto it = j.find(key);
    return it == j.end() ? kEmpty : *it;
}

// Overrides of a list matched by name (the names are the type's, in order).
bool listOverrides(const Json& full, const Json& base, const char* key, Json& typed,
                   size_t* count) {
    const Json& a = memberOr(full, key);
    const Json& b = memberOr(base, key);
    Json list = Json::array();
    for (size_t k = 0; k < a.size(); ++k) {
        Json entry = {{"name", a[k]["name"]}};
        // The name alone is no override: an entry is written only if differingMembers raised the
        // count.
        size_t before = *count;
        if (!differingMembers(a[k], b[k], entry, count)) return false;
        if (*count != before) list.push_back(std::move(entry));
    }
    if (!list.empty()) typed[key] = std::move(list);
    return true;
}

}  // namespace

bool TypedForm::load(const std::string& file, std::string* why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *why = file + ": cannot be read";
        return false;
    }
    std::string text;
    text.reserve(4096);
    char buf[1 << 16];
    // The last, shorter read fails but still reports its bytes through gcount, so the tail is
    // appended before the loop ends.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > kCatalogByteLimit) {
            *why = file + ": larger than a catalog may be (16 MiB)";
            return false;
        }
    }
    if (in.bad()) {
        *why = file + ": cannot be read";
        return false;
    }
    try {
        zqdesc::readTopBlockTypes(zqdesc::paddedText(text), file, m_types);
    } catch (const zqdesc::DescError& e) {
        *why = file + ": " + e.path() + ": " + e.what();
        return false;
    }
    if (m_types.empty()) {
        *why = file + ": holds no blockTypes";
        return false;
    }
    for (const auto& [name, type] : m_types.all()) {
        Json body = describeInstance(type.body);
        // Name and number belong to the instance, so they must not count as differences; typed
        // copies them from the full form.
        body.erase("name");
        body.erase("number");
        m_byShape[shapeOf(type.body)].push_back(m_candidates.size());
        m_candidates.push_back({&type, m_candidates.size(), std::move(body)});
    }
    // The trailing parentheses start every flag at false. Atomics cannot be moved, hence an array
    // sized once all candidates are known.
    m_used.reset(new std::atomic<bool>[m_candidates.size()]());
    return true;
}

Json TypedForm::typed(const InstanceContents& instance, const Json& full, const Candidate& c,
                      size_t* overrides) const {
    Json out;
    out["name"] = full["name"];
    out["number"] = full["number"];
    out["type"] = c.type->name;
    size_t n = 0;
    if (instance.blankFill != c.type->body.blankFill) out["blankFill"] = instance.blankFill, ++n;
    for (const char* key : {"common", "skeleton"}) {
        Json fields = Json::object();
        // A null result tells describe that this type cannot express the instance.
        if (!differingMembers(memberOr(full, key), memberOr(c.body, key), fields, &n))
            return nullptr;
        if (!fields.empty()) out[key] = std::move(fields);
    }
    for (const char* key : {"dataItems", "sItems", "terminals"})
        if (!listOverrides(full, c.body, key, out, &n)) return nullptr;
    *overrides = n;
    return out;
}

Json TypedForm::describe(const InstanceContents& instance) const {
    Json full = describeInstance(instance);
    auto shape = m_byShape.find(shapeOf(instance));
    if (shape == m_byShape.end()) return full;
    const Candidate* best = nullptr;
    Json bestText;
    size_t fewest = SIZE_MAX;
    for (size_t k : shape->second) {
        size_t n = 0;
        Json t = typed(instance, full, m_candidates[k], &n);
        // Ties go to the earlier candidate: with 3, 1 and 1 overrides that all read back, the
        // second is kept and the third is skipped before the costly read.
        if (t.is_null() || n >= fewest) continue;
        // The reader expands it as a description would: only a form that
        // gives the instance back is written.
        try {
            if (describeInstance(zqdesc::readInstanceText(t.dump())) != full) continue;
        } catch (const zqdesc::DescError&) {
            continue;
        }
        best = &m_candidates[k];
        bestText = std::move(t);
        fewest = n;
    }
    if (!best) return full;
    // Relaxed order is enough, as the flag guards no other data.
    m_used[best->index].store(true, std::memory_order_relaxed);
    return bestText;
}

Json TypedForm::usedTypes() const {
    Json list = Json::array();
    for (const Candidate& c : m_candidates) {
        if (!m_used[c.index].load(std::memory_order_relaxed)) continue;
        Json t = {{"name", c.type->name}};
        for (auto it = c.body.begin(); it != c.body.end(); ++it) t[it.key()] = it.value();
        list.push_back(std::move(t));
    }
    return list;
}

}  // namespace zqversions
