// The fieldbus block parameter table: for each fieldbus block model, the
// terminal and data item that stand for each of the block's parameters.
#include "zqektgen/inst.h"

#include "common/guard.h"
#include "sibling/zqcodes.h"

#include <cstring>

using zqektgen::Escape;
using zqektgen::guarded;

namespace {

struct FbParamRow {
    const char* model;
    const char* terminal;  // "" where the parameter has no terminal
    const char* dataItem;
    const char* parameter;
};

// Searched in this order; the first matching row wins.
constexpr FbParamRow kFbParamTable[] = {
    {"FF-AI", "OUT", "OUT_V", "OUT"},
    {"FF-DI", "OUT", "OUT_V", "OUT_D"},
    {"FF-ML", "IN", "RAW", "IN"},
    {"FF-ML", "OUT", "MV", "OUT"},
    {"FF-ML", "TIN", "TRK_VAL", "TRK_VAL"},
    {"FF-ML", "TSI", "TRK_IN_D", "TRK_IN_D"},
    {"FF-ML", "", "RMV", "ROUT_IN"},
    {"FF-BG", "IN1", "IN1_V", "IN_1"},
    {"FF-BG", "OUT", "MV", "OUT"},
    {"FF-BG", "SET", "CSV", "CAS_IN"},
    {"FF-BG", "TIN", "TRK_VAL", "TRK_VAL"},
    {"FF-BG", "TSI", "TRK_IN_D", "TRK_IN_D"},
    {"FF-BG", "", "RSV", "RCAS_IN"},
    {"FF-CS", "IN1", "SEL1", "SEL_1"},
    {"FF-CS", "IN2", "SEL2", "SEL_2"},
    {"FF-CS", "IN3", "SEL3", "SEL_3"},
    {"FF-CS", "OUT", "MV", "OUT"},
    {"FF-PD", "IN", "IN_V", "IN"},
    {"FF-PD", "OUT", "MV", "OUT"},
    {"FF-PD", "SET", "CSV", "CAS_IN"},
    {"FF-PD", "TIN", "TRK_VAL", "TRK_VAL"},
    {"FF-PD", "TSI", "TRK_IN_D", "TRK_IN_D"},
    {"FF-PD", "BIN", "FF_VAL", "FF_VAL"},
    {"FF-PD", "", "RSV", "RCAS_IN"},
    {"FF-PD", "", "RMV", "ROUT_IN"},
    {"FF-PID", "IN", "IN_V", "IN"},
    {"FF-PID", "OUT", "MV", "OUT"},
    {"FF-PID", "SET", "CSV", "CAS_IN"},
    {"FF-PID", "TIN", "TRK_VAL", "TRK_VAL"},
    {"FF-PID", "TSI", "TRK_IN_D", "TRK_IN_D"},
    {"FF-PID", "BIN", "FF_VAL", "FF_VAL"},
    {"FF-PID", "", "RSV", "RCAS_IN"},
    {"FF-PID", "", "RMV", "ROUT_IN"},
    {"FF-RA", "IN", "IN_V", "IN"},
    {"FF-RA", "IN1", "IN1_V", "IN_1"},
    {"FF-RA", "OUT", "MV", "OUT"},
    {"FF-RA", "SET", "CSV", "CAS_IN"},
    {"FF-RA", "TIN", "TRK_VAL", "TRK_VAL"},
    {"FF-RA", "TSI", "TRK_IN_D", "TRK_IN_D"},
    {"FF-RA", "", "RSV", "RCAS_IN"},
    {"FF-AO", "OUT", "MV", "OUT"},
    {"FF-AO", "SET", "CSV", "CAS_IN"},
    {"FF-AO", "", "RSV", "RCAS_IN"},
    {"FF-DO", "OUT", "MV", "OUT_D"},
    {"FF-DO", "SET", "CSV", "CAS_IN_D"},
    {"FF-DO", "", "RSV", "RCAS_IN_D"},
    {"FF-SC", "IN1", "IN1_V", "IN_1"},
    {"FF-SC", "IN2", "IN2_V", "IN_2"},
    {"FF-SC", "OUT1", "OUT1_V", "OUT_1"},
    {"FF-SC", "OUT2", "OUT2_V", "OUT_2"},
    {"FF-IT", "OUT", "CPV", "OUT"},
    {"FF-IT", "IN1", "IN1_V", "IN_1"},
    {"FF-IT", "IN2", "IN2_V", "IN_2"},
    {"FF-IT", "RFW1", "RFW1_V", "REV_FLOW1"},
    {"FF-IT", "RFW2", "RFW2_V", "REV_FLOW2"},
    {"FF-IT", "RSTI", "RSTI_V", "RESET_IN"},
    {"FF-IT", "OPTR", "OPTR_V", "OUT_PTRIP"},
    {"FF-IT", "OTR", "OTR_V", "OUT_TRIP"},
    {"FF-IT", "RSTC", "RSTC_V", "RESET_CONFIRM"},
    {"FF-IS", "OUT", "CPV", "OUT"},
    {"FF-IS", "SEL", "SEL_V", "SELECTED"},
    {"FF-IS", "IN1", "IN1_V", "IN_1"},
    {"FF-IS", "IN2", "IN2_V", "IN_2"},
    {"FF-IS", "IN3", "IN3_V", "IN_3"},
    {"FF-IS", "IN4", "IN4_V", "IN_4"},
    {"FF-IS", "DIS1", "DIS1_V", "DISABLE_1"},
    {"FF-IS", "DIS2", "DIS2_V", "DISABLE_2"},
    {"FF-IS", "DIS3", "DIS3_V", "DISABLE_3"},
    {"FF-IS", "DIS4", "DIS4_V", "DISABLE_4"},
    {"FF-IS", "OSEL", "OSEL_V", "OP_SELECT"},
    {"FF-MDI", "OUT1", "OUT1_V", "OUT_D1"},
    {"FF-MDI", "OUT2", "OUT2_V", "OUT_D2"},
    {"FF-MDI", "OUT3", "OUT3_V", "OUT_D3"},
    {"FF-MDI", "OUT4", "OUT4_V", "OUT_D4"},
    {"FF-MDI", "OUT5", "OUT5_V", "OUT_D5"},
    {"FF-MDI", "OUT6", "OUT6_V", "OUT_D6"},
    {"FF-MDI", "OUT7", "OUT7_V", "OUT_D7"},
    {"FF-MDI", "OUT8", "OUT8_V", "OUT_D8"},
    {"FF-MDO", "IN1", "IN1_V", "IN_D1"},
    {"FF-MDO", "IN2", "IN2_V", "IN_D2"},
    {"FF-MDO", "IN3", "IN3_V", "IN_D3"},
    {"FF-MDO", "IN4", "IN4_V", "IN_D4"},
    {"FF-MDO", "IN5", "IN5_V", "IN_D5"},
    {"FF-MDO", "IN6", "IN6_V", "IN_D6"},
    {"FF-MDO", "IN7", "IN7_V", "IN_D7"},
    {"FF-MDO", "IN8", "IN8_V", "IN_D8"},
    {"FF-MAI", "OUT1", "OUT1_V", "OUT_1"},
    {"FF-MAI", "OUT2", "OUT2_V", "OUT_2"},
    {"FF-MAI", "OUT3", "OUT3_V", "OUT_3"},
    {"FF-MAI", "OUT4", "OUT4_V", "OUT_4"},
    {"FF-MAI", "OUT5", "OUT5_V", "OUT_5"},
    {"FF-MAI", "OUT6", "OUT6_V", "OUT_6"},
    {"FF-MAI", "OUT7", "OUT7_V", "OUT_7"},
    {"FF-MAI", "OUT8", "OUT8_V", "OUT_8"},
    {"FF-MAO", "IN1", "IN1_V", "IN_1"},
    {"FF-MAO", "IN2", "IN2_V", "IN_2"},
    {"FF-MAO", "IN3", "IN3_V", "IN_3"},
    {"FF-MAO", "IN4", "IN4_V", "IN_4"},
    {"FF-MAO", "IN5", "IN5_V", "IN_5"},
    {"FF-MAO", "IN6", "IN6_V", "IN_6"},
    {"FF-MAO", "IN7", "IN7_V", "IN_7"},
    {"FF-MAO", "IN8", "IN8_V", "IN_8"},
    {"FF-OS", "SET", "CSV", "CAS_IN"},
    {"FF-OS", "OUT1", "OUT1_V", "OUT_1"},
    {"FF-OS", "OUT2", "OUT2_V", "OUT_2"},
};
// Adding or removing a row stops the build until this number is changed with it.
static_assert(sizeof(kFbParamTable) / sizeof(kFbParamTable[0]) == 105, "fieldbus table rows");

// Exact, case-sensitive comparison in which a null equals nothing, not even another null. A null
// model therefore matches no row and ends as "no entry" instead of reaching strcmp.
bool same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// Scans the table from the top, so row order decides between rows that satisfy the same test. For
// example, model "FF-PID" with terminal "" satisfies both the RSV and the RMV row, and gets RSV
// with parameter "RCAS_IN" because that row comes first.
template <typename Match>
const FbParamRow* firstRow(Match match) {
    for (const FbParamRow& row : kFbParamTable)
        if (match(row)) return &row;
    return nullptr;
}

}  // namespace

