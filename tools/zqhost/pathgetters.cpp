/*
 * Lets a path method of CZQEFilePath be called by its name with text arguments. Macros turn each
 * method into a table row holding its name, a usage text, the accepted argument counts, the
 * position of a numeric argument and a small function that makes the typed call. A lookup picks
 * the row from the name, the number of arguments and whether the numeric one reads as a number;
 * the caller then wraps the same arguments in a PathArgs and invokes the row's function. The
 * lookup has to come first, since the conversion to a number reports no errors of its own.
 */
#include "pathgetters.h"

#include <cstdlib>
#include <ostream>

namespace zqhost {

// A missing argument and a text without leading digits both give 0, so 0 alone doesn't prove that
// a number was given. For rows chosen by findPathGetter the numeric argument has already passed
// isNumber, which makes the conversion exact: "12" gives 12.
unsigned int PathArgs::number(std::size_t i) const {
    return i < values.size()
               ? static_cast<unsigned int>(std::strtoul(values[i].c_str(), nullptr, 10))
               : 0;
}

namespace {

// In each of these macros #g makes the lookup name from the method's own name, so renaming a
// method also changes the name callers must ask for. The -1 says that no argument is numeric. The
// lambdas capture nothing, and the types of the arguments they pass select the overload of g.
#define OUT(g)                                                                                 \
    {                                                                                          \
#g, "", 0, 0, -1, [](CZQEFilePath & p, const PathArgs&, CString* o) { return p.g(o); } \
    }
// Differs from OUT only in handing the result over by reference, for methods declared that way.
#define REF(g)                                                                                  \
    {                                                                                           \
#g, "", 0, 0, -1, [](CZQEFilePath & p, const PathArgs&, CString* o) { return p.g(*o); } \
    }
// With required 0 and total 1 the name may be left out. The lambda still asks for text(0) then, so
// PathArgs::text has to cope with an index past the end.
#define NAME(g)                                                                               \
    {                                                                                         \
#g, "[NAME]", 0, 1, -1,                                                               \
            [](CZQEFilePath & p, const PathArgs& a, CString* o) { return p.g(a.text(0), o); } \
    }
// The final 0 is the position of the numeric argument, counted from zero. A text that isn't a
// number rules the row out: GetSystemMatrixEDFPath with "abc" finds nothing, as that name has no
// text row to fall back on.
#define NUM(g)                                                                                  \
    {                                                                                           \
#g, "NUMBER", 1, 1, 0,                                                                  \
            [](CZQEFilePath & p, const PathArgs& a, CString* o) { return p.g(a.number(0), o); } \
    }
// The number is required and the name optional, so "5" alone matches as well as "5" with a name
// after it.
#define NUM_NAME(g)                                                   \
    {                                                                 \
#g, "NUMBER [NAME]", 1, 2, 0,                                 \
            [](CZQEFilePath & p, const PathArgs& a,                   \
               CString* o) { return p.g(a.number(0), a.text(1), o); } \
    }
// Makes the same call as NAME, but the argument is required, so a call without arguments can't
// match this row.
#define STN(g)                                                                                \
    {                                                                                         \
#g, "STATION", 1, 1, -1,                                                              \
            [](CZQEFilePath & p, const PathArgs& a, CString* o) { return p.g(a.text(0), o); } \
    }
// One argument or two match; with one, text(1) is asked for past the end of the values.
#define STN_NAME(g)                                                 \
    {                                                               \
#g, "STATION [NAME]", 1, 2, -1,                             \
            [](CZQEFilePath & p, const PathArgs& a,                 \
               CString* o) { return p.g(a.text(0), a.text(1), o); } \
    }
// The number is the second argument, hence position 1: "STN1" and "7" become p.g("STN1", 7u). Both
// are required, which keeps that position inside the argument list.
#define STN_NUM(g)                                                    \
    {                                                                 \
#g, "STATION NUMBER", 2, 2, 1,                                \
            [](CZQEFilePath & p, const PathArgs& a,                   \
               CString* o) { return p.g(a.text(0), a.number(1), o); } \
    }
// The project folder: no code of its own, so the call always succeeds.
#define TOP_DIR(g)                                                                            \
    {                                                                                         \
#g, "", 0, 0, -1, [](CZQEFilePath& p, const PathArgs&, CString* o) { *o = p.g(); return 0u; } \
    }
// Same shape and call as STN; only the usage text differs.
#define TMPL(g)                                                                               \
    {                                                                                         \
#g, "TEMPLATE", 1, 1, -1,                                                             \
            [](CZQEFilePath & p, const PathArgs& a, CString* o) { return p.g(a.text(0), o); } \
    }
// The TEMPLATE counterpart of STN_NAME, with the same counts and the same optional second text.
#define TMPL_NAME(g)                                                \
    {                                                               \
#g, "TEMPLATE [NAME]", 1, 2, -1,                            \
            [](CZQEFilePath & p, const PathArgs& a,                 \
               CString* o) { return p.g(a.text(0), a.text(1), o); } \
    }
// As STN_NUM, with position 1 numeric and both arguments required.
#define TMPL_NUM(g)                                                   \
    {                                                                 \
#g, "TEMPLATE NUMBER", 2, 2, 1,                               \
            [](CZQEFilePath & p, const PathArgs& a,                   \
               CString* o) { return p.g(a.text(0), a.number(1), o); } \
    }

// A name may have several rows when its method is overloaded. GetSystemTagRefrencePath takes no
// argument through its OUT row and one station through its STN row, so the count alone decides
// between them. GetFCSMatrixDefPath has a STN_NAME and a STN_NUM row that both accept two
// arguments, and there the text of the second one decides. Between rows of the same kind that both
// fit, the earlier one wins, so the order matters when adding a row.
const PathGetter kGetters[] = {
    TOP_DIR(GetProjectTopDir),
    OUT(GetTmplStnInfoPath),
    OUT(GetTmplStnNamePath),
    OUT(GetTmplEndianPath),
    OUT(GetTmplSBIODummyDBPath),
    OUT(GetTmplTagRefDefaultPath),
    REF(GetFDAHISTDBDefaultPath),
    NAME(GetTmplStnDefPath),
    NAME(GetTmplInstPath),
    NAME(GetTmplENGVOXALIncPath),
    NAME(GetTmplENGCALCUIncPath),
    NAME(GetTmplENGHatchPath),
    TMPL(GetTmplProjectDefaultPath),
    TMPL(GetTmplHISDefaultPath),
    TMPL(GetTmplSTNDefaultPath),
    TMPL(GetTmplTagListDefaultPath),
    TMPL(GetTmplACGDefaultPath),
    TMPL(GetTmplENGDefaultPath),
    TMPL(GetTmplSTNPubTaglistPath),
    TMPL(GetTmplSTNFMSTaglistPath),
    TMPL(GetTmplSTNDatPRMsgPath),
    TMPL(GetTmplSTNSeqMsgPath),
    TMPL(GetTmplSTNOpgMsgPath),
    TMPL(GetTmplSTNAreaDefPath),
    TMPL(GetTmplHISWndShortCutPath),
    TMPL(GetTmplHISHelpWndShortCutPath),
    TMPL(GetTmplHISTrendCorrectAssignPath),
    TMPL(GetTmplHISShortCutPath),
    TMPL_NAME(GetTmplGraphicPartsPath),
    TMPL_NAME(GetTmplHISWndPath),
    TMPL_NAME(GetTmplHISHelpWndPath),
    TMPL_NAME(GetTmplACGProgPath),
    TMPL_NAME(GetTmplACGDBPath),
    TMPL_NAME(GetTmplBatchPath),
    TMPL_NAME(GetTmplACGShortCutPath),
    TMPL_NAME(GetTmplInfoPath),
    TMPL_NAME(GetTmplDefFilesPath),
    TMPL_NAME(GetTmplFbSymbolPath),
    TMPL_NAME(GetTmplLcSymbolPath),
    TMPL_NAME(GetTmplSelDocExPath),
    TMPL_NAME(GetTmplSelDocPrtTextPath),
    TMPL_NAME(GetTmplRcpPath),
    TMPL_NUM(GetTmplHISTrendDspAssignPath),
    OUT(GetSystemAttributePath),
    OUT(GetSystemConstPath),
    OUT(GetSystemPjtRefrencePath),
    OUT(GetSystemPjtRefrencePath2),
    OUT(GetSystemEngRefPath),
    OUT(GetSystemEngRefPath2),
    OUT(GetSystemTagRefrencePath),
    OUT(GetSystemTagRefrencePath2),
    OUT(GetSystemUnitPath),
    OUT(GetSystemUnitTxtPath),
    OUT(GetSystemSWLabelPath),
    OUT(GetSystemSWLabelTxtPath),
    OUT(GetSystemStsMsgPath),
    OUT(GetSystemSysStsLabelEDFPath),
    OUT(GetSystemBlkStsLabelEDFPath),
    OUT(GetSystemAlmStsLabelEDFPath),
    OUT(GetSystemAlmTblPath),
    OUT(GetSystemAlmPriPath),
    OUT(GetSystemAlmDefPath),
    OUT(GetSystemStsChangePath),
    OUT(GetSystemStsChangeEDFPath),
    OUT(GetSystemMatrixPath),
    OUT(GetSystemPlantClassPath),
    OUT(GetSystemInstGroupPath),
    OUT(GetSystemConfigPath),
    OUT(GetSystemSecurityPath),
    OUT(GetSystemOpeMarkPath),
    OUT(GetSystemDefSecurityPath),
    OUT(GetSystemALockPath),
    OUT(GetPjtBackupLockPath),
    OUT(GetPjtBackupInfoPath),
    OUT(GetPjtNotBackupTxtPath),
    OUT(GetSystemCLockPath),
    OUT(GetMultFileGenLockPath),
    OUT(GetSystemDspColorPath),
    OUT(GetSystemUserSeclPath),
    OUT(GetSystemACTLTablePath),
    OUT(GetSystemRevisionInfoPath),
    OUT(GetSbFbEnvFilePath),
    OUT(GetSbFbCFDDFileDefaultPath),
    OUT(GetSbFbHostFileDefaultPath),
    REF(GetFDAInfoFilePath),
    NAME(GetSystemEtcPath),
    NAME(GetSystemCommPath),
    NAME(GetSystemBatchPath),
    NAME(GetSystemBatchEtcPath),
    NAME(GetSeldocPath),
    NUM(GetSystemMatrixEDFPath),
    NUM(GetSystemMatrixDefPath),
    NUM(GetSystemBatchCommPath),
    NUM(GetSystemBatchEtcCommPath),
    NUM_NAME(GetSystemBatchRGPath),
    NAME(GetVOXALIncPath),
    STN(GetSystemTagRefrencePath),
    STN(GetFCSProgPath),
    STN(GetFCSSFDataPath),
    STN(GetFCSTFData0Path),
    STN(GetFCSTFData1Path),
    STN(GetFCSAreaDefPath),
    STN(GetFCSRefrencePath),
    STN(GetFCSRefrencePath2),
    STN(GetFCSEngRefPath),
    STN(GetFCSEngRefPath2),
    STN(GetFCSIOMUnitPath),
    STN(GetFCSPRTagPath),
    STN(GetFCSOGTagPath),
    STN(GetFCSAdlDefPath),
    STN(GetFCSInstGroupPath),
    STN(GetFCSFncListPath),
    STN(GetFCSSfcListPath),
    STN(GetFCSPrListPath),
    STN(GetFCSUsInstListPath),
    STN(GetFCSOpTxt1Path),
    STN(GetFCSOpTxt2Path),
    STN(GetFCSConfigPath),
    STN(GetFCSEquipmentPath),
    STN(GetFCSIOMDefPath),
    STN(GetFCSIOMDefSBPath),
    STN(GetFCSCommonSWPath),
    STN(GetFCSCommDataWWPath),
    STN(GetFCSWBTagDefPath),
    STN(GetFCSGsSWDefPath),
    STN(GetFCSStsLabelPath),
    STN(GetFCSStsChangePath),
    STN(GetFCSSBIOOffLoadLogPath),
    STN(GetFCSFBRefPath),
    STN(GetFCSIomLockPath),
    STN(GetHISEngRefPath),
    STN(GetHISEngRefPath2),
    STN_NAME(GetFCSProgPath2),
    STN_NAME(GetFCSCALCUIncPath),
    STN_NAME(GetFCSLogicChartPath),
    STN_NAME(GetFCSMatrixDefPath),
    STN_NAME(GetFCSSeqLibFuncTypePath),
    STN_NAME(GetFCSSeqLibVoxalFncPath),
    STN_NAME(GetFCSSeqLibSfcSeqPath),
    STN_NAME(GetFCSSeqLibUnitProcPath),
    STN_NAME(GetFCSSeqLibVoxalFncObjPath),
    STN_NAME(GetFCSSeqLibSfcSeqVoxalSrcPath),
    STN_NAME(GetFCSSeqLibSfcSeqObjPath),
    STN_NAME(GetFCSSeqLibUnitProcObjPath),
    STN_NAME(GetFCSSeqLibVoxalFncDispPath),
    STN_NAME(GetFCSSeqLibSfcSeqDispPath),
    STN_NAME(GetFCSSeqLibUnitProcDispPath),
    STN_NAME(GetFCSUserCSTMAlgPath),
    STN_NAME(GetFCSTPPath),
    STN_NAME(GetFCSDiffPath),
    STN_NAME(GetFCSUserProcedurePath),
    STN_NAME(GetHISHelpWindowPath),
    STN_NUM(GetFCSCommDataWBPath),
    STN_NUM(GetHISTrendGetPath),
    STN(GetFCSBLockPath),
    STN(GetMultFileGenLockPath),
    STN(GetStationGenLockPath),
    STN(GetBackupLockStationPath),
    STN(GetFCSFcsCPath),
    STN(GetFCSPRMsgPath),
    STN(GetFCSANMsgPath),
    STN(GetFCSOGMsgPath),
    STN(GetFCSEVMsgPath),
    STN_NUM(GetFCSMatrixDefPath),
    STN(GetHISRefrencePath),
    STN(GetHISRefrencePath2),
    STN(GetHISTrendAssignGPath),
    STN(GetHISTrendBlockPath),
    STN(GetHISTrendAssignDispPath),
    STN(GetHISClsMngPath),
    STN(GetHISClsDefPath),
    STN(GetHISClsTmpDefPath),
    STN(GetHISConfigPath),
    STN(GetHISSchedulerPath),
    STN(GetHISPanelSetPath),
    STN(GetHISSeqMsgReqPath),
    STN(GetHISTrendDefPath),
    STN(GetHISFuncKeyPath),
    STN(GetHISWindowListPath),
    STN(GetHISWindowSubListPath),
    STN(GetHISLtmDefPath),
    STN(GetHISSecurityPath),
    STN(GetHISOpeconDefPath),
    STN(GetHISSecOdbPath),
    STN(GetSTNEtcTopPath),
    STN(GetSTNTagListTopPath),
    STN_NAME(GetSTNTagListPath),
    STN_NAME(GetSTNEtcPath),
};

// Accepts plain decimal digits whose value fits 32 bits, which is what makes the narrowing in
// PathArgs::number lossless.
bool isNumber(const std::string& s) {
    // The largest 32-bit value has ten digits, so longer texts are refused, including ones padded
    // with zeros such as "00000000001". The limit also keeps the strtoull below from overflowing.
    if (s.empty() || s.size() > 10) return false;
    // strtoull would itself accept leading spaces and a sign, so " 7" and "-1" have to be turned
    // away here.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // "4294967295" passes and "4294967296" does not, although both have ten digits.
    return std::strtoull(s.c_str(), nullptr, 10) <= 0xFFFFFFFFull;
}

}  // namespace

// Prefers a row whose numeric argument really is a number over one that takes only texts, wherever
// the two stand in the table. For GetFCSMatrixDefPath, "STN1" and "3" give the STN_NUM row, while
// "STN1" and "abc" give the STN_NAME row. Null means that no row has this name and fits these
// arguments. The result points into the static table, so the caller doesn't own it.
const PathGetter* findPathGetter(const std::string& name, const std::vector<std::string>& args) {
    const PathGetter* fallback = nullptr;
    for (const PathGetter& g : kGetters) {
        // The count check also protects the indexing below: in every numeric row numberAt is less
        // than required, so the argument it names exists.
        if (name != g.name || args.size() < g.required || args.size() > g.total) continue;
        bool numeric = g.numberAt >= 0 && isNumber(args[static_cast<std::size_t>(g.numberAt)]);
        // Only the first text-only row is remembered, and the search goes on because a numeric row
        // may still follow.
        if (g.numberAt < 0 && !fallback) fallback = &g;
        // A numeric match ends the search at once, even when a fallback was already found.
        if (numeric) return &g;
    }
    return fallback;
}

// Looks at the name alone, so after findPathGetter returned null a caller can tell an unknown name
// from arguments that don't fit.
bool knownPathGetter(const std::string& name) {
    for (const PathGetter& g : kGetters)
        if (name == g.name) return true;
    return false;
}

// Prints one line for each row in table order, so an overloaded name appears once for every form
// it takes.
void listPathGetters(std::ostream& os) {
    // The space is written only when there is a usage text, so GetSystemUnitPath ends without a
    // trailing blank and GetFCSCommDataWBPath is followed by "STATION NUMBER".
    for (const PathGetter& g : kGetters) os << g.name << (*g.params ? " " : "") << g.params << "\n";
}

}  // namespace zqhost
