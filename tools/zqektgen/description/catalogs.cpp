// Catalog files of block types and the first look at a description for its
// own types, before its stations are read.
#include "blocktypes.h"
#include "jsonread.h"
#include "model.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zqdesc {

namespace fs = std::filesystem;

namespace {

constexpr size_t kCatalogBytesMax = 16u << 20;  // a catalog holds types, not a plant
constexpr size_t kCatalogsMax = 256;
constexpr size_t kCatalogDepthMax = 16;

bool inside(const fs::path& path, const fs::path& top) {
    const fs::path rel = path.lexically_relative(top);
    return !rel.empty() && *rel.begin() != "..";
}

// The catalog a list entry names: relative, inside the description's
// folder tree (also once links are followed), an existing regular file.
fs::path catalogPath(Value& entry, const std::string& folder, const CatalogTrail& trail) {
    const std::string text = entry.text(4096);
    if (trail.top.empty()) entry.fail("catalogs are read only for a description read from a file");
    if (text.empty()) entry.fail("a catalog needs a path");
    const fs::path rel(text);
    if (rel.is_absolute())
        entry.fail("catalog path \"" + text + "\" is absolute; give it relative to its file");
    const fs::path joined = (fs::path(folder) / rel).lexically_normal();
    const fs::path top = fs::path(trail.top).lexically_normal();
    if (!inside(joined, top))
        entry.fail("catalog path \"" + text + "\" leads out of the description's folder");
    std::error_code ec;
    const fs::path real = fs::canonical(joined, ec);
    if (ec || !fs::is_regular_file(real, ec))
        entry.fail("catalog \"" + text + "\" is not a readable file");
    const fs::path realTop = fs::canonical(top, ec);
    if (ec || !inside(real, realTop))
        entry.fail("catalog path \"" + text + "\" leads out of the description's folder");
    return real;
}

std::string readBounded(Value& entry, const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char buf[1 << 16];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > kCatalogBytesMax)
            entry.fail("catalog \"" + path.filename().string() + "\" is larger than " +
                       std::to_string(kCatalogBytesMax) + " bytes");
    }
    if (in.bad()) entry.fail("catalog \"" + path.filename().string() + "\" cannot be read");
    return text;
}

std::string trailText(const std::vector<std::string>& files, const std::string& last) {
    std::string out;
    for (const std::string& f : files) out += fs::path(f).filename().string() + " -> ";
    return out + fs::path(last).filename().string();
}

void readCatalog(Value& entry, const std::string& folder, CatalogTrail& trail, BlockTypes& types) {
    const fs::path path = catalogPath(entry, folder, trail);
    const std::string file = path.string();
    for (const std::string& f : trail.including)
        if (f == file)
            entry.fail("catalogs include each other in a cycle: " +
                       trailText(trail.including, file));
    if (trail.including.size() > kCatalogDepthMax)
        entry.fail("catalogs nest deeper than " + std::to_string(kCatalogDepthMax));
    if (++trail.read > kCatalogsMax)
        entry.fail("more than " + std::to_string(kCatalogsMax) + " catalogs");
    std::string text = readBounded(entry, path);
    const std::string shown = fs::path(file).lexically_relative(trail.top).string();
    trail.including.push_back(file);
    try {
        readDocument(paddedText(text), [&](Value& root) {
            static const Fields kFields{"blockTypes", "catalogs", "$schema"};
            root.members(kFields, [&](int f, Value& v) {
                if (f == 0)
                    readBlockTypes(v, types, shown);
                else if (f == 1)
                    readCatalogs(v, path.parent_path().string(), trail, types);
                else
                    v.text(4096);
            });
        });
    } catch (const DescError& e) {
        // A fault inside a catalog is reported at the entry that names it,
        // with its place in the catalog; a fault of a nested catalog is
        // already so reported.
        const std::string what = e.what();
        if (what.rfind("in catalog ", 0) == 0) throw DescError(entry.path().pointer(), what);
        throw DescError(entry.path().pointer(),
                        "in catalog " + shown + ": " + e.path() + ": " + what);
    }
    trail.including.pop_back();
}

}  // namespace

void readCatalogs(Value& list, const std::string& folder, CatalogTrail& trail, BlockTypes& types) {
    list.elements([&](size_t, Value& entry) { readCatalog(entry, folder, trail, types); });
}

void readTopBlockTypes(const Text& text, const std::string& file, BlockTypes& types) {
    const std::string_view all(text.data, text.length);
    if (all.find("\"blockTypes\"") == std::string_view::npos &&
        all.find("\"catalogs\"") == std::string_view::npos)
        return;
    CatalogTrail trail;
    if (!file.empty()) {
        std::error_code ec;
        const fs::path real = fs::canonical(file, ec);
        if (!ec) {
            trail.top = real.parent_path().string();
            trail.including.push_back(real.string());
        }
    }
    if (trail.including.empty()) trail.including.push_back("");
    try {
        readDocument(text, [&](Value& root) {
            root.members(descriptionFields(), [&](int f, Value& v) {
                const char* name = descriptionFields().name(f);
                if (std::strcmp(name, "blockTypes") == 0)
                    readBlockTypes(v, types, "");
                else if (std::strcmp(name, "catalogs") == 0)
                    readCatalogs(v, trail.top, trail, types);
                // every other member is passed over here and read afterwards
            });
        });
    } catch (const DescError& e) {
        // A fault outside the types is the reading's to report, at its place
        // in document order (a fault inside a station comes before a later
        // unknown member, which this pass meets first).
        const std::string& at = e.path();
        if (at.rfind("/blockTypes", 0) == 0 || at.rfind("/catalogs", 0) == 0) throw;
    }
}

}  // namespace zqdesc
