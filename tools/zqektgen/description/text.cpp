#include "text.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zqdesc {

namespace {

// The mapped description, for the bus-error handler: one at a time.
std::atomic<uintptr_t> g_mapBegin{0}, g_mapEnd{0};
std::atomic<bool> g_cutShort{false};
std::atomic<uintptr_t> g_page{4096};
std::mutex g_mapLock;  // held while a description is mapped
struct sigaction g_savedBus;

// A page past the end of a file that shrank: put a zero page in its place
// and go on; anything else is a real bus error.
void onBusError(int sig, siginfo_t* info, void*) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
    if (at >= g_mapBegin.load() && at < g_mapEnd.load()) {
        const uintptr_t page = g_page.load();
        void* p = reinterpret_cast<void*>(at & ~(page - 1));
        if (mmap(p, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            g_cutShort.store(true);
            return;
        }
    }
    sigaction(sig, &g_savedBus, nullptr);
    raise(sig);
}

}  // namespace

DescriptionText::~DescriptionText() {
    if (!m_base) return;
    munmap(m_base, m_region);
    g_mapBegin.store(0);
    g_mapEnd.store(0);
    sigaction(SIGBUS, &g_savedBus, nullptr);
    g_mapLock.unlock();
}

bool DescriptionText::load(const std::string& file, std::string* why) {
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
    // A pipe is read from the descriptor at hand: opened again, it would
    // have lost what its writer wrote already.
    const bool loaded = (regular && map(fd, static_cast<size_t>(st.st_size))) || readWhole(fd, why);
    close(fd);
    if (!loaded && why->empty()) *why = "cannot be read";
    return loaded;
}

std::string DescriptionText::tooLarge() {
    return "is larger than " + std::to_string(kDescriptionByteLimit >> 20) + " MiB";
}

Text DescriptionText::text() const {
    return m_base ? Text{static_cast<const char*>(m_base), m_length, m_region} : m_padded;
}

bool DescriptionText::cutShort() const { return m_base && g_cutShort.load(); }

bool DescriptionText::map(int fd, size_t size) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t region = (size + kPadding + page - 1) / page * page;
    // Zero pages for the whole region, then the file over its start: the
    // padding is the rest of the file's last page and the zero pages after.
    void* base = mmap(nullptr, region, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return false;
    if (mmap(base, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
        munmap(base, region);
        return false;
    }
    madvise(base, size, MADV_SEQUENTIAL);  // a hint only
    g_mapLock.lock();
    struct sigaction onBus {};
    onBus.sa_sigaction = onBusError;
    onBus.sa_flags = SA_SIGINFO;
    sigemptyset(&onBus.sa_mask);
    sigaction(SIGBUS, &onBus, &g_savedBus);
    g_cutShort.store(false);
    g_page.store(page);
    g_mapBegin.store(reinterpret_cast<uintptr_t>(base));
    g_mapEnd.store(reinterpret_cast<uintptr_t>(base) + region);
    m_base = base;
    m_region = region;
    m_length = size;
    return true;
}

bool DescriptionText::readWhole(int fd, std::string* why) {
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
    const size_t length = m_string.size();
    m_string.append(kPadding, '\0');
    m_padded = Text{m_string.data(), length, m_string.size()};
    return true;
}

}  // namespace zqdesc
