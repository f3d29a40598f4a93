#include "blocktypes.h"
#include "jsonread.h"

#include <atomic>

namespace zqdesc {

namespace {

std::atomic<const BlockTypes*> g_inForce{nullptr};

// Types of one description are bounded: each is copied into every instance
// that names it, and a catalog of thousands is a mistake, not a library.
constexpr size_t kTypesMax = 4096;

}  // namespace

void BlockTypes::add(BlockType type, const std::string& where) {
    if (m_types.size() >= kTypesMax)
        throw DescError(type.pointer, "more than " + std::to_string(kTypesMax) + " block types");
    type.pointer = where.empty() ? type.pointer : where + "#" + type.pointer;
    auto [it, added] = m_types.emplace(type.name, BlockType{});
    if (!added)
        throw DescError(type.pointer.substr(type.pointer.find('#') + 1) + "/name",
                        "block type \"" + type.name + "\" is defined twice (first at " +
                            it->second.pointer + ")");
    it->second = std::move(type);
}

const zqekteda::InstanceContents* BlockTypes::find(const std::string& name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : &it->second.body;
}

BlockTypesInForce::BlockTypesInForce(const BlockTypes* types) { g_inForce.store(types); }
BlockTypesInForce::~BlockTypesInForce() { g_inForce.store(nullptr); }

const zqekteda::InstanceContents& findBlockType(Value& v) {
    const std::string name = v.text(kTypeNameMax);
    const BlockTypes* types = g_inForce.load();
    const zqekteda::InstanceContents* type = types ? types->find(name) : nullptr;
    if (!type) v.fail("no block type \"" + name + "\" is defined");
    return *type;
}

void readBlockTypes(Value& list, BlockTypes& types, const std::string& where) {
    list.elements([&](size_t, Value& entry) { types.add(readBlockType(entry), where); });
}

}  // namespace zqdesc
