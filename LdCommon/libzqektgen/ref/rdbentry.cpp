// Engineering reference entry: definitions and references of engineering
// entities, and the connection an instrument-group reference makes.
#include "zqektgen/ref.h"
#include "common/guard.h"
#include "frame/log.h"
#include "sibling/zqcodes.h"
#include "sibling/zqeeda_ref.h"
#include <cstring>

using zqektgen::logError;

namespace {

// An absent text is stored and searched as the empty one.
const char* textOf(const char* text) { return text != nullptr ? text : ""; }

// Connection ends need a non-empty item and label; a blank stands for none.
const char* itemOrBlank(const char* item) { return item != nullptr && *item != '\0' ? item : " "; }

int entryDefinition(CZQEEdaRefEng* eng, const EntryEntity* def) {
    if (def == nullptr) return -1;
    if (eng == nullptr) return 0;

    _ZQEEngDefTbl rec{};
    eng->EngDefTblInit(&rec);
    rec.defType = textOf(def->entityType);
    rec.defName = textOf(def->entityName);
    rec.defText = textOf(def->entityText);

    unsigned int result = eng->EngDefTblOpen(0, 0);
    if (result != 0) {
        logError(result, "EdalRDBEntry:EngDefTblOpen Error");
        return static_cast<int>(result);
    }
    // A definition replaces the one before it; a first definition has none.
    result = eng->EngDefTblDel(textOf(def->entityType), textOf(def->entityName));
    if (result != 0 && result != ZQE_ERR_NO_ENTRY) {
        logError(result, "EdalRDBEntry:EngRefTblDel Error procname = %s", textOf(def->entityName));
        return -1;
    }
    result = eng->EngDefTblAdd(&rec);
    if (result != 0) {
        logError(result, "EdalRDBEntry:EngDefTblAdd Error procname = %s", textOf(def->entityName));
        return -1;
    }
    return 0;
}

int addEngReference(CZQEEdaRefEng* eng, const EntryEntity* from, const EntryEntity* to) {
    _ZQEEngRefTbl ref{};
    eng->EngRefTblInit(&ref);
    ref.fromType = textOf(from->entityType);
    ref.fromName = textOf(from->entityName);
    ref.fromItem = textOf(from->entityItem);
    ref.toType = textOf(to->entityType);
    ref.toName = textOf(to->entityName);
    ref.toItem = textOf(to->entityItem);

    unsigned int result = eng->EngRefTblOpen(0, 0);
    if (result != 0) {
        logError(result, "DelTag:EngRefTblOpen Error");
        return -1;
    }
    result = eng->EngRefTblAdd(&ref);
    if (result != 0) {
        logError(result, "EngRefTblAdd Error FromName = %s", textOf(from->entityName));
        return -1;
    }
    return 0;
}

// The element's label when the name is in the element table, else a blank.
CString labelOf(CZQEEdaRefFCS* fcs, const char* name) {
    _ZQEElemTbl elem{};
    if (fcs->ElemTblSearch(textOf(name), &elem) == 0) return elem.label;
    return CString(" ");
}

int addConnection(CZQEEdaRefFCS* fcs, const EntryEntity* from, const EntryEntity* to) {
    _ZQEConnectTbl c{};
    fcs->ConnectTblInit(&c);
    c.srcLabel = labelOf(fcs, from->entityName);
    c.dstLabel = labelOf(fcs, to->entityName);
    c.srcTag = textOf(from->entityName);
    c.srcItem = itemOrBlank(from->entityItem);
    c.dstTag = textOf(to->entityName);
    c.dstItem = itemOrBlank(to->entityItem);

    unsigned int result = fcs->ConnectTblOpen(0, 0);
    if (result != 0) {
        logError(result, "DelTag:ConnectTblOpen Error");
        return -1;
    }
    result = fcs->ConnectTblAdd(&c);
    if (result != 0) {
        logError(result, "ConnectTblAdd Error FromName = %s", textOf(from->entityName));
        return -1;
    }
    return 0;
}

bool isInstrumentGroup(const EntryEntity* entity) {
    return entity->entityType != nullptr && std::strcmp(entity->entityType, "ITG_NAME") == 0;
}

int entryReference(CZQEEdaRefFCS* fcs, CZQEEdaRefEng* eng, const EntryEntity* def,
                   const EntryEntity* ref) {
    if (def == nullptr || ref == nullptr) return -1;
    if (eng != nullptr && addEngReference(eng, ref, def) != 0) return -1;
    if (!isInstrumentGroup(def) || fcs == nullptr) return 0;
    return addConnection(fcs, ref, def);
}

}  // namespace

extern "C" ZQ_API int EdalRDBEntry(CZQEEdaRefFCS* fcs, CZQEEdaRefEng* eng, _EntryData* data) {
    return zqektgen::guarded(-1, [&] {
        if (data == nullptr || data->entryKind == nullptr) return -1;
        if (std::strcmp(data->entryKind, "DF") == 0) return entryDefinition(eng, data->defEntity);
        if (std::strcmp(data->entryKind, "RL") == 0) {
            return entryReference(fcs, eng, data->defEntity, data->refEntity);
        }
        return -1;
    });
}
