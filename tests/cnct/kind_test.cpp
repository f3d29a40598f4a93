// The connection-kind stage: every rule set on hand-filled work records, the
// kinds and result codes they give, the two use checks and the fieldbus
// connection-information message.
#include "kind_case.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace zqektgen::cnct;
using kindtest::KindCase;

namespace {

// Target element groups.
constexpr int kStation = 0x0200, kElem = 0x0201, kElemW = 0x0202;
// These four groups enter the tables through label(), so the request has their prefix and number
// but the station has no target block; the three groups above go through target() and get an
// instance. In the item rows the own terminal needs a different direction bit for each sort of
// target: 0x01 for these, 0x02 for the element groups and 0x04 for a block. With direction 0x06,
// for example, IN may not read %Z and the row expects 4.
constexpr int kZ = 0x0280, kY = 0x0290, kWW = 0x5050, kWB = 0x5051;
// Differs from the 0x50C0 of ownFieldbus(), and both count as fieldbus blocks. An ordinary own
// block joining this target is expected to give 23, and needs 0x1000 in the target's method:
// 0x0800 there gives 4. When both ends are fieldbus blocks the connection words take part as well:
// words 16 and 8 with own type 2 give 21, words 16 and 0 give 8.
constexpr int kFbTarget = 0x50C1;

// Keeps the rows short. The setters return a reference to this temporary, and testing::Values or
// the UseCase member copies the finished case before the expression ends, so no row refers to a
// dead object.
KindCase C(const char* label) { return KindCase(label); }

// gtest accepts only letters, digits and underscores in a parameter name and wants each name once
// in an instantiation. The index in front keeps labels apart that differ only in punctuation. Row
// 7 of ItemCase, "OUT writes %Y", becomes 7_OUT_writes__Y, the blank and the percent sign each
// turning into an underscore. Inserting a row renumbers the ones after it, so a filter that gives
// a test's full name has to follow.
std::string caseName(const testing::TestParamInfo<KindCase>& info) {
    std::string name = std::to_string(info.index) + "_";
    // std::isalnum is undefined for negative values other than EOF, and plain char may be signed,
    // hence the cast.
    for (char c : info.param.label()) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The tables bound to this fixture also fix the order in which rules are tried. Method 0x0403 has
// a both-ways bit beside the one-way bits 0x01 and 0x02; without a direction it gives 5, so the
// both-ways test comes first. Method 0x4C has both the condition bit 0x04 and the action bit 0x08
// and gives 14, so the condition wins. Method 0x0C00 joining a both-ways terminal gives 13, the
// kind of 0x0400, not the 12 of 0x0800.
class ConnectionKind : public testing::TestWithParam<KindCase> {};

// In these tables 0 means that the rules accepted the request, 1 that no rule fits the ends or the
// type, 3 that the target item cannot serve the condition or action asked for, 4 that a rule
// refused the terminal, item or case, and 5 that a both-ways terminal came without a direction. A
// terminal with method 0x0401 and %Z as target shows the last: direction 0 gives 5, direction 1
// gives result 0 and kind 4.
TEST_P(ConnectionKind, Rules) {
    const KindCase& c = GetParam();
    IEdalCnctAnsS ans{};
    // Opens a new station for each row, so rows may run alone or in any order. Terminal rows are
    // decided by methods and types together: own method 0x30 with type 1 meets target method 0x20
    // with type 2 and gives 9, while a target type 1 clashes and gives 4. Type 3 is not symmetric:
    // as the own type it is accepted against a target type 1, but as the target type it clashes
    // with an own type 1. The fieldbus rules accept that last pair and give 22.
    const int rc = c.run(ans);
    // Compared without stopping, so a row that is refused by mistake reports its code and label,
    // and the kind check below is then skipped.
    EXPECT_EQ(rc, c.wantRc()) << c.label();
    // The kind is looked at only when the stage returned 0, so the 0 written beside a refusal in
    // the tables is not compared when the row is refused as expected. A row with expect(0, 0) is
    // different: there 0 is a real expectation, as when an own terminal with method 0x30 has type
    // 0, or method 0x20 stands alone, and the terminals join without a kind being set.
    if (rc == 0) {
        // The own terminal's name can decide the kind. Writing to %Y with method 0x02 gives 5 from
        // OUT but 3 from OUT1, and a join that gives 9 from IN gives 10 from SET with the same
        // methods and types. The label only describes a row, while the name in ownTerm() takes
        // part in the rule, so renaming a terminal in a row can change its expected kind.
        EXPECT_EQ(ans.cnctKind, c.wantKind()) << c.label();
    }
}

// An own data item or S-item, the array-link and the adjustable-end rules.
INSTANTIATE_TEST_SUITE_P(
    OwnItemArrayLinkAdjustable, ConnectionKind,
    testing::Values(
        C("data item to terminal").ownData().tgtTerm("IN", 0).expect(0, 1),
        C("S-item to terminal").ownSItem().tgtTerm("IN", 0).expect(0, 1),
        C("data item to data item").ownData().tgtData("PV").expect(1, 0),
        C("S-item to S-item").ownSItem().tgtNamed("XACT").expect(1, 0),
        C("ARLNK target type 2")
            .type(kTypeArlnk)
            .refCase(kCaseTerm)
            .ownTerm("OUT", 0)
            .tgtTerm("IN", 0, 0x02)
            .expect(0, 20),
        C("ARLNK target type 1")
            .type(kTypeArlnk)
            .refCase(kCaseTerm)
            .ownTerm("OUT", 0)
            .tgtTerm("IN", 0, 0x01)
            .expect(0, 19),
        C("ARLNK own data item").type(kTypeArlnk).ownData().tgtData("PV").expect(0, 19),
        C("ACNC own data item").type(kTypeAcnc).refCase(kCaseItem).ownData().expect(0, 1),
        C("ACNC 0x80 refused")
            .type(kTypeAcnc)
            .refCase(kCaseTerm)
            .ownTerm("IN", 0x81)
            .adl()
            .expect(4, 0),
        C("ACNC with end")
            .type(kTypeAcnc)
            .refCase(kCaseTerm)
            .ownTerm("IN", 0x01)
            .adl()
            .expect(0, 17),
        C("ACNC both ways with end")
            .type(kTypeAcnc)
            .refCase(kCaseTerm)
            .ownTerm("IN", 0x0401)
            .adl()
            .expect(0, 17),
        C("ACNC without end")
            .type(kTypeAcnc)
            .refCase(kCaseTerm)
            .ownTerm("IN", 0x01)
            .noTarget()
            .expect(0, 18),
        C("ACNC both ways without end")
            .type(kTypeAcnc)
            .refCase(kCaseTerm)
            .ownTerm("IN", 0x0801)
            .noTarget()
            .expect(4, 0)),
    caseName);

// Own terminal to an item: reading, writing, both ways, the use checks.
INSTANTIATE_TEST_SUITE_P(
    ItemCase, ConnectionKind,
    testing::Values(
        C("reads a block").ownTerm("IN", 0x01, 0x04).tgtData("PV").expect(0, 2),
        C("reads an element").ownTerm("IN", 0x01, 0x02).target(kElem).tgtData("PV").expect(0, 2),
        C("reads %Z").ownTerm("IN", 0x01, 0x01).label("%Z", kZ).tgtNamed("PV").expect(0, 4),
        C("reads %WW").ownTerm("IN", 0x01, 0x01).label("%WW", kWW).tgtNamed("PV").expect(0, 4),
        C("reads 0x0200").ownTerm("IN", 0x01, 0x02).target(kStation).tgtData("PV").expect(0, 6),
        C("writes a block").ownTerm("OUT", 0x02, 0x04).tgtData("PV").expect(0, 3),
        C("writer ignores I").ownTerm("OUT", 0x02, 0x04).dir(1).tgtData("PV").expect(0, 3),
        C("OUT writes %Y").ownTerm("OUT", 0x02, 0x01).label("%Y", kY).tgtNamed("PV").expect(0, 5),
        C("OUT1 writes %Y").ownTerm("OUT1", 0x02, 0x01).label("%Y", kY).tgtNamed("PV").expect(0, 3),
        C("writes 0x0200").ownTerm("OUT", 0x02, 0x02).target(kStation).tgtData("PV").expect(0, 7),
        C("writes 0x0202").ownTerm("OUT", 0x02, 0x02).target(kElemW).tgtData("PV").expect(0, 3),
        C("both ways no direction")
            .ownTerm("IO", 0x0401, 0x01)
            .label("%Z", kZ)
            .tgtNamed("PV")
            .expect(5, 0),
        C("both ways I reads %Z")
            .ownTerm("IO", 0x0401, 0x01)
            .dir(1)
            .label("%Z", kZ)
            .tgtNamed("PV")
            .expect(0, 4),
        C("both ways before one way").ownTerm("IO", 0x0403, 0x04).tgtData("PV").expect(5, 0),
        C("both ways O OUT to %WB")
            .ownTerm("OUT", 0x0801, 0x01)
            .dir(2)
            .label("%WB", kWB)
            .tgtNamed("PV")
            .expect(0, 5),
        C("both ways O to block").ownTerm("IO", 0x0400, 0x04).dir(2).tgtData("PV").expect(0, 3),
        C("both ways I to block").ownTerm("IO", 0x0400, 0x04).dir(1).tgtData("PV").expect(0, 2),
        C("both ways I to 0x0200")
            .ownTerm("IO", 0x0800, 0x02)
            .dir(1)
            .target(kStation)
            .tgtData("PV")
            .expect(0, 6),
        C("both ways O to 0x0200")
            .ownTerm("IO", 0x0800, 0x02)
            .dir(2)
            .target(kStation)
            .tgtData("PV")
            .expect(0, 7),
        C("neither reads nor writes").ownTerm("IN", 0x10, 0x04).tgtData("PV").expect(4, 0),
        C("%Z needs direction 0x01")
            .ownTerm("IN", 0x01, 0x06)
            .label("%Z", kZ)
            .tgtNamed("PV")
            .expect(4, 0),
        C("element needs 0x02").ownTerm("IN", 0x01, 0x05).target(kElem).tgtData("PV").expect(4, 0),
        C("block needs 0x04").ownTerm("IN", 0x01, 0x03).tgtData("PV").expect(4, 0),
        C("types 0x300 take type 8").ownTerm("IN", 0x0301, 0x04).tgtData("PV", 8).expect(0, 2),
        C("types 0x300 want type 8").ownTerm("IN", 0x0301, 0x04).tgtData("PV", 1).expect(4, 0),
        C("no type bits refuse 8").ownTerm("IN", 0x01, 0x04).tgtData("PV", 8).expect(4, 0),
        C("type 0x100 takes 8").ownTerm("IN", 0x0101, 0x04).tgtData("PV", 8).expect(0, 2),
        C("type 0x200 takes any").ownTerm("IN", 0x0201, 0x04).tgtData("PV", 1).expect(0, 2)),
    caseName);

// Requests without own item: procedures, the own X-item types, types
// without a rule.
INSTANTIATE_TEST_SUITE_P(
    WithoutOwnItem, ConnectionKind,
    testing::Values(
        C("PRCD 0x0200").type(kTypePrcd).target(kStation).tgtData("PV").expect(0, 6),
        C("PRCD %Z").type(kTypePrcd).label("%Z", kZ).tgtNamed("PV").expect(0, 4),
        C("PRCD %WB").type(kTypePrcd).label("%WB", kWB).tgtNamed("PV").expect(0, 4),
        C("PRCD 0x0202").type(kTypePrcd).target(kElemW).tgtData("PV").expect(0, 3),
        C("PRCD block").type(kTypePrcd).tgtData("PV").expect(0, 3),
        C("PRCD 0x0201").type(kTypePrcd).target(kElem).tgtData("PV").expect(0, 2),
        C("PRCD other element").type(kTypePrcd).target(0x0300).tgtData("PV").expect(0, 2),
        C("PRCD sub-item case").type(kTypePrcd).refCase(kCaseSubItem).tgtData("PV").expect(4, 0),
        C("JMOD").type(kTypeJmod).noTarget().expect(0, 3),
        C("JBST").type(kTypeJbst).noTarget().expect(0, 3),
        C("JALM to a block").type(kTypeJalm).tgtData("PV").expect(0, 3),
        C("ALMP").type(kTypeAlmp).tgtData("PV").expect(0, 3),
        C("JMOD terminal case").type(kTypeJmod).refCase(kCaseTerm).tgtTerm("IN", 0).expect(4, 0),
        C("CNCT without own item").type(kTypeCnct).tgtData("PV").expect(1, 0),
        C("CALC without own item").type(kTypeCalc).tgtData("PV").expect(1, 0)),
    caseName);

// Own terminal to a target terminal of an ordinary own block.
INSTANTIATE_TEST_SUITE_P(TermCase, ConnectionKind,
                         testing::Values(C("type 2 joins 0x20")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x04, 0x02)
                                             .tgtTerm("OUT", 0x20, 0x01)
                                             .expect(0, 8),
                                         C("type 3 never clashes")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x04, 0x03)
                                             .tgtTerm("OUT", 0x20, 0x01)
                                             .expect(0, 8),
                                         C("type 1 joins 0x20")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x04, 0x01)
                                             .tgtTerm("OUT", 0x20, 0x02)
                                             .expect(0, 9),
                                         C("SET joins 0x20")
                                             .refCase(kCaseTerm)
                                             .ownTerm("SET", 0x30, 0x04, 0x01)
                                             .tgtTerm("OUT", 0x20, 0x02)
                                             .expect(0, 10),
                                         C("types clash")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x04, 0x01)
                                             .tgtTerm("OUT", 0x20, 0x01)
                                             .expect(4, 0),
                                         C("own type clashes with 3")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x04, 0x01)
                                             .tgtTerm("OUT", 0x20, 0x03)
                                             .expect(4, 0),
                                         C("type 0 sets no kind")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x04, 0x00)
                                             .tgtTerm("OUT", 0x20, 0x02)
                                             .expect(0, 0),
                                         C("SET to both ways")
                                             .refCase(kCaseTerm)
                                             .ownTerm("SET", 0x30, 0x04, 0x02)
                                             .tgtTerm("X", 0x0400)
                                             .expect(0, 10),
                                         C("type 1 to both ways")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x04, 0x01)
                                             .tgtTerm("X", 0x0800)
                                             .expect(0, 9),
                                         C("type 2 to both ways")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x04, 0x02)
                                             .tgtTerm("X", 0x0800)
                                             .expect(0, 11),
                                         C("0x30 to a 0x10")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x04, 0x02)
                                             .tgtTerm("X", 0x10)
                                             .expect(4, 0),
                                         C("0x10 to both ways")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x10, 0x04)
                                             .tgtTerm("X", 0x0800)
                                             .expect(0, 11),
                                         C("0x10 to a 0x20")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x10, 0x04)
                                             .tgtTerm("X", 0x20)
                                             .expect(4, 0),
                                         C("0x0800 joins")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IO", 0x0800, 0x04)
                                             .tgtTerm("X", 0x10)
                                             .expect(0, 12),
                                         C("0x0400 joins")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IO", 0x0400, 0x04)
                                             .tgtTerm("X", 0x20)
                                             .expect(0, 13),
                                         C("0x0C00 joins")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IO", 0x0C00, 0x04)
                                             .tgtTerm("X", 0x0800)
                                             .expect(0, 13),
                                         C("both ways to a plain")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IO", 0x0400, 0x04)
                                             .tgtTerm("X", 0x01)
                                             .expect(4, 0),
                                         C("0x20 alone sets no kind")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x20, 0x04)
                                             .tgtTerm("X", 0x20)
                                             .expect(0, 0),
                                         C("no join bits")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x01, 0x04)
                                             .tgtTerm("X", 0x20)
                                             .expect(4, 0),
                                         C("JMOD own terminal")
                                             .type(kTypeJmod)
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x04, 0x02)
                                             .tgtTerm("OUT", 0x20, 0x01)
                                             .expect(4, 0),
                                         C("to a fieldbus block")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x10, 0x04, 0x01)
                                             .target(kFbTarget)
                                             .tgtTerm("X", 0x1000, 0x02)
                                             .expect(0, 23),
                                         C("fieldbus target lacks 0x1000")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x10, 0x04, 0x01)
                                             .target(kFbTarget)
                                             .tgtTerm("X", 0x0800, 0x02)
                                             .expect(4, 0),
                                         C("fieldbus target types clash")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x10, 0x04, 0x01)
                                             .target(kFbTarget)
                                             .tgtTerm("X", 0x1000, 0x01)
                                             .expect(4, 0),
                                         C("block use by both ways")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x10, 0x00)
                                             .tgtTerm("X", 0x0400)
                                             .expect(0, 11),
                                         C("block use refused")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x00, 0x02)
                                             .tgtTerm("OUT", 0x20, 0x01)
                                             .expect(4, 0),
                                         C("element terminal")
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x30, 0x02, 0x02)
                                             .target(kElem)
                                             .tgtTerm("OUT", 0x20, 0x01)
                                             .expect(0, 8)),
                         caseName);

