// Uses the installed library as any host would: every public header, a
// label conversion, a name check and a project path.
#include <zqektgen/zqektgen.h>

#include <cstdio>
#include <cstring>

int main() {
    char label[] = "%WB116";
    char canonical[32];
    if (IEdalGetValidElemNoStr(label, canonical) != 0 || std::strcmp(canonical, "%WB000116") != 0) {
        std::fprintf(stderr, "consumer: label conversion\n");
        return 1;
    }
    char type[] = "STN_NAME";
    char name[] = "FCS0101";
    if (EdalEngItemCheck(type, name, 0) != 0) {
        std::fprintf(stderr, "consumer: name check\n");
        return 1;
    }
    if (std::strcmp(ZQE_KEY_SYPJTATR, "SYPJTATR") != 0) {
        std::fprintf(stderr, "consumer: path key\n");
        return 1;
    }
    std::printf("consumer: ok\n");
    return 0;
}
