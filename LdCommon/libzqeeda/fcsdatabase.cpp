// CZQEEdaFcsDatabase: the station constant table of a station.
#include <zqccommon/guard.h>
#include <zqccommon/zqcodes.h>
#include <zqeeda/refstore.h>
#include <zqeeda/zqeeda_path.h>
#include <zqeeda/zqeeda_ref.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <vector>

namespace {

// Loads a station's constant table from its project file into one heap block that the database
// object owns. Open finds the path, reads the file whole, checks its head and copies the table
// out; GetStnConstTable then lends that block, which stays valid until the next Open or
// destruction. Head numbers are stored low byte first, so bytes 80 02 00 00 read as 640 on any
// host.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads the file whole; 0, or the code of what went wrong.
unsigned int readFile(const char* path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ZQE_ERR_FILE_OPEN;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 ||
        size > static_cast<std::streamoff>(zqeeda::kStnConstHeadSize + zqeeda::kStnConstMaxSize))
        return ZQE_ERR_STNCONST_FORMAT;
    bytes->resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes->data()), size))
        return ZQE_ERR_FILE_READ;
    return 0;
}

// The table of a station constant file, checked against its head.
unsigned int tableOf(const std::vector<uint8_t>& file, size_t* offset, size_t* size) {
    using namespace zqeeda;
    // The length test comes first, so a file shorter than its head is refused before its bytes are
    // compared.
    if (file.size() < kStnConstHeadSize || std::memcmp(file.data(), "ZQSC", 4) != 0 ||
        le32(file.data() + 4) != 1)
        return ZQE_ERR_STNCONST_FORMAT;
    uint32_t n = le32(file.data() + 8);
    // The stated size must equal what follows the head exactly, so both a cut-off file and one
    // with trailing bytes are refused.
    if (n < kStnConstMinSize || n > kStnConstMaxSize || n != file.size() - kStnConstHeadSize)
        return ZQE_ERR_STNCONST_FORMAT;
    *offset = kStnConstHeadSize;
    *size = n;
    return 0;
}

}  // namespace

CZQEEdaFcsDatabase::CZQEEdaFcsDatabase() : m_table(nullptr) {}

CZQEEdaFcsDatabase::~CZQEEdaFcsDatabase() { std::free(m_table); }

unsigned int CZQEEdaFcsDatabase::Open(const char* project, const char* station, int) {
    return zqc::guarded(zqc::memoryOr(ZQE_ERR_FILE_READ), [&]() -> unsigned int {
        // The old table goes before anything can fail, so a failed Open leaves none, and clearing
        // the pointer keeps the destructor from freeing it twice.
        std::free(m_table);
        m_table = nullptr;
        if (!project || !*project || !station || !*station) return ZQE_ERR_NO_ARGUMENT;
        CZQEFilePath paths;
        CString path;
        if (unsigned int c = paths.InitProject(project)) return c;
        if (unsigned int c = paths.GetFCSFilePath(station, "FCSTNCONST", &path)) return c;
        std::vector<uint8_t> file;
        if (unsigned int c = readFile(path, &file)) return c;
        size_t offset = 0, size = 0;
        if (unsigned int c = tableOf(file, &offset, &size)) return c;
        // Callers read the first 640 bytes as FcStnCnstTbl; a longer table is kept whole.
        void* table = std::calloc(1, size);
        // calloc reports shortage by null, not by an exception, so guarded would not catch it.
        if (!table) return ZQE_ERR_MEMORY;
        std::memcpy(table, file.data() + offset, size);
        m_table = static_cast<FcStnCnstTbl*>(table);
        return 0;
    });
}

unsigned int CZQEEdaFcsDatabase::GetStnConstTable(FcStnCnstTbl** table) {
    if (!table) return ZQE_ERR_NO_ARGUMENT;
    // On failure the caller's pointer is left untouched; on success it is borrowed and must not be
    // freed.
    if (!m_table) return ZQE_ERR_FCSDB_NOT_OPEN;
    *table = m_table;
    return 0;
}
