// The project description reader over arbitrary bytes: every input is either
// read or refused with a description fault, never any other exception or a
// crash.
#include "description/jsonread.h"
#include "description/model.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        zqdesc::ProjectDesc project = zqdesc::readProject(text);
        (void)project;
    } catch (const zqdesc::DescError&) {
    } catch (...) {
        std::abort();  // any other exception is a fault the reader let through
    }
    return 0;
}
