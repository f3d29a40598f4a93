// The keyword tables of a connection request: request kinds, connection
// type keywords and directions, each searched in the order given.
#pragma once
#include "cnct/request.h"

#include <cstring>

namespace zqektgen::cnct {

inline constexpr int kRequestKinds[] = {1001, 1002, 1003, 1004};

struct TypeKeyword {
    const char* keyword;
    int code;
};

inline constexpr TypeKeyword kTypeKeywords[] = {
    {"CNCT", kTypeCnct}, {"CALC", kTypeCalc},   {"ECNC", kTypeEcnc}, {"ACNC", kTypeAcnc},
    {"TCNC", kTypeTcnc}, {"PRCD", kTypePrcd},   {"COND", kTypeCond}, {"ACTN", kTypeActn},
    {"MTRX", kTypeMtrx}, {"ARLNK", kTypeArlnk}, {"JMOD", kTypeJmod}, {"JBST", kTypeJbst},
    {"JALM", kTypeJalm}, {"ALMP", kTypeAlmp},
};

struct DirectionKeyword {
    const char* keyword;
    int code;
};

inline constexpr DirectionKeyword kDirectionKeywords[] = {
    {"I", kDirectionIn}, {"O", kDirectionOut}, {"", kDirectionNone}};

inline bool isRequestKind(int kind) {
    for (int k : kRequestKinds)
        if (k == kind) return true;
    return false;
}

// The type code of a keyword (exact comparison); 0 when it is not in the table.
inline int typeCodeOf(const char* keyword) {
    if (!keyword) return 0;
    for (const TypeKeyword& t : kTypeKeywords)
        if (std::strcmp(keyword, t.keyword) == 0) return t.code;
    return 0;
}

// The direction of a keyword; false when it is not in the table.
inline bool directionOf(const char* keyword, int* direction) {
    for (const DirectionKeyword& d : kDirectionKeywords)
        if (std::strcmp(keyword, d.keyword) == 0) {
            *direction = d.code;
            return true;
        }
    return false;
}

// Types whose target may be absent.
inline bool targetOptional(int type) { return isAlarmType(type); }

// Types whose own item is kept whole and never looked up.
inline bool ownItemKeptWhole(int type) { return type == kTypeCond || type == kTypeActn; }

}  // namespace zqektgen::cnct
