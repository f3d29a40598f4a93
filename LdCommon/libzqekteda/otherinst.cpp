// CZQEKTEdaOtherInst: instances of other stations, from the active project's
// other-instance file, read on first use after each system-object Init.
#include <zqekteda/zqekteda.h>

#include "guarded.h"
#include "image_reader.h"
#include "project_state.h"
#include <zqccommon/zqcodes.h>

#include <cstring>
#include <string>

namespace {

struct OtherCache {
    uint32_t generation = 0;  // activeGeneration() the data was read for
    std::vector<zqekteda::OtherInstance> instances;
};

OtherCache& cache() {
    static OtherCache c;
    return c;
}

// The instances of the active project; null before any Init. Marks the
// reader loaded with the generation it read.
const std::vector<zqekteda::OtherInstance>* instancesFor(uint32_t* loaded) {
    const uint32_t gen = zqekteda::activeGeneration();
    if (gen == 0) return nullptr;
    OtherCache& c = cache();
    if (c.generation != gen) {
        c.instances.clear();
        std::string path;
        if (zqekteda::resolveProjectPath(zqekteda::activeProject(), "", "SYOTHERINST", &path) ==
                0 &&
            !zqekteda::readOtherInstances(path, &c.instances))
            c.instances.clear();
        c.generation = gen;
    }
    *loaded = gen;
    return &c.instances;
}

// Both names pass through the same nameKey call for an 8-character field, so keys are compared and
// not the raw texts.
bool nameMatches(const char* query, const std::string& name) {
    return zqekteda::nameKey(query, 8) == zqekteda::nameKey(name.c_str(), 8);
}

const zqekteda::OtherInstance* byNumber(const std::vector<zqekteda::OtherInstance>& all,
                                        unsigned short no) {
    for (const auto& in : all)
        if (in.number == no) return &in;
    return nullptr;
}

void fillInstData(const zqekteda::OtherInstance& in, _OdtInstData* data) {
    std::memset(data, 0, sizeof *data);
    // A name of 8 characters fills the field and leaves no NUL; a shorter one is padded by the
    // memset above.
    std::memcpy(data->instName, in.name.data(), in.name.size() < 8 ? in.name.size() : 8);
    data->instNo = in.number;
}

}  // namespace

using zqekteda::guarded;

CZQEKTEdaOtherInst::CZQEKTEdaOtherInst() : m_hLoaded(0) {}

CZQEKTEdaOtherInst::~CZQEKTEdaOtherInst() = default;

unsigned int CZQEKTEdaOtherInst::GetInstInf(unsigned short instNo, _OdtInstData* data,
                                            char* blockType) {
    return guarded([&]() -> unsigned int {
        if (!data) return ZQE_ERR_NO_ARGUMENT;
        auto all = instancesFor(&m_hLoaded);
        const zqekteda::OtherInstance* in = all ? byNumber(*all, instNo) : nullptr;
        if (!in) return ZQE_ERR_NO_ENTRY;
        fillInstData(*in, data);
        if (blockType) {
            std::memset(blockType, 0, 32);
            std::memcpy(blockType, in->blockType.data(),
                        in->blockType.size() < 31 ? in->blockType.size() : 31);
        }
        return 0;
    });
}

unsigned int CZQEKTEdaOtherInst::GetInstInf(const char* instName, const char* station,
                                            _OdtInstData* data) {
    return guarded([&]() -> unsigned int {
        if (!instName || !station || !data) return ZQE_ERR_NO_ARGUMENT;
        auto all = instancesFor(&m_hLoaded);
        if (!all) return ZQE_ERR_NO_ENTRY;
        for (const auto& in : *all) {
            if (in.station == station && nameMatches(instName, in.name)) {
                fillInstData(in, data);
                return 0;
            }
        }
        return ZQE_ERR_NO_ENTRY;
    });
}

unsigned int CZQEKTEdaOtherInst::GetInstItemInf(unsigned short instNo, const char* itemName,
                                                _ItemData* data) {
    return guarded([&]() -> unsigned int {
        if (!itemName || !data) return ZQE_ERR_NO_ARGUMENT;
        auto all = instancesFor(&m_hLoaded);
        const zqekteda::OtherInstance* in = all ? byNumber(*all, instNo) : nullptr;
        if (!in) return ZQE_ERR_NO_ENTRY;
        for (const auto& it : in->items) {
            if (!nameMatches(itemName, it.name)) continue;
            std::memset(data, 0, sizeof *data);
            std::memcpy(data->itemName, it.name.data(), it.name.size() < 8 ? it.name.size() : 8);
            data->dim1 = it.dim1;
            data->dim2 = it.dim2;
            data->dataType = it.dataType;
            std::memcpy(data->checkMethods, it.checkMethods.data(), 4);
            return 0;
        }
        return ZQE_ERR_NO_ENTRY;
    });
}

unsigned int CZQEKTEdaOtherInst::GetCheckMethodTable(const char* blockType, int methodCode,
                                                     FcDbWriteChkInfo* info) {
    return guarded([&]() -> unsigned int {
        if (!blockType || !info) return ZQE_ERR_NO_ARGUMENT;
        auto tables = zqekteda::activeTables();
        if (!tables) return ZQE_ERR_NO_ENTRY;
        for (const auto& e : tables->checkMethods.byType) {
            if (e.blockType == blockType && e.methodCode == methodCode) {
                zqekteda::copyCheckInfo(e.info, info);
                return 0;
            }
        }
        return ZQE_ERR_NO_ENTRY;
    });
}
