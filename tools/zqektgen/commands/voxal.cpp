// zqektgen voxal-type STATION INSTNO ITEMREF and voxal-func STATION NAME:
// what a VOXAL checker asks of the library about an item reference and a
// user-defined function.
#include "gfncsession.h"
#include "jsonout.h"
#include "quote.h"
#include "seqmeaning.h"

#include <zqektgen/seq.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace zqtool {
namespace {

// Two digits and the terminator fit in the buffer, and the leading zero keeps each byte two
// characters wide: 10 becomes 0a.
std::string hexByte(uint8_t b) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02x", b);
    return buf;
}

// Joins the raw bytes of one entry in stored order without interpreting them, so an entry that
// begins with 1, 0 and 255 begins with 01 00 ff in the text.
std::string argumentText(const FcUtArguementsTable& a) {
    std::string s;
    for (size_t i = 0; i < sizeof a.bytes; ++i) s += (i ? " " : "") + hexByte(a.bytes[i]);
    return s;
}

const char* typeMeaning(int result) { return voxalTypeResultMeaning(result); }

int runVoxalType(Invocation& inv) {
    int instNo = 0;
    if (!parseNumber(inv.args[1], &instNo))
        return fail(
            inv, kExitUsage,
            "voxal-type: INSTNO must be a number (4097 or 0x1001), not " + quoteInput(inv.args[1]));
    GfncSession session;
    int exitCode = kExitOk;
    if (!session.open(inv, inv.args[0], &exitCode)) return exitCode;

    char name[16] = "", blockType[32] = "";
    const bool named = CpVoxalCnvToBType(instNo, name, blockType) == 0;
    std::string itemRef = inv.args[2];
    int type = 0, chkFlag = 0, dims = 0;
    const int result = CpVoxalGetType(instNo, &itemRef[0], &type, &chkFlag, &dims);
    if (inv.json) {
        nlohmann::json j = {{"station", session.station()},
                            {"instNo", instNo},
                            {"instance", named ? nlohmann::json(name) : nlohmann::json()},
                            {"blockType", named ? nlohmann::json(blockType) : nlohmann::json()},
                            {"itemRef", inv.args[2]},
                            {"result", result},
                            {"meaning", typeMeaning(result)}};
        if (result == 0) {
            j["type"] = type;
            j["chkFlag"] = chkFlag;
            j["dims"] = dims;
        }
        writeJson(inv, j);
    } else {
        inv.out << "instance   " << instNo;
        if (named)
            inv.out << " " << name << (blockType[0] ? std::string(" (") + blockType + ")" : "");
        inv.out << "\nitem       " << showInput(inv.args[2]) << "\n";
        inv.out << "result     " << result << " (" << typeMeaning(result) << ")\n";
        if (result == 0) {
            inv.out << "type       " << type << "\n";
            inv.out << "check      " << (chkFlag ? "write check" : "no write check") << "\n";
            inv.out << "dims       " << dims << "\n";
        }
    }
    return result == 0 ? kExitOk : kExitFailed;
}

int runVoxalFunc(Invocation& inv) {
    GfncSession session;
    int exitCode = kExitOk;
    if (!session.open(inv, inv.args[0], &exitCode)) return exitCode;

    FcUtArguementsTable args[ZQ_VOXAL_MAX_ARGUMENTS] = {};
    int count = 0;
    const int result = CpVoxalUFncChk(inv.args[1].c_str(), args, &count);
    const int shown = result == 0 ? count : 0;
    if (inv.json) {
        nlohmann::json j = {
            {"station", session.station()}, {"function", inv.args[1]}, {"result", result}};
        if (result == 0) {
            j["arguments"] = nlohmann::json::array();
            for (int i = 0; i < shown; ++i) j["arguments"].push_back(argumentText(args[i]));
        }
        writeJson(inv, j);
    } else {
        inv.out << "function   " << showInput(inv.args[1]) << "\n";
        if (result != 0) {
            inv.out << "result     1 (no readable object file)\n";
        } else {
            inv.out << "arguments  " << count << "\n";
            for (int i = 0; i < shown; ++i)
                inv.out << "  " << i + 1 << "  " << argumentText(args[i]) << "\n";
        }
    }
    return result == 0 ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

// Both commands of this group register separately but share the session handling and the rule that
// only a result of 0 gives exit 0.
ZQ_COMMAND("voxal-type", "voxal-type STATION INSTNO ITEMREF",
           "The VOXAL type of the item reference ITEMREF (PV, #PV, %PV, &BSTS, @MODE)\n"
           "of instance number INSTNO (decimal or 0x hex): numbers 512 to 24575 are\n"
           "instances of STATION, others are asked of the other-station instances.\n"
           "Prints the instance's name, the type code, whether the item's check\n"
           "methods ask for a write check and its dimensions. --json prints\n"
           "{station, instNo, instance, blockType, itemRef, result, meaning, type,\n"
           "chkFlag, dims}. Exit 0 when found, 1 when not or when the station cannot\n"
           "be opened, 2 on bad usage.",
           zqtool::runVoxalType);

ZQ_COMMAND("voxal-func", "voxal-func STATION NAME",
           "The argument count and the 8-byte argument entries of the user-defined\n"
           "VOXAL function NAME, from its object file in the sequence library of\n"
           "STATION. --json prints {station, function, result, arguments}. Exit 0\n"
           "when the object file is read, 1 when it is missing or malformed or the\n"
           "station cannot be opened, 2 on bad usage.",
           zqtool::runVoxalFunc);
