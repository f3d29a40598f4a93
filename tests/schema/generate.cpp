// Prints a generated description of the build benchmarks and the parallel
// build test for the schema test to validate: STATIONS stations of
// INSTANCES instances (default 2 of 30).
#include "generated_description.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int stations = argc > 1 ? std::atoi(argv[1]) : 2,
              instances = argc > 2 ? std::atoi(argv[2]) : 30;
    if (stations < 1 || stations > 99 || instances < 1 || instances > 1000000) {
        std::fputs("usage: generate [STATIONS 1..99 [INSTANCES 1..1000000]]\n", stderr);
        return 2;
    }
    std::fputs(zqgen::generatedDescription("GEN", stations, instances).c_str(), stdout);
    return 0;
}
