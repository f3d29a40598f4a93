// libzqeeda: writing a project's reference stores and station constant
// table. The library's callers read them through the classes of
// zqeeda_ref.h; project builders create them here (docs/store-schema.md).
#pragma once
#include <zqeeda/zqeeda_ref.h>
#include <zqplatform/export.h>
#include <cstdint>
#include <string>
#include <vector>

namespace zqeeda {

// A tag's definition as stored; EidSearchDefInfo lays it out as _TAGDEFINFO.
struct TagDefinition {
    std::string tagName;   // at most 16 characters
    std::string text133;   // at most 124
    std::string instName;  // at most 12
    std::string text271;   // at most 8
    uint16_t word280 = 0;
    uint16_t instNo = 0;
    int32_t blockNo = 0;
    int32_t elemNo = 0;
};

// Writes a new station reference store at path (an existing file there is
// replaced): the schema, the elements and the tags, in one transaction. 0, or
// the store's code; ZQE_ERR_REF_DUPLICATE for two tags of one name.
ZQ_API unsigned int writeStationStore(const std::string& path,
                                      const std::vector<_ZQEElemTbl>& elements,
                                      const std::vector<TagDefinition>& tags);

// Writes a new engineering store at path, with the definitions and references given.
ZQ_API unsigned int writeEngineeringStore(const std::string& path,
                                          const std::vector<_ZQEEngDefTbl>& definitions,
                                          const std::vector<_ZQEEngRefTbl>& references);

// The station constant file: a 16-byte head ("ZQSC", u32 version 1, u32 table
// size, u32 0) and the table (layout in zqeeda_ref.h). The table is at
// least kStnConstMinSize and at most 65536 bytes.
constexpr size_t kStnConstMaxSize = 65536;
constexpr size_t kStnConstHeadSize = 16;

// 0, ZQE_ERR_STNCONST_FORMAT for a table of a bad size, or ZQE_ERR_REF_IO.
ZQ_API unsigned int writeStationConstants(const std::string& path,
                                          const std::vector<uint8_t>& table);

}  // namespace zqeeda

namespace zqeeda {

// Every row of a station store, in the order the rows were written (for
// tools that read a project back: export, comparison). The store is opened
// read-only. 0, or the store's code (ZQE_ERR_REF_NO_DATABASE for no file,
// ZQE_ERR_REF_FOREIGN for a database that is not a station store, ...).
ZQ_API unsigned int readStationStore(const std::string& path, std::vector<_ZQEElemTbl>* elements,
                                     std::vector<TagDefinition>* tags,
                                     std::vector<_ZQEConnectTbl>* connections);

// Every row of an engineering store, in the order written.
ZQ_API unsigned int readEngineeringStore(const std::string& path,
                                         std::vector<_ZQEEngDefTbl>* definitions,
                                         std::vector<_ZQEEngRefTbl>* references);

}  // namespace zqeeda
