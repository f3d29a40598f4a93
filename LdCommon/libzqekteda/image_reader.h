// The loaded form of a station image: the owned bytes, validated, and a hash
// index of the instance names for the name-match rule.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zqekteda {

class LoadedImage {
public:
    // Takes a validated copy of size bytes at image (caller's memory).
    // 0 or a result code of docs/station-image.md.
    unsigned int loadFromMemory(const void* image);
    // Reads the file whole and validates it.
    unsigned int loadFromFile(const std::string& path);

    uint32_t count() const { return m_count; }
    // The index entry i (24 bytes) and the record it points to.
    const uint8_t* indexEntry(uint32_t i) const;
    uint8_t* record(uint32_t i) const;
    // The first instance in index order whose name field matches name
    // (strncmp(name, field, 8) == 0); -1 when none.
    long find(const char* name) const;
    // Its record, or null.
    uint8_t* findRecord(const char* name) const;

private:
    struct FreeDeleter {
        void operator()(uint8_t* p) const;
    };
    unsigned int adopt(std::unique_ptr<uint8_t[], FreeDeleter> bytes, size_t size);

    std::unique_ptr<uint8_t[], FreeDeleter> m_bytes;
    uint32_t m_count = 0;
    uint32_t m_indexOffset = 0;
    // Open-addressing index of the name keys: compact, so that a lookup
    // costs about the same for a thousand and for ten thousand instances.
    struct NameIndex {
        struct Slot {
            uint64_t key;
            uint32_t value;   // position in index order; ~0u: empty slot
            uint32_t offset;  // its record's offset, so a lookup reads no index entry
        };
        std::vector<Slot> slots;
        uint32_t mask = 0;
        void build(const uint8_t* indexBase, uint32_t count);
        const Slot* find(uint64_t key) const;
    };
    NameIndex m_byName;
};

// The key of a name under the name-match rule: its bytes up to the first
// NUL (at most 8), zero-extended. Two names match exactly when keys agree.
uint64_t nameKey(const char* text, size_t maxLen);

}  // namespace zqekteda
