// Prints the generated description of the build benchmarks and the parallel
// build test (2 stations of 30 instances), for the schema test to validate.
#include "generated_description.h"

#include <cstdio>

int main() {
    std::fputs(zqgen::generatedDescription("GEN", 2, 30).c_str(), stdout);
    return 0;
}