// Own terminal of a fieldbus block to a target terminal.
INSTANTIATE_TEST_SUITE_P(FieldbusTermCase, ConnectionKind,
                         testing::Values(C("both ways type 2")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x10, 0x04, 0x02)
                                             .tgtTerm("X", 0x0400, 0x01)
                                             .expect(0, 11),
                                         C("both ways SET")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("SET", 0x10, 0x04, 0x01)
                                             .tgtTerm("X", 0x0400, 0x02)
                                             .expect(0, 10),
                                         C("both ways 0x1000")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x1010, 0x04, 0x01)
                                             .tgtTerm("X", 0x0800, 0x02)
                                             .expect(0, 9),
                                         C("both ways plain")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x10, 0x04, 0x01)
                                             .tgtTerm("X", 0x0800, 0x02)
                                             .expect(0, 11),
                                         C("both ways wants 0x10")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x20, 0x04, 0x02)
                                             .tgtTerm("X", 0x0400)
                                             .expect(4, 0),
                                         C("type 2 with 0x1000")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x1000, 0x04, 0x02)
                                             .tgtTerm("X", 0x10)
                                             .expect(0, 21),
                                         C("target 0x1000")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x1000, 0x04, 0x01)
                                             .tgtTerm("X", 0x1010, 0x02)
                                             .expect(0, 22),
                                         C("target 0x1000 SET")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("SET", 0x1000, 0x04, 0x01)
                                             .tgtTerm("X", 0x1010, 0x02)
                                             .expect(0, 25),
                                         C("plain SET")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("SET", 0x1000, 0x04, 0x01)
                                             .tgtTerm("X", 0x10)
                                             .expect(0, 10),
                                         C("plain word 8")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x1000, 0x04, 0x01, 8)
                                             .tgtTerm("X", 0x10)
                                             .expect(0, 22),
                                         C("plain")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x1000, 0x04, 0x01, 16)
                                             .tgtTerm("X", 0x10)
                                             .expect(0, 9),
                                         C("wants own 0x1000")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x10, 0x04, 0x01)
                                             .tgtTerm("X", 0x10)
                                             .expect(4, 0),
                                         C("wants target 0x10")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x1000, 0x04, 0x01)
                                             .tgtTerm("X", 0x1000)
                                             .expect(4, 0),
                                         C("fb to fb words 16 8")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x20, 0x04, 0x02, 16)
                                             .target(kFbTarget)
                                             .tgtTerm("X", 0, 0x01, 8)
                                             .expect(0, 21),
                                         C("fb to fb words 16 0")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x20, 0x04, 0x02, 16)
                                             .target(kFbTarget)
                                             .tgtTerm("X", 0, 0x01, 0)
                                             .expect(0, 8),
                                         C("fb to fb wants 0x20")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x10, 0x04, 0x02)
                                             .target(kFbTarget)
                                             .tgtTerm("X", 0x0400)
                                             .expect(4, 0),
                                         C("type 3 target no clash")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x1000, 0x04, 0x01)
                                             .tgtTerm("X", 0x1010, 0x03)
                                             .expect(0, 22),
                                         C("types clash")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x1000, 0x04, 0x01)
                                             .tgtTerm("X", 0x1010, 0x01)
                                             .expect(4, 0),
                                         C("block use refused")
                                             .ownFieldbus()
                                             .refCase(kCaseTerm)
                                             .ownTerm("IN", 0x1000, 0x00, 0x01)
                                             .tgtTerm("X", 0x1010, 0x02)
                                             .expect(4, 0)),
                         caseName);

