// Block types: named templates of an instance's records, written once in a
// description or in a catalog file it names, and expanded into every
// instance that names its type while the description is read.
#pragma once
#include <zqekteda/station_image.h>

#include <map>
#include <string>
#include <vector>

namespace zqdesc {

class Value;

constexpr size_t kTypeNameMax = 32;

struct BlockType {
    std::string name;
    zqekteda::InstanceContents body;  // no name nor number
    std::string pointer;              // where it is defined, for a second definition
};

// The types of one description, its catalogs' included.
class BlockTypes {
public:
    // DescError at the type's name when a type of that name is defined already.
    void add(BlockType type, const std::string& where);
    const zqekteda::InstanceContents* find(const std::string& name) const;
    bool empty() const { return m_types.empty(); }
    const std::map<std::string, BlockType>& all() const { return m_types; }

private:
    std::map<std::string, BlockType> m_types;
};

// The types in force while one description is read: set before its stations
// are read, by any thread, and left unchanged until the reading ends.
class BlockTypesInForce {
public:
    explicit BlockTypesInForce(const BlockTypes* types);
    ~BlockTypesInForce();
    BlockTypesInForce(const BlockTypesInForce&) = delete;
    BlockTypesInForce& operator=(const BlockTypesInForce&) = delete;
};

// The type an instance's "type" member names (DescError there if none).
const zqekteda::InstanceContents& findBlockType(Value& name);

// One instance read from its JSON text as a station's list reads it, a
// type it names expanded with the types in force (DescError on a fault).
zqekteda::InstanceContents readInstanceText(std::string text);

// One entry of a blockTypes list (parse_instances.cpp).
BlockType readBlockType(Value& entry);
void readBlockTypes(Value& list, BlockTypes& types, const std::string& where);

// The catalogs a description or catalog names, each read with the catalogs
// it names in turn. Paths are relative to the naming file's folder and stay
// inside top, the folder of the description; a catalog that includes itself
// on the way is a fault.
struct CatalogTrail {
    std::string top;                     // "" for a description read from memory
    std::vector<std::string> including;  // the chain of files, outermost first
    size_t read = 0;                     // catalogs read so far, bounded
};
void readCatalogs(Value& list, const std::string& folder, CatalogTrail& trail, BlockTypes& types);

// Reads the blockTypes and catalogs at the top of a description document
// (a pass that reads nothing else); file names the description ("" when it
// was given as a text).
void readTopBlockTypes(const struct Text& text, const std::string& file, BlockTypes& types);

}  // namespace zqdesc