// Looks up the parameter by terminal, by data item, or by both, a null argument meaning that key
// is not used. model is the full name, such as "FF-PID". With both keys null nothing is searched,
// parameter keeps its text and the result is ZQE_OK.
extern "C" ZQ_API unsigned int IEdalInstGetFBParam(const char* model, const char* terminal,
                                                   const char* dataItem, CString& parameter) {
    // Assigning a CString may need memory, so the body runs under guarded, with ZQE_ERR_MEMORY as
    // the failure code.
    return guarded(ZQE_ERR_MEMORY, [&] {
        if (terminal) {
            const FbParamRow* row = firstRow([&](const FbParamRow& r) {
                return same(r.model, model) && same(r.terminal, terminal);
            });
            // On this return parameter still holds what the caller passed in, since it is written
            // only after a match.
            if (!row) return ZQE_ERR_NO_ENTRY;
            parameter = row->parameter;
        }
        // The two keys are looked up separately and need not name the same row; the data item's
        // parameter is written last and wins. "FF-PID" with terminal "IN" and data item "MV" first
        // gives "IN" and then "OUT". When only this second lookup fails, parameter keeps the
        // terminal's result.
        if (dataItem) {
            const FbParamRow* row = firstRow([&](const FbParamRow& r) {
                return same(r.model, model) && same(r.dataItem, dataItem);
            });
            if (!row) return ZQE_ERR_NO_ENTRY;
            parameter = row->parameter;
        }
        return ZQE_OK;
    });
}