// Sub-item case of an own terminal, and the condition and action references.
INSTANTIATE_TEST_SUITE_P(
    SubItemConditionAction, ConnectionKind,
    testing::Values(
        C("own condition")
            .refCase(kCaseSubItem)
            .ownTerm("CND", 0x44, 0x08)
            .tgtData("PV")
            .expect(0, 14),
        C("own action")
            .refCase(kCaseSubItem)
            .ownTerm("ACT", 0x48, 0x08)
            .tgtData("PV")
            .expect(0, 15),
        C("condition before action")
            .refCase(kCaseSubItem)
            .ownTerm("CA", 0x4C, 0x08)
            .tgtData("PV")
            .expect(0, 14),
        C("neither").refCase(kCaseSubItem).ownTerm("X", 0x40, 0x08).tgtData("PV").expect(4, 0),
        C("wants 0x40").refCase(kCaseSubItem).ownTerm("X", 0x04, 0x08).tgtData("PV").expect(4, 0),
        C("wants direction 0x08")
            .refCase(kCaseSubItem)
            .ownTerm("X", 0x44, 0x07)
            .tgtData("PV")
            .expect(4, 0),
        C("JALM sub-item")
            .type(kTypeJalm)
            .refCase(kCaseSubItem)
            .ownTerm("X", 0x44, 0x08)
            .tgtData("PV")
            .expect(1, 0),
        C("COND %Z")
            .type(kTypeCond)
            .refCase(kCaseSubItem)
            .label("%Z", kZ)
            .tgtNamed("PV")
            .expect(0, 14),
        C("ACTN %Y")
            .type(kTypeActn)
            .refCase(kCaseSubItem)
            .label("%Y", kY)
            .tgtNamed("PV16")
            .expect(0, 15),
        C("COND use 0").type(kTypeCond).refCase(kCaseSubItem).tgtData("PV", 0, {0}).expect(0, 14),
        C("COND lacks use 0")
            .type(kTypeCond)
            .refCase(kCaseSubItem)
            .tgtData("PV", 0, {1})
            .expect(3, 0),
        C("COND value wants use 2")
            .type(kTypeCond)
            .refCase(kCaseSubItem)
            .form(kFormTagItemValue)
            .tgtData("PV", 0, {0})
            .expect(3, 0),
        C("COND value use 2")
            .type(kTypeCond)
            .refCase(kCaseSubItem)
            .form(kFormTagItemValue)
            .tgtData("PV", 0, {2})
            .expect(0, 14),
        C("COND XMODE").type(kTypeCond).refCase(kCaseSubItem).tgtNamed("XMODE").expect(0, 14),
        C("COND XALRM").type(kTypeCond).refCase(kCaseSubItem).tgtNamed("XALRM").expect(0, 14),
        C("COND XAF").type(kTypeCond).refCase(kCaseSubItem).tgtNamed("XAF").expect(0, 14),
        C("COND XS")
            .type(kTypeCond)
            .refCase(kCaseSubItem)
            .target(0x1400)
            .tgtNamed("XS")
            .expect(3, 0),
        C("COND own text")
            .type(kTypeCond)
            .refCase(kCaseSubItem)
            .ownText("PV.AUT")
            .tgtData("PV", 0, {0})
            .expect(0, 14),
        C("COND item case").type(kTypeCond).tgtData("PV", 0, {0}).expect(4, 0),
        C("ACTN use 1").type(kTypeActn).refCase(kCaseSubItem).tgtData("PV", 0, {1}).expect(0, 15),
        C("ACTN lacks use 1")
            .type(kTypeActn)
            .refCase(kCaseSubItem)
            .tgtData("PV", 0, {0, 2})
            .expect(3, 0),
        C("ACTN value use 3")
            .type(kTypeActn)
            .refCase(kCaseSubItem)
            .form(kFormTagItemValue)
            .tgtData("PV", 0, {3})
            .expect(0, 15),
        C("ACTN value wants use 3")
            .type(kTypeActn)
            .refCase(kCaseSubItem)
            .form(kFormTagItemValue)
            .tgtData("PV", 0, {1})
            .expect(3, 0),
        C("ACTN XAF").type(kTypeActn).refCase(kCaseSubItem).tgtNamed("XAF").expect(0, 15),
        C("ACTN XS 0x1400")
            .type(kTypeActn)
            .refCase(kCaseSubItem)
            .target(0x1400)
            .tgtNamed("XS")
            .expect(0, 15),
        C("ACTN XS 0x1401")
            .type(kTypeActn)
            .refCase(kCaseSubItem)
            .target(0x1401)
            .tgtNamed("XS")
            .expect(0, 15),
        C("ACTN XS elsewhere")
            .type(kTypeActn)
            .refCase(kCaseSubItem)
            .target(0x1402)
            .tgtNamed("XS")
            .expect(3, 0),
        C("ACTN XACT 0x1432")
            .type(kTypeActn)
            .refCase(kCaseSubItem)
            .target(0x1432)
            .tgtNamed("XACT")
            .expect(0, 15),
        C("ACTN XACT elsewhere")
            .type(kTypeActn)
            .refCase(kCaseSubItem)
            .target(0x1400)
            .tgtNamed("XACT")
            .expect(3, 0),
        C("ACTN XMODE").type(kTypeActn).refCase(kCaseSubItem).tgtNamed("XMODE").expect(3, 0),
        C("ACTN terminal case").type(kTypeActn).refCase(kCaseTerm).tgtTerm("IN", 0).expect(4, 0),
        C("MTRX I conditions")
            .type(kTypeMtrx)
            .dir(1)
            .refCase(kCaseSubItem)
            .tgtData("PV", 0, {0})
            .expect(0, 14),
        C("MTRX O acts")
            .type(kTypeMtrx)
            .dir(2)
            .refCase(kCaseSubItem)
            .tgtData("PV", 0, {0})
            .expect(3, 0),
        C("MTRX no direction acts")
            .type(kTypeMtrx)
            .refCase(kCaseSubItem)
            .tgtData("PV", 0, {1})
            .expect(0, 15)),
    caseName);

