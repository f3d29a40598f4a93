// CZQEKTEdaInst: the station's instance database, one loaded station image.
#include <zqekteda/zqekteda.h>

#include "bytes.h"
#include "guarded.h"
#include "image_reader.h"
#include "project_state.h"
#include <zqccommon/zqcodes.h>
#include <zqecommon/zqecommon.h>
#include <zqekteda/station_image.h>

#include <cstring>

// Keeps one loaded station image per object and answers record and list queries from it.
// ReadFileWithImage loads the image through loadStation and then sets loaded, which InstInf and
// InstList test before they touch the image. CheckMethod does not use the image: it searches the
// active project's tables, so it depends on the system object's Init and not on a loaded station.
struct CZQEKTEdaInst::Impl {
    zqekteda::LoadedImage image;
    bool loaded = false;
};

namespace {

constexpr uint32_t kListHeadSize = 28;
constexpr uint32_t kListEntrySize = 16;

// Loads into a fresh image so that a failed load keeps the station loaded
// before it.
unsigned int loadStation(zqekteda::LoadedImage* target, const char* project, const char* station,
                         void* image) {
    zqekteda::LoadedImage fresh;
    unsigned int rc;
    // A non-null image takes precedence; project and station are then not looked at and may be
    // null.
    if (image) {
        rc = fresh.loadFromMemory(image);
    } else {
        if (!project || !station) return zqekteda::kErrImageFile;
        std::string path;
        rc = zqekteda::resolveProjectPath(project, station, "FCINSTIMG", &path);
        if (rc == 0) rc = fresh.loadFromFile(path);
    }
    if (rc) return rc;
    *target = std::move(fresh);
    return 0;
}

}  // namespace

CZQEKTEdaInst::CZQEKTEdaInst() : m_impl(new Impl) {}

CZQEKTEdaInst::~CZQEKTEdaInst() { delete m_impl; }

unsigned int CZQEKTEdaInst::ReadFileWithImage(const char* project, const char* station,
                                              void* image) {
    return zqekteda::guarded(
        [&] {
            const unsigned int rc = loadStation(&m_impl->image, project, station, image);
            if (rc == 0) m_impl->loaded = true;
            return rc;
        },
        zqekteda::kErrImageFile);
}

unsigned int CZQEKTEdaInst::ReadFileWithImageEqlz(const char* project, const char* station,
                                                  void* image) {
    return ReadFileWithImage(project, station, image);
}

unsigned int CZQEKTEdaInst::InstInf(const char* name, InstPointTbl** record) {
    if (!record || !m_impl->loaded) return ZQE_ERR_NO_ENTRY;
    uint8_t* found = m_impl->image.findRecord(name);
    if (!found) return ZQE_ERR_NO_ENTRY;
    *record = reinterpret_cast<InstPointTbl*>(found);
    return 0;
}

unsigned int CZQEKTEdaInst::InstList(CateListMng** list) {
    if (!list) return ZQE_ERR_NO_ARGUMENT;
    const zqekteda::LoadedImage& img = m_impl->image;
    const uint32_t count = m_impl->loaded ? img.count() : 0;
    // With 3 instances this is 28 + 3 * 16 = 76 bytes. With no station loaded the count is 0 and
    // the caller still gets a valid list, just the 28-byte head.
    const size_t size = kListHeadSize + size_t{count} * kListEntrySize;
    uint8_t* block = static_cast<uint8_t*>(__ZQEEngMalloc(size, __FILE__, __LINE__));
    if (!block) return ZQE_ERR_MEMORY;
    std::memset(block, 0, size);
    // Offset 20 holds where the entries start, as a byte offset from the block and not an address;
    // offset 24 holds their count.
    zqekteda::bytes::put<uint32_t>(block, 20, kListHeadSize);
    zqekteda::bytes::put<int32_t>(block, 24, static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* e = block + kListHeadSize + size_t{i} * kListEntrySize;
        std::memcpy(e, img.indexEntry(i), 10);  // name field and number
    }
    *list = reinterpret_cast<CateListMng*>(block);
    return 0;
}

unsigned int CZQEKTEdaInst::CheckMethod(int blockCode, int methodCode, FcDbWriteChkInfo* info) {
    if (!info) return ZQE_ERR_NO_ARGUMENT;
    auto tables = zqekteda::activeTables();
    if (!tables) return ZQE_ERR_NO_ENTRY;
    // The first matching entry wins, so table order matters when a pair of codes occurs twice.
    for (const auto& e : tables->checkMethods.byCode) {
        if (e.blockCode == blockCode && e.methodCode == methodCode) {
            zqekteda::copyCheckInfo(e.info, info);
            return 0;
        }
    }
    return ZQE_ERR_NO_ENTRY;
}
