// The tag-file manager: the station's tag file read whole into memory.
#include <zqeeda/zqeeda_classes.h>
#include <zqccommon/zqcodes.h>
#include <fstream>
#include <iterator>

// Holds a private copy of a tag file, so the file itself is closed once Load returns. Each Load
// discards the previous contents first, which also ends pointers from GetData.
CZQEEdaOdtTagFileMng::CZQEEdaOdtTagFileMng() : m_size(0) {}
CZQEEdaOdtTagFileMng::~CZQEEdaOdtTagFileMng() = default;

unsigned int CZQEEdaOdtTagFileMng::Load(const char* path) {
    m_data.clear();
    m_size = 0;
    if (path == nullptr) return ZQE_ERR_FILE_OPEN;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ZQE_ERR_FILE_OPEN;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad() || bytes.size() > 0xFFFFFFFFu) return ZQE_ERR_FILE_READ;
    m_data.swap(bytes);
    m_size = static_cast<uint32_t>(m_data.size());
    return 0;
}

const unsigned char* CZQEEdaOdtTagFileMng::GetData() const {
    return m_data.empty() ? nullptr : m_data.data();
}
