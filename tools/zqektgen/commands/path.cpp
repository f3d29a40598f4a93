// zqektgen path GETTER [ARGS...]: the path that one of CZQEFilePath's named
// getters gives in the project.
#include "command.h"

#include "sibling/zqeeda_path.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace zqtool {
namespace {

// The command's arguments after the getter's name; an absent one is null.
struct Args {
    const std::vector<std::string>& values;
    const char* text(std::size_t i) const { return i < values.size() ? values[i].c_str() : nullptr; }
    unsigned int number(std::size_t i) const {
        return i < values.size() ? static_cast<unsigned int>(std::strtoul(values[i].c_str(), nullptr, 10)) : 0;
    }
};

// A getter as the command calls it. params names its arguments; those in
// brackets may be left out (a name left out is null). numberAt is the
// position of a numeric argument, or -1.
struct Getter {
    const char* name;
    const char* params;
    std::size_t required;
    std::size_t total;
    int numberAt;
    unsigned int (*call)(CZQEFilePath&, const Args&, CString*);
};

#define OUT(g) {#g, "", 0, 0, -1, [](CZQEFilePath& p, const Args&, CString* o) { return p.g(o); }}
#define REF(g) {#g, "", 0, 0, -1, [](CZQEFilePath& p, const Args&, CString* o) { return p.g(*o); }}
#define NAME(g) \
    {#g, "[NAME]", 0, 1, -1, [](CZQEFilePath& p, const Args& a, CString* o) { return p.g(a.text(0), o); }}
#define NUM(g) \
    {#g, "NUMBER", 1, 1, 0, [](CZQEFilePath& p, const Args& a, CString* o) { return p.g(a.number(0), o); }}
#define NUM_NAME(g) \
    {#g, "NUMBER [NAME]", 1, 2, 0, \
     [](CZQEFilePath& p, const Args& a, CString* o) { return p.g(a.number(0), a.text(1), o); }}
#define STN(g) \
    {#g, "STATION", 1, 1, -1, [](CZQEFilePath& p, const Args& a, CString* o) { return p.g(a.text(0), o); }}
#define STN_NAME(g) \
    {#g, "STATION [NAME]", 1, 2, -1, \
     [](CZQEFilePath& p, const Args& a, CString* o) { return p.g(a.text(0), a.text(1), o); }}
#define STN_NUM(g) \
    {#g, "STATION NUMBER", 2, 2, 1, \
     [](CZQEFilePath& p, const Args& a, CString* o) { return p.g(a.text(0), a.number(1), o); }}
// The project folder: no code of its own, so the call always succeeds.
#define TOP_DIR(g) \
    {#g, "", 0, 0, -1, [](CZQEFilePath& p, const Args&, CString* o) { *o = p.g(); return 0u; }}
#define TMPL(g) \
    {#g, "TEMPLATE", 1, 1, -1, [](CZQEFilePath& p, const Args& a, CString* o) { return p.g(a.text(0), o); }}
#define TMPL_NAME(g) \
    {#g, "TEMPLATE [NAME]", 1, 2, -1, \
     [](CZQEFilePath& p, const Args& a, CString* o) { return p.g(a.text(0), a.text(1), o); }}
#define TMPL_NUM(g) \
    {#g, "TEMPLATE NUMBER", 2, 2, 1, \
     [](CZQEFilePath& p, const Args& a, CString* o) { return p.g(a.text(0), a.number(1), o); }}

const Getter kGetters[] = {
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

bool isNumber(const std::string& s) {
    if (s.empty() || s.size() > 10) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return std::strtoull(s.c_str(), nullptr, 10) <= 0xFFFFFFFFull;
}

// The getter of that name whose arguments fit; of two overloads with the same
// count, the numbered one takes a number (GetFCSMatrixDefPath STATION 3).
const Getter* findGetter(const std::string& name, const std::vector<std::string>& args) {
    const Getter* fallback = nullptr;
    for (const Getter& g : kGetters) {
        if (name != g.name || args.size() < g.required || args.size() > g.total) continue;
        bool numeric = g.numberAt >= 0 && isNumber(args[static_cast<std::size_t>(g.numberAt)]);
        if (g.numberAt < 0 && !fallback) fallback = &g;
        if (numeric) return &g;
    }
    return fallback;
}

bool knownGetter(const std::string& name) {
    for (const Getter& g : kGetters)
        if (name == g.name) return true;
    return false;
}

void listGetters(std::ostream& os) {
    for (const Getter& g : kGetters) os << g.name << (*g.params ? " " : "") << g.params << "\n";
}

std::string hex(unsigned int code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", code);
    return buf;
}

int printResult(Invocation& inv, const std::string& getter, unsigned int rc, const CString& path) {
    if (inv.json) {
        inv.out << "{\"getter\":" << jsonString(getter) << ",\"result\":" << rc;
        if (rc == 0) inv.out << ",\"path\":" << jsonString(path.str());
        inv.out << "}\n";
    } else if (rc == 0) {
        inv.out << path.str() << "\n";
    }
    if (rc != 0) inv.err << "zqektgen: " << getter << " failed with " << hex(rc) << "\n";
    return rc == 0 ? kExitOk : kExitFailed;
}

int runPath(Invocation& inv) {
    if (inv.args.empty()) {
        listGetters(inv.out);
        return kExitOk;
    }
    const std::string getter = inv.args[0];
    const std::vector<std::string> rest(inv.args.begin() + 1, inv.args.end());
    const Getter* g = findGetter(getter, rest);
    if (!g) {
        inv.err << "zqektgen: " << (knownGetter(getter) ? "wrong arguments for " : "unknown getter ")
                << getter << "; 'zqektgen path' lists the getters and their arguments\n";
        return kExitUsage;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    CZQEFilePath paths;
    if (unsigned int rc = paths.InitProject(project.c_str())) {
        inv.err << "zqektgen: InitProject(" << project << ") failed with " << hex(rc) << "\n";
        return kExitFailed;
    }
    CString path;
    Args args{rest};
    unsigned int rc = g->call(paths, args, &path);
    return printResult(inv, getter, rc, path);
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("path", "path GETTER [ARGS...]",
           "Prints the path that the named getter of the project file-path service\n"
           "gives in the project, e.g. 'path GetFCSRefrencePath FCS0101'. Arguments\n"
           "follow the getter's own order (STATION, TEMPLATE, NAME, NUMBER); a NAME in\n"
           "brackets may be left out, which selects the folder. Without GETTER, lists\n"
           "every getter with its arguments. --json prints {getter, result, path}.\n"
           "Exit 1 when the getter fails (its code is printed), 2 on bad usage.",
           zqtool::runPath);