// ---- the use checks on their own -----------------------------------------

struct UseCase {
    // Carries no expect() values: the use checks have their own results in the two fields below,
    // and the label is all that the test reads back from the case besides running it.
    KindCase req;
    // 0 lets the pair pass and 4 refuses it. Both are plain ints filled by position, the terminal
    // check first, so swapped values compile and fail only at run time. The two are independent:
    // method 0x0300 with direction 0x04 against a data item of type 1 gives 0 for the terminal and
    // 4 for the item.
    int termUse, itemUse;
};

// A fixture of its own is needed, since TestWithParam fixes one parameter type and these rows
// carry two results. They call the checks directly, so a refusal here points at the check itself,
// where a 4 from the kind stage may also come from one of its other rules.
class UseChecks : public testing::TestWithParam<UseCase> {};

// The terminal check sets the own direction bits against the sort of target. For %WB with
// direction 0x06 the bit 0x01 is missing, so it gives 4, while the item check gives 0 for the same
// row. For a block target in the terminal case, a both-ways method on the target, such as 0x0800,
// lets an own direction of 0 through; in the item case the same pair gives 4.
TEST_P(UseChecks, TermAndItemUse) {
    const UseCase& c = GetParam();
    // One record serves both runs below, which works because run() resets it and sets refCase
    // again before calling a stage.
    IEdalCnctAnsS ans{};
    // This check already has the shape of a Stage, so it is passed as it is and takes the place of
    // the default kind stage.
    EXPECT_EQ(c.req.run(ans, IEdalCnctCheckTermUse), c.termUse) << c.req.label();
    // Builds and opens a second station for the same case, so the result does not depend on the
    // terminal check before it. The item check takes the request alone, which is why it goes
    // through itemUseStage.
    EXPECT_EQ(c.req.run(ans, kindtest::itemUseStage), c.itemUse) << c.req.label();
}

