/* Uses the installed libraries as a C host would: the C headers, with
 * string literals where the library only reads. */
#include <zqektgen/check.h>
#include <zqektgen/path.h>
#include <zqektgen/seq.h>
#include <zqektgen/text.h>
#include <zqektgen/tuning.h>
#include <zqektgen/version.h>
#include <zqhost/zqhost.h>

#include <stdio.h>
#include <string.h>

static int fail(const char* what) {
    fprintf(stderr, "c_consumer: %s\n", what);
    return 1;
}

int main(void) {
    char canonical[32];
    char name[] = "fcs0101";
    if (IEdalGetValidElemNoStr("%WB116", canonical) != 0 || strcmp(canonical, "%WB000116") != 0)
        return fail("label conversion");
    if (EdalEngItemCheck("STN_NAME", name, 1) != 0 || strcmp(name, "FCS0101") != 0)
        return fail("name check");
    if (K_HexCheck2("0x1F") != 0) return fail("value check");
    if (strcmp(ZqektgenVersion(), ZQEKTGEN_VERSION) != 0 || ZQEKTGEN_VERSION_NUMBER < 100)
        return fail("version");
    if (ZqHostValueClass(-12345) != ZQHOST_VALUE_NONE) return fail("libzqhost");
    printf("c_consumer: ok (%s)\n", ZqektgenVersion());
    return 0;
}
