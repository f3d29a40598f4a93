#include "load.h"
#include "jsonread.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zqdesc {

namespace {

// A description file read into memory of its own, with zero bytes after it
// for the parser's padding. The memory is fresh (so nothing clears it
// first) and asks for large pages: a description of some hundred megabytes
// is faulted in a few hundred steps, not in tens of thousands. (The file is
// read, not mapped: a file cut short while it is read must not stop the
// program.) Other files (a pipe, an empty file) are read into a string.
class DescriptionText {
public:
    ~DescriptionText() {
        if (m_base) munmap(m_base, m_region);
    }
    // False with *why when the file cannot be read, is no regular file or
    // pipe, or is larger than kDescriptionByteLimit.
    bool load(const std::string& file, std::string* why) {
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            *why = "cannot be read";
            return false;
        }
        struct stat st;
        const bool known = fstat(fd, &st) == 0;
        if (!known || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
            close(fd);
            *why = known ? "is not a regular file" : "cannot be read";
            return false;
        }
        const bool regular = S_ISREG(st.st_mode) && st.st_size > 0;
        if (regular && static_cast<unsigned long long>(st.st_size) > kDescriptionByteLimit) {
            close(fd);
            *why = tooLarge();
            return false;
        }
        // A pipe is read from the descriptor at hand: opened again, it
        // would have lost what its writer wrote already.
        const bool read = regular ? readInto(fd, static_cast<size_t>(st.st_size)) : readWhole(fd, why);
        close(fd);
        if (!read && why->empty()) *why = "cannot be read";
        return read;
    }
    static std::string tooLarge() {
        return "is larger than " + std::to_string(kDescriptionByteLimit >> 20) + " MiB";
    }
    Text text() const { return m_base ? Text{static_cast<const char*>(m_base), m_length, m_region} : m_padded; }

private:
    bool readInto(int fd, size_t size) {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        m_region = (size + kPadding + page - 1) / page * page;
        void* base = mmap(nullptr, m_region, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) return false;
        m_base = base;
        constexpr uintptr_t kLarge = 2u << 20;
        const uintptr_t begin = (reinterpret_cast<uintptr_t>(base) + kLarge - 1) & ~(kLarge - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(base) + m_region) & ~(kLarge - 1);
        if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);   // a hint only
        char* at = static_cast<char*>(base);
        while (m_length < size) {
            const ssize_t got = ::read(fd, at + m_length, size - m_length);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return false;
            if (got == 0) break;   // shorter than it was: what is there is the text
            m_length += static_cast<size_t>(got);
        }
        return true;
    }
    bool readWhole(int fd, std::string* why) {
        char buf[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buf, sizeof buf);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return false;
            if (got == 0) break;
            if (m_string.size() + static_cast<size_t>(got) > kDescriptionByteLimit) {
                *why = tooLarge();
                return false;
            }
            m_string.append(buf, static_cast<size_t>(got));
        }
        m_padded = paddedText(m_string);
        return true;
    }

    void* m_base = nullptr;
    size_t m_region = 0, m_length = 0;
    std::string m_string;
    Text m_padded{nullptr, 0, 0};
};

}  // namespace

bool loadProject(const std::string& file, ProjectDesc* project, std::string* message) {
    DescriptionText text;
    try {
        std::string why;
        if (!text.load(file, &why)) {
            *message = file + ": " + why;
            return false;
        }
        const Text t = text.text();
        if (t.length >= 3 && std::memcmp(t.data, "\xEF\xBB\xBF", 3) == 0) {
            *message = file + ": begins with a byte-order mark (U+FEFF): save it as UTF-8 without one";
            return false;
        }
        *project = readProject(text.text(), file);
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