// The first seven rows have method 0 and vary the direction bits and the target. The next two
// differ in refCase alone. The last seven keep direction 0x04 and set the method's 0x0300 bits
// against the data type: both bits together want type 8 and refuse type 1 or a target without a
// data item, 0x0100 or 0x0200 alone takes type 8, and with neither bit type 8 is refused but type
// 3 passes.
INSTANTIATE_TEST_SUITE_P(
    Groups, UseChecks,
    testing::Values(
        UseCase{C("%Z with 0x01").ownTerm("IN", 0, 0x01).label("%Z", kZ).tgtNamed("PV"), 0, 0},
        UseCase{C("%WB without 0x01").ownTerm("IN", 0, 0x06).label("%WB", kWB).tgtNamed("PV"), 4,
                0},
        UseCase{C("0x0200 with 0x02").ownTerm("IN", 0, 0x02).target(kStation).tgtData("PV"), 0, 0},
        UseCase{C("element without 0x02").ownTerm("IN", 0, 0x05).target(kElem).tgtData("PV"), 4, 0},
        UseCase{C("block with 0x04").ownTerm("IN", 0, 0x04).tgtData("PV"), 0, 0},
        UseCase{
            C("fieldbus block with 0x04").ownTerm("IN", 0, 0x04).target(kFbTarget).tgtData("PV"), 0,
            0},
        UseCase{C("block without 0x04").ownTerm("IN", 0, 0x03).tgtData("PV"), 4, 0},
        // The target's method counts in the terminal case only.
        UseCase{C("block both ways terminal")
                    .refCase(kCaseTerm)
                    .ownTerm("IN", 0x10, 0)
                    .tgtTerm("X", 0x0800),
                0, 0},
        UseCase{C("block both ways item").ownTerm("IN", 0x10, 0).tgtTerm("X", 0x0800), 4, 0},
        UseCase{C("type bits 0x100").ownTerm("IN", 0x0100, 0x04).tgtData("PV", 8), 0, 0},
        UseCase{C("type bits 0x300 8").ownTerm("IN", 0x0300, 0x04).tgtData("PV", 8), 0, 0},
        UseCase{C("type bits 0x300 1").ownTerm("IN", 0x0300, 0x04).tgtData("PV", 1), 0, 4},
        UseCase{C("type bits 0x300 terminal").ownTerm("IN", 0x0300, 0x04).tgtTerm("X", 0), 0, 4},
        UseCase{C("no type bits 8").ownTerm("IN", 0, 0x04).tgtData("PV", 8), 0, 4},
        UseCase{C("no type bits 3").ownTerm("IN", 0, 0x04).tgtData("PV", 3), 0, 0},
        UseCase{C("type bits 0x200 8").ownTerm("IN", 0x0200, 0x04).tgtData("PV", 8), 0, 0}),
    [](const testing::TestParamInfo<UseCase>& info) {
        // caseName takes a KindCase parameter, so this table needs its own generator with the same
        // scheme; the label sits one level down, in req. Row 1, "%WB without 0x01", becomes
        // 1__WB_without_0x01, with one underscore after the index and one for the percent sign.
        std::string name = std::to_string(info.index) + "_";
        for (char c : info.param.req.label())
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// ---- the fieldbus connection-information message ------------------------

TEST(ConnectionKindLog, FieldbusConnectionInfoFailureNamesTheTerminal) {
    // Four cases around the lookup of both terminals' connection information for a fieldbus own
    // block. The first two leave out one end each and expect the message to name that end by block
    // and item: OWN and IN, or TGT and Y. The third has both ends, and the last has neither but an
    // ordinary own block, so these two expect no message.
    struct Case {
        KindCase req;
        // The whole message as captured, compared exactly, prefix and punctuation included. A
        // change to the wording in the stage has to be made here as well, and in the last test of
        // the file, which expects the same message without names.
        const char* line;  // "" for none
    } cases[] = {
        {C("own missing")
             .ownFieldbus()
             .refCase(kCaseTerm)
             .ownMissingTerm("IN")
             .tgtTerm("X", 0x10)
             .expect(4, 0),
         "ERR:ERROR:(internal error) IEdalInstGetTermCnctInf(OWN, IN,) failed."},
        {C("target missing")
             .ownFieldbus()
             .refCase(kCaseTerm)
             .ownTerm("IN", 0x1000, 0x04, 0x01)
             .tgtMissingTerm("Y")
             .expect(4, 0),
         "ERR:ERROR:(internal error) IEdalInstGetTermCnctInf(TGT, Y,) failed."},
        {C("both present")
             .ownFieldbus()
             .refCase(kCaseTerm)
             .ownTerm("IN", 0x1000, 0x04, 0x01)
             .tgtTerm("X", 0x10)
             .expect(0, 9),
         ""},
        {C("standard rules never log")
             .refCase(kCaseTerm)
             .ownMissingTerm("IN")
             .tgtMissingTerm("Y")
             .expect(4, 0),
         ""},
    };
    // The result code alone could not tell these cases apart, as both missing-end cases and the
    // ordinary block give 4. The message is what shows which lookup failed, and its absence that
    // the ordinary rules refuse without reporting.
    for (const Case& c : cases) {
        // Made before run(), because the message is written while the stage is running, and made
        // anew in each pass so that the count of one below concerns this case alone.
        zqtest::LogCapture log;
        IEdalCnctAnsS ans{};
        EXPECT_EQ(c.req.run(ans), c.req.wantRc()) << c.req.label();
        // Goes by the expected code, not the returned one: if the third case were refused by
        // mistake, the comparison of the kind would still run beside that of the code.
        if (c.req.wantRc() == 0) {
            EXPECT_EQ(ans.cnctKind, c.req.wantKind()) << c.req.label();
        }
        // Only messages of the SetError kind are taken, so other kinds logged while the station
        // opens or the stage runs do not upset the count.
        const auto errors = log.of(zqc::LogKind::SetError);
        // A case that expects no message is done once the list is seen to be empty. It has to
        // leave here, since the checks below read errors[0].
        if (*c.line == '\0') {
            EXPECT_TRUE(errors.empty()) << c.req.label();
            continue;
        }
        // ASSERT ends the test body when the count is wrong, which keeps errors[0] from being read
        // in an empty list; the remaining cases are then not run. Asking for exactly one also
        // rules out the same failure being reported twice.
        ASSERT_EQ(errors.size(), 1u) << c.req.label();
        EXPECT_EQ(errors[0].text, c.line);
        // The message comes with number 0 and code 0, so its text is the only thing here that
        // identifies the failure.
        EXPECT_EQ(errors[0].messageId, 0);
        EXPECT_EQ(errors[0].code, 0u);
        // The same text must also reach the message buffer, once and with nothing beside it.
        // Comparing with a one-element list checks count and content together.
        EXPECT_EQ(log.msgBufTexts(), std::vector<std::string>{c.line});
    }
}

// ---- records the resolution stage never leaves, handled without a crash ---

TEST(ConnectionKindRecords, NullRecordsAndNamesAreRefused) {
    // Value-initialisation makes the pointers null and the numbers 0, so this record has no
    // station, no names and no target. The fields set further down are the only ones that differ
    // from that.
    IEdalCnctReqS req{};
    IEdalCnctAnsS ans{};
    // A missing record is refused with a code that depends on the function: the kind stage gives
    // 1, whether the request or the answer is missing, and the two use checks give 4 for a missing
    // request, the same code as for an ordinary refusal.
    EXPECT_EQ(IEdalCnctGetKind(nullptr, &ans), 1);
    EXPECT_EQ(IEdalCnctGetKind(&req, nullptr), 1);
    EXPECT_EQ(IEdalCnctCheckTermUse(nullptr, &ans), 4);
    EXPECT_EQ(IEdalCnctCheckItemUse(nullptr), 4);

    // A terminal own item without names, in every case and type; nothing is
    // open, so every attribute is 0.
    zqtest::LogCapture log;
    // Says that the own item is a terminal while ownItem stays null. run() does not produce this
    // pair, since it sets the pointer whenever the kind is not kItemNone.
    req.ownItemKind = kItemTerm;
    // One type for each way the tables treat a terminal own item: joined by the general rules,
    // handled by the adjustable-end rules, or refused in the terminal case. With three reference
    // cases that makes nine passes.
    const int types[] = {kTypeCnct, kTypeAcnc, kTypeJmod};
    for (int type : types) {
        for (int refCase : {kCaseItem, kCaseTerm, kCaseSubItem}) {
            req.cnctType = type;
            // Set anew in each pass so that a kind or case from the pass before does not carry
            // over; refCase must follow, as the reset clears it.
            ans = IEdalCnctAnsS{};
            ans.refCase = refCase;
            const int rc = IEdalCnctGetKind(&req, &ans);
            // The exact code is left open: returning at all shows that null names are survived,
            // and only 3 and 5 of the codes in the tables are shut out. In the tables 5 needs a
            // both-ways method and 3 a condition or action request, and neither the zero
            // attributes nor these three types give those.
            EXPECT_TRUE(rc == 0 || rc == 1 || rc == 4) << type << "/" << refCase << ": " << rc;
        }
    }
    // A fieldbus own block without names logs empty names.
    req.cnctType = kTypeCnct;
    // Switches from block number 0, with which the loop ran, to the fieldbus rules, the ones that
    // look up the connection information and report its failure. The type is set back to CNCT just
    // above because the loop ended on JMOD.
    req.ownInstNo = 0x50C0;
    ans = IEdalCnctAnsS{};
    ans.refCase = kCaseTerm;
    // Drops whatever the nine passes logged, so that the comparison below sees this call alone.
    log.clear();
    EXPECT_EQ(IEdalCnctGetKind(&req, &ans), 4);
    // Both names are null in the record and leave nothing between the brackets but the separators;
    // compare the message with OWN and IN in the test above. The single entry means that nothing
    // more is reported after the own terminal, although the target has no names either.
    EXPECT_EQ(log.setErrorTexts(),
              std::vector<std::string>{
                  "ERR:ERROR:(internal error) IEdalInstGetTermCnctInf(, ,) failed."});
}

}  // namespace
