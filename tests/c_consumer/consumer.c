/* A C host of the library: the C headers compile as C11, and their functions
 * and data link and run by their plain names. */
#include <zqektgen/check.h>
#include <zqektgen/path.h>
#include <zqektgen/seq.h>
#include <zqektgen/text.h>
#include <zqektgen/tuning.h>

#include <stdio.h>
#include <string.h>

/* Each failed expectation adds one; main returns 1 for any nonzero count, so the exit status does
   not depend on how many failed. */
static int failures = 0;

static void expect(int ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "C consumer: %s\n", what);
        ++failures;
    }
}

int main(void) {
    /* The buffers handed over here are arrays, not pointers to literals, since writing into a
       literal is undefined in C and atoA changes its argument in place. */
    char text[] = "KEY:value;NEXT:x;";
    char record[32];
    char* rest = K_GetRecord(text, record, (int)sizeof record);
    expect(rest != NULL && strcmp(record, "KEY:value") == 0, "K_GetRecord reads the first record");

    char upper[] = "abc";
    atoA(upper);
    expect(strcmp(upper, "ABC") == 0, "atoA upper-cases in place");

    char canonical[32];
    /* The three digits 116 are padded to the six that a %WB label carries, giving 000116. */
    char label[] = "%WB116";
    expect(IEdalGetValidElemNoStr(label, canonical) == 0 && strcmp(canonical, "%WB000116") == 0,
           "IEdalGetValidElemNoStr pads the element number");

    expect(strcmp(ZQE_KEY_SYPJTATR, "SYPJTATR") == 0, "ZQE_KEY_SYPJTATR holds its key");
    expect(strcmp(ZQE_PATH_MATRIX_FORMAT, "Matrix%d") == 0, "the matrix file format");

    int instNo = -1, zero = -1;
    expect(CpVoxalCnvType("_SFC01", "", &instNo, &zero) == 1,
           "CpVoxalCnvType refuses an _SFC name");

    char name[16], index1[8], index2[8];
    char pair[] = "P[1]";
    /* Only the link matters here, so any result that is not negative passes and the outputs go
       unread. */
    expect(IEdalTpfxGetArray(pair, name, index1, index2) >= 0, "IEdalTpfxGetArray links");
    return failures == 0 ? 0 : 1;
}
