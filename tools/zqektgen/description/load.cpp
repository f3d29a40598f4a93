#include "load.h"
#include "jsonread.h"

#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <memory>
#include <new>

namespace zqdesc {

namespace {

// Asks the kernel to back a large buffer with large pages: a description of
// some hundred megabytes is then faulted in a few hundred steps, not in tens
// of thousands. Only a hint; nothing depends on it.
void preferLargePages(char* data, size_t size) {
    constexpr uintptr_t kLarge = 2u << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kLarge - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// The whole file, with room for the parser's padding.
bool readText(const std::string& file, std::string* text) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    long size = std::ftell(f.get());
    if (size < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
    text->reserve(static_cast<size_t>(size) + kPadding);
    preferLargePages(text->data(), text->capacity());
    text->resize(static_cast<size_t>(size));
    size_t got = std::fread(text->data(), 1, text->size(), f.get());
    text->resize(got);
    return !std::ferror(f.get());
}

}  // namespace

bool loadProject(const std::string& file, ProjectDesc* project, std::string* message) {
    std::string text;
    if (!readText(file, &text)) {
        *message = file + ": cannot be read";
        return false;
    }
    try {
        *project = readProject(text);
    } catch (const DescError& e) {
        *message = file + ": " + e.path() + ": " + e.what();
        return false;
    } catch (const std::bad_alloc&) {
        *message = file + ": too large to be read into memory";
        return false;
    }
    return true;
}

}  // namespace zqdesc
