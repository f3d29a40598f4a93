// The terminal table: every terminal name of the function blocks with its
// direction, in the order the lookup walks it.
#include "zqektgen/cnct.h"

namespace {

constexpr int32_t kOut = IEDAL_TERM_DIR_OUT;
constexpr int32_t kIn = IEDAL_TERM_DIR_IN;

const IEdalTermDirTbl s_termRows[] = {
    {"IN", kIn},   {"OUT", kOut}, {"SUB", kOut},  {"SET", kIn},  {"RL1", kIn},   {"RL2", kIn},
    {"FF1", kIn},  {"FF2", kIn},  {"BIN", kIn},   {"TIN", kIn},  {"TSI", kIn},   {"INT", kIn},
    {"FB", kIn},   {"TT", kIn},   {"IL", kIn},    {"SWI", kIn},  {"OUT2", kOut}, {"IN2", kIn},
    {"IN3", kIn},  {"IN4", kIn},  {"IN1", kIn},   {"J01", kOut}, {"J02", kOut},  {"J03", kOut},
    {"J04", kOut}, {"J05", kOut}, {"J06", kOut},  {"J07", kOut}, {"J08", kOut},  {"J09", kOut},
    {"J10", kOut}, {"J11", kOut}, {"J12", kOut},  {"J13", kOut}, {"J14", kOut},  {"J15", kOut},
    {"J16", kOut}, {"J17", kOut}, {"OUT1", kOut}, {"Q01", kIn},  {"Q02", kIn},   {"Q03", kIn},
    {"Q04", kIn},  {"Q05", kIn},  {"Q06", kIn},   {"Q07", kIn},  {"Q08", kIn},   {"Q09", kIn},
    {"Q10", kIn},  {"Q11", kIn},  {"Q12", kIn},   {"Q13", kIn},  {"Q14", kIn},   {"Q15", kIn},
    {"Q16", kIn},  {"B01", kIn},  {"B02", kIn},   {"B03", kIn},  {"B04", kIn},   {"B05", kIn},
    {"B06", kIn},  {"B07", kIn},  {"B08", kIn},   {"B09", kIn},  {"B10", kIn},   {"TMI", kIn},
    {"BAI", kIn},  {"AIN", kIn},  {"SWP", kIn},   {"MVI", kIn},  {"CND1", kIn},  {"CND2", kIn},
    {"CND3", kIn}, {"INL1", kIn}, {"INL2", kIn},  {"IN01", kIn}, {"IN02", kIn},  {"IN03", kIn},
    {"IN04", kIn}, {"IN05", kIn}, {"IN06", kIn},  {"IN07", kIn}, {"IN08", kIn},  {"IN09", kIn},
    {"IN10", kIn}, {"IN11", kIn}, {"IN12", kIn},  {"IN13", kIn}, {"IN14", kIn},  {"IN15", kIn},
    {"IN16", kIn}, {"IN17", kIn}, {"STB", kIn},   {"IN5", kIn},  {"IN6", kIn},   {"IN7", kIn},
    {"IN8", kIn},  {"IN9", kIn},  {"IN18", kIn},  {"IN19", kIn}, {"IN20", kIn},  {"IN21", kIn},
    {"IN22", kIn}, {"IN23", kIn}, {"IN24", kIn},  {"IN25", kIn}, {"IN26", kIn},  {"IN27", kIn},
    {"IN28", kIn}, {"IN29", kIn}, {"IN30", kIn},  {"IL1", kIn},  {"IL2", kIn},   {"IL3", kIn},
    {"IL4", kIn},  {"IL5", kIn},  {"IL6", kIn},   {"IL7", kIn},  {"IL8", kIn},   {"IL9", kIn},
    {"IL10", kIn}, {"IL11", kIn}, {"IL12", kIn},  {"IL13", kIn}, {"IL14", kIn},  {"IL15", kIn},
    {"IL16", kIn}, {"IL17", kIn}, {"IL18", kIn},  {"IL19", kIn}, {"IL20", kIn},  {"IL21", kIn},
    {"IL22", kIn}, {"IL23", kIn}, {"IL24", kIn},  {"IL25", kIn}, {"IL26", kIn},  {"IL27", kIn},
    {"IL28", kIn}, {"IL29", kIn}, {"IL30", kIn},  {"RS", kIn},   {"Q17", kIn},   {"Q18", kIn},
    {"Q19", kIn},  {"Q20", kIn},  {"Q21", kIn},   {"Q22", kIn},  {"Q23", kIn},   {"Q24", kIn},
    {"Q25", kIn},  {"Q26", kIn},  {"Q27", kIn},   {"Q28", kIn},  {"Q29", kIn},   {"Q30", kIn},
    {"Q31", kIn},  {"Q32", kIn},  {nullptr, 0},
};

static_assert(sizeof(s_termRows) / sizeof(s_termRows[0]) == 158 + 1, "158 rows and the end row");

}  // namespace

extern "C" ZQ_API const IEdalTermDirTbl* const TermTable = s_termRows;
