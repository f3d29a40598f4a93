// Uses the installed libraries as a C++ host would: every public header, a
// label conversion, a name check, a value check, a project path and the
// version, passing string literals where the library only reads.
#include <zqektgen/zqektgen.h>
#include <zqektgen/version.h>
#include <zqhost/zqhost.h>

#include <cstdio>
#include <cstring>

namespace {
int fail(const char* what) {
    std::fprintf(stderr, "consumer: %s\n", what);
    return 1;
}
}  // namespace

int main() {
    char canonical[32];
    if (IEdalGetValidElemNoStr("%WB116", canonical) != 0 ||
        std::strcmp(canonical, "%WB000116") != 0)
        return fail("label conversion");
    char name[] = "FCS0101";  // the check may fold it to upper case in place
    if (EdalEngItemCheck("STN_NAME", name, 0) != 0) return fail("name check");
    if (K_FloatCheck("12.5") != 0 || K_IntCheck("x1") == 0) return fail("value check");
    if (std::strcmp(ZQE_KEY_SYPJTATR, "SYPJTATR") != 0) return fail("path key");
    unsigned short number = 0;
    if (IEdalInstOpen("NO-SUCH-PROJECT", "FCS0101") == 0 ||
        IEdalInstGetInstNo("FIC100", &number) == 0)
        return fail("a station of a missing project");
    IEdalInstClose();
    if (std::strcmp(ZqektgenVersion(), ZQEKTGEN_VERSION) != 0) return fail("version");
    if (std::strcmp(ZqHostCnctMeaning(0), "success") != 0) return fail("libzqhost");
    std::printf("consumer: ok (%s)\n", ZqektgenVersion());
    return 0;
}
