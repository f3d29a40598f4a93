// Instances written as a block type of a catalog plus the overrides that
// differ, where a type of the catalog gives them.
#pragma once
#include "description_json.h"
#include "description/blocktypes.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zqversions {

class TypedForm {
public:
    // Reads the block types of a catalog or description file (and of the
    // catalogs it names); false and why when it cannot be read or holds none.
    bool load(const std::string& file, std::string* why);

    // The instance as `type` and overrides when a type gives it, else in the
    // full form. Safe on several threads at once.
    Json describe(const zqekteda::InstanceContents& instance) const;

    // The types that describe has used, as a blockTypes list in name order.
    Json usedTypes() const;

    // The catalog's types, to be put in force while describe runs.
    const zqdesc::BlockTypes* types() const { return &m_types; }

private:
    struct Candidate {
        const zqdesc::BlockType* type;
        size_t index;
        Json body;  // the type's records as an instance describes them
    };
    Json typed(const zqekteda::InstanceContents& instance, const Json& full, const Candidate& c,
               size_t* overrides) const;

    zqdesc::BlockTypes m_types;
    std::vector<Candidate> m_candidates;
    // drpNo and the item, S-item and terminal names in order, to the candidates of that shape
    std::map<std::string, std::vector<size_t>> m_byShape;
    std::unique_ptr<std::atomic<bool>[]> m_used;
};

}  // namespace zqversions
