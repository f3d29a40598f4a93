// The project description reader over arbitrary bytes: every input is either
// read or refused with a description fault or a JSON parse error, never any
// other exception or a crash.
#include "description/jsonread.h"
#include "description/model.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(data, data + size);
    } catch (const nlohmann::json::parse_error&) {
        return 0;
    }
    try {
        zqdesc::ProjectDesc project = zqdesc::readProject(document);
        (void)project;
    } catch (const zqdesc::DescError&) {
    } catch (...) {
        std::abort();   // any other exception is a fault the reader let through
    }
    return 0;
}