// The reverse lookup, from parameter to terminal and data item. Unlike IEdalInstGetFBParam it
// takes the model without its "FF-" prefix.
extern "C" ZQ_API unsigned int IEdalInstGetFBTermItemByParam(const char* modelSuffix,
                                                             const char* parameter,
                                                             CString& terminal, CString& dataItem) {
    // An escape can come between the two assignments at the end, with terminal set and dataItem
    // not. Emptying both keeps half a result from reaching the caller.
    const auto failed = [&](Escape) {
        terminal.Empty();
        dataItem.Empty();
        return ZQE_ERR_MEMORY;
    };
    return guarded(failed, [&] {
        // Cleared before the arguments are tested, so each error return below leaves both texts
        // empty.
        terminal.Empty();
        dataItem.Empty();
        if (!modelSuffix || !*modelSuffix || !parameter || !*parameter) return ZQE_ERR_NO_ARGUMENT;
        CString model;
        // "PID" becomes "FF-PID", the form the table uses. A name that already has the prefix
        // would become "FF-FF-PID" and match no row.
        model.Format("FF-%s", modelSuffix);
        const FbParamRow* row = firstRow([&](const FbParamRow& r) {
            return same(r.model, model) && same(r.parameter, parameter);
        });
        if (!row) return ZQE_ERR_NO_ENTRY;
        // An empty terminal is a valid answer: "PID" with "RCAS_IN" gives terminal "" and data
        // item "RSV". Callers must judge success by the return code, not by the text.
        terminal = row->terminal;
        dataItem = row->dataItem;
        return ZQE_OK;
    });
}
