// IEdalInstSetTuningData: a named tuning set of the list text applied to an
// instance's data buffers. The list is read once per process and kept.
#include "common/guard.h"
#include "frame/log.h"
#include "sibling/zqcodes.h"
#include "zqektgen/text.h"
#include "zqektgen/tuning.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kSourceName = "tuningdata";

// Fields of a tuning-list record.
constexpr int kFieldMark = 1;
constexpr int kFieldSetName = 5;
constexpr int kFieldInstance = 7;
constexpr int kFieldParameters = 8;

struct TuningNode {
    char* setName;  // owned, null when the field was empty
    char* instance;
    char* parameters;
    TuningNode* next;
};

TuningNode* g_head = nullptr;
TuningNode* g_tail = nullptr;

void logAllocFailure(const char* format, int line) {
    zqektgen::logError(zqektgen::kLibraryMessageId, ZQE_ERR_MEMORY, format, kSourceName, line);
}

// A field of the record as an owned text; null when it is missing or empty.
char* fieldText(char* record, int fieldNo) {
    char* field = nullptr;
    K_GetFieldByNoToAlloc(record, &field, fieldNo);
    if (field && field[0] == '\0') {
        std::free(field);
        field = nullptr;
    }
    return field;
}

// Returns false only when memory for the node runs out. A record whose mark field is missing or
// empty is skipped and still counts as success, so buildList goes on; what the mark says is not
// looked at.
bool appendNode(char* record) {
    char* mark = fieldText(record, kFieldMark);
    if (!mark) return true;
    std::free(mark);
    char* setName = fieldText(record, kFieldSetName);
    char* instance = fieldText(record, kFieldInstance);
    char* parameters = fieldText(record, kFieldParameters);
    auto* node = static_cast<TuningNode*>(std::calloc(1, sizeof(TuningNode)));
    if (!node) {
        logAllocFailure("%s:%d:calloc() error\n", __LINE__);
        std::free(setName);
        std::free(instance);
        std::free(parameters);
        return false;
    }
    node->setName = setName;
    node->instance = instance;
    node->parameters = parameters;
    (g_tail ? g_tail->next : g_head) = node;
    g_tail = node;
    return true;
}

// One record per line; a last record without a line end is not taken.
bool buildList(const char* listText) {
    const char* at = listText;
    while (at && *at) {
        char* record = nullptr;
        char* next = K_GetRecordToAlloc(at, &record);
        bool ok = true;
        if (next && record) ok = appendNode(record);
        std::free(record);
        if (!ok) return false;
        at = next;
    }
    return true;
}

// Nodes stand in text order, so when a set name occurs twice the first record wins; records
// without a set name cannot match.
const TuningNode* findSet(const char* setName) {
    for (const TuningNode* n = g_head; n; n = n->next)
        if (n->setName && std::strcmp(n->setName, setName) == 0) return n;
    return nullptr;
}

// Room for every entry the division touches and its end entry, whatever
// the text looks like.
int pairCapacity(char* parameters) {
    if (!parameters) return 1;
    int equals = 0;
    for (const char* p = parameters; *p; ++p) equals += *p == '=';
    int divided = 0;
    if (ENGFreeDivCount(parameters, &divided) != 0) divided = 0;
    // Two '=' signs and a division count of 1 give 3 entries; when the count fails, the '=' signs
    // alone decide. The spare entry stays zeroed, and its null name ends the loop in applySet.
    return (equals > divided ? equals : divided) + 1;
}

// Goes through the full capacity instead of stopping at a null name, so a division that failed
// partway is released too. This relies on the array being zeroed at allocation, since free ignores
// null.
void releasePairs(ENG_FREEF* pairs, int capacity) {
    for (int i = 0; i < capacity; ++i) {
        std::free(pairs[i].name);
        std::free(pairs[i].value);
    }
    std::free(pairs);
}

char* targetBuffer(char** buffers, int directIndex, int addr1) {
    // addr1 counts from 1 unless directIndex is nonzero: addr1 3 picks buffers[2], or buffers[3]
    // when direct. Counting from 1, an addr1 of 0 gives -1 and so no buffer.
    const int index = directIndex != 0 ? addr1 : addr1 - 1;
    return index < 0 ? nullptr : buffers[index];
}

int applySet(const TuningNode* node, const char* instance, int directIndex, char** buffers) {
    const int capacity = pairCapacity(node->parameters);
    auto* pairs =
        static_cast<ENG_FREEF*>(std::calloc(static_cast<size_t>(capacity), sizeof(ENG_FREEF)));
    if (!pairs) {
        logAllocFailure("%s:%d:calloc error \n", __LINE__);
        return -1;
    }
    if (node->parameters && ENGFreeDiv(node->parameters, pairs) != 0) {
        releasePairs(pairs, capacity);
        return -1;
    }
    auto* entries = static_cast<IEdalTpfxTbl*>(
        std::calloc(static_cast<size_t>(capacity), sizeof(IEdalTpfxTbl)));
    if (!entries) {
        releasePairs(pairs, capacity);
        return -1;
    }
    IEdalInstItemMpar(instance, pairs, entries);
    for (int i = 0; i < capacity && pairs[i].name; ++i) {
        if (entries[i].status != IEDAL_TPFX_DONE || !buffers) continue;
        if (char* target = targetBuffer(buffers, directIndex, entries[i].addr1))
            IEdalInstSetTpfxList(target, &entries[i]);
    }
    releasePairs(pairs, capacity);
    std::free(entries);
    return 0;
}

}  // namespace

extern "C" ZQ_API int IEdalInstSetTuningData(const char* listText, const char* setName,
                                             const char* instance, int directIndex,
                                             char** buffers) {
    return zqektgen::guarded(-1, [&] {
        if (!g_head && listText && !buildList(listText)) return -1;
        if (!setName) return 0;
        const TuningNode* node = findSet(setName);
        if (!node) return 0;
        if (!instance || !node->instance || std::strcmp(instance, node->instance) != 0) return 0;
        return applySet(node, instance, directIndex, buffers);
    });
}
