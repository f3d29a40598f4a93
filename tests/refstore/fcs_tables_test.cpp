// The station's element table, connect table and tag definitions.
#include "store_fixture.h"

#include <cstring>

using zqtest::connection;
using zqtest::element;

namespace {

// Runs searches, adds and edits of a station store through ref, the connection the base fixture
// provides. The station is written first, by the fixture's SetUp or by the test, and the calls
// then work on that file. A search fills a record owned by the caller, who changes it and hands it
// back to an edit together with the keys of the stored row. Results are therefore checked by a
// fresh search, in one test through a second connection. The two codes tell a key that matches
// nothing from a null argument.
constexpr unsigned int kNoEntry = 0x20000116u;
constexpr unsigned int kNoArgument = 0x2000010Au;

class ElemTable : public zqtest::StoreTest {
protected:
    // The rows are picked to be easily confused. One tag mixes a quote, a semicolon, a percent
    // sign and the bytes FF 81, which are not valid UTF-8, so a key pasted into SQL or converted
    // as text would miss it. Another row has a label but no tag, which gives the empty key
    // something it could wrongly match.
    void SetUp() override {
        StoreTest::SetUp();
        writeStation({element("FIC100", "%BL0001"), element("FT100", "%Z011101", 32),
                      element("Q'T;\"%x\xFF\x81", "%WW0001", 0, 7),
                      element("", "%Y011101", 152, 25),
                      // A label that is also another element's tag: the tag wins.
                      element("TAG2", "FIC100X"), element("FIC100X", "%BL0009")});
    }
};

TEST_F(ElemTable, SearchFindsByTagOrLabelVerbatim) {
    // Misses leave tag and label null because they are not compared. TAG2 is written before the
    // row tagged FIC100X, so taking the first row that matches either way would give the wrong
    // one.
    struct Case {
        const char* key;
        unsigned int result;
        const char* tag;
        const char* label;
    } cases[] = {
        {"FIC100", 0, "FIC100", "%BL0001"},
        {"%Z011101", 0, "FT100", "%Z011101"},
        {"Q'T;\"%x\xFF\x81", 0, "Q'T;\"%x\xFF\x81", "%WW0001"},
        {"%WW0001", 0, "Q'T;\"%x\xFF\x81", "%WW0001"},
        {"%Y011101", 0, "", "%Y011101"},
        {"FIC100X", 0, "FIC100X", "%BL0009"},
        {"fic100", kNoEntry, nullptr, nullptr},   // exact, case-sensitive
        {"FIC100 ", kNoEntry, nullptr, nullptr},  // no trimming
        {"%Z11101", kNoEntry, nullptr, nullptr},
        {"' OR 1=1 --", kNoEntry, nullptr, nullptr},
        {"", kNoEntry, nullptr, nullptr},  // matches no element without a tag
    };
    ASSERT_EQ(ref.ElemTblOpen(0, 0), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        _ZQEElemTbl out{};
        // The marker shows whether a failed search touched the caller's record; after a miss it
        // must still be there.
        out.tagName = "untouched";
        ASSERT_EQ(ref.ElemTblSearch(c.key, &out), c.result);
        if (c.result == 0) {
            EXPECT_EQ(out.tagName, c.tag);
            EXPECT_EQ(out.label, c.label);
        } else {
            EXPECT_EQ(out.tagName, "untouched");
        }
    }
    _ZQEElemTbl out{};
    EXPECT_EQ(ref.ElemTblSearch(nullptr, &out), kNoArgument);
    EXPECT_EQ(ref.ElemTblSearch("FIC100", nullptr), kNoArgument);
}

TEST_F(ElemTable, SearchWorksWithoutOpenAndReturnsEveryField) {
    // The last two arguments become pioKind and acm, read back below as 160 and 24.
    _ZQEElemTbl full = element("FULL", "%BL0100", 160, 24);
    full.elemKey = "k";
    full.unit = "m3/h";
    full.word28 = 0xFFFFFFFFu;
    full.str128 = "last";
    // Each array entry holds the number in its own field's name, so a value stored under a
    // neighbouring field would show.
    full.word80[6] = 80;
    full.word116[2] = 116;
    full.word132[1] = 132;
    full.refFlag = -1;
    writeStation({full});
    _ZQEElemTbl out{};
    ASSERT_EQ(ref.ElemTblSearch("FULL", &out), 0u);
    EXPECT_EQ(out.elemKey, "k");
    EXPECT_EQ(out.unit, "m3/h");
    EXPECT_EQ(out.word28, 0xFFFFFFFFu);
    EXPECT_EQ(out.str128, "last");
    EXPECT_EQ(out.word80[6], 80u);
    EXPECT_EQ(out.word116[2], 116u);
    EXPECT_EQ(out.word132[1], 132u);
    EXPECT_EQ(out.refFlag, -1);
    EXPECT_EQ(out.pioKind, 160);
    EXPECT_EQ(out.acm, 24);
}

// An edit takes a whole record, so the caller searches first, changes two fields and passes
// everything back. pioKind 32 is still there afterwards because it came along in e.
TEST_F(ElemTable, EditReplacesTheRecordDurably) {
    _ZQEElemTbl e{};
    ASSERT_EQ(ref.ElemTblSearch("FT100", &e), 0u);
    e.refFlag = 1;
    e.tagComment = "Feed flow";
    ASSERT_EQ(ref.ElemTblEdit(e.tagName, &e), 0u);

    CZQEEdaRefFCS other;  // a second connection sees the committed change
    ASSERT_EQ(other.AttachFile(stationPath.c_str(), "FCS0101"), 0u);
    _ZQEElemTbl back{};
    ASSERT_EQ(other.ElemTblSearch("%Z011101", &back), 0u);
    EXPECT_EQ(back.refFlag, 1);
    EXPECT_EQ(back.tagComment, "Feed flow");
    EXPECT_EQ(back.pioKind, 32);

    EXPECT_EQ(ref.ElemTblEdit("NOSUCH", &e), kNoEntry);
    // The station does hold an element without a tag, yet an empty key must not edit it.
    EXPECT_EQ(ref.ElemTblEdit("", &e), kNoEntry);
    EXPECT_EQ(ref.ElemTblEdit("FT100", nullptr), kNoArgument);
}

// The station has no elements, so the connections added below name tags that no element carries:
// an add does not check its ends against the element table.
class ConnectTable : public zqtest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        writeStation({});
        ASSERT_EQ(ref.ConnectTblOpen(0, 0), 0u);
    }
    // Taken by value so that a temporary from connection() has an address to pass on.
    unsigned int add(_ZQEConnectTbl c) { return ref.ConnectTblAdd(&c); }
};

// Init has to overwrite a used record, not just fill its blanks: the texts become empty, unpaired
// drops from 7 to 0 and connectKey changes from the old text to the station name.
TEST_F(ConnectTable, InitGivesTheDefaults) {
    _ZQEConnectTbl c = connection("a", "b", "c", "d", "e", "f", 7);
    c.connectKey = "old";
    ref.ConnectTblInit(&c);
    EXPECT_EQ(c.connectKey, "FCS0101");
    EXPECT_TRUE(c.srcTag.IsEmpty() && c.dstItem.IsEmpty());
    EXPECT_EQ(c.unpaired, 0);
    ref.ConnectTblInit(nullptr);  // no crash
}

TEST_F(ConnectTable, SearchMatchesAllSixKeysExactly) {
    ASSERT_EQ(add(connection("FIC100", "%BL0001", "OUT", "FV100", "%Y011101", "PV", 1)), 0u);
    const char* keys[6] = {"FIC100", "%BL0001", "OUT", "FV100", "%Y011101", "PV"};
    _ZQEConnectTbl out{};
    ASSERT_EQ(ref.ConnectTblSearch(keys[0], keys[1], keys[2], keys[3], keys[4], keys[5], &out), 0u);
    EXPECT_EQ(out.srcItem, "OUT");
    EXPECT_EQ(out.dstLabel, "%Y011101");
    EXPECT_EQ(out.unpaired, 1);
    // Any one key different, or the direction reversed: no entry.
    for (int k = 0; k < 6; ++k) {
        const char* changed[6];
        // Copied afresh each round, so that exactly one key differs from the stored row.
        std::copy(keys, keys + 6, changed);
        changed[k] = "X";
        SCOPED_TRACE(k);
        EXPECT_EQ(ref.ConnectTblSearch(changed[0], changed[1], changed[2], changed[3], changed[4],
                                       changed[5], &out),
                  kNoEntry);
    }
    EXPECT_EQ(ref.ConnectTblSearch(keys[3], keys[4], keys[5], keys[0], keys[1], keys[2], &out),
              kNoEntry);
    EXPECT_EQ(ref.ConnectTblSearch(nullptr, keys[1], keys[2], keys[3], keys[4], keys[5], &out),
              kNoArgument);
}

TEST_F(ConnectTable, PairingEditOfTheOppositeDirection) {
    // What the registration does: add A->B unpaired, find it from B's side, mark it paired.
    ASSERT_EQ(add(connection("A", "%BL0001", "OUT", "B", "%BL0002", "IN", 1)), 0u);
    _ZQEConnectTbl b{};
    ASSERT_EQ(ref.ConnectTblSearch("A", "%BL0001", "OUT", "B", "%BL0002", "IN", &b), 0u);
    b.unpaired = 0;
    // The six keys pick the stored row and the record supplies its new contents; here both come
    // from b, so only unpaired changes.
    ASSERT_EQ(
        ref.ConnectTblEdit(b.srcTag, b.srcLabel, b.srcItem, b.dstTag, b.dstLabel, b.dstItem, &b),
        0u);
    ASSERT_EQ(add(connection("B", "%BL0002", "IN", "A", "%BL0001", "OUT", 0)), 0u);
    _ZQEConnectTbl out{};
    ASSERT_EQ(ref.ConnectTblSearch("A", "%BL0001", "OUT", "B", "%BL0002", "IN", &out), 0u);
    EXPECT_EQ(out.unpaired, 0);
    ASSERT_EQ(ref.ConnectTblSearch("B", "%BL0002", "IN", "A", "%BL0001", "OUT", &out), 0u);
    EXPECT_EQ(out.unpaired, 0);
    // An edit may change the keys themselves.
    out.dstItem = "SET";
    // The arguments still name the row by its old item OUT while the record carries SET, so
    // afterwards the old keys find nothing.
    ASSERT_EQ(ref.ConnectTblEdit("B", "%BL0002", "IN", "A", "%BL0001", "OUT", &out), 0u);
    EXPECT_EQ(ref.ConnectTblSearch("B", "%BL0002", "IN", "A", "%BL0001", "OUT", &out), kNoEntry);
    EXPECT_EQ(ref.ConnectTblSearch("B", "%BL0002", "IN", "A", "%BL0001", "SET", &out), 0u);
    EXPECT_EQ(ref.ConnectTblEdit("none", "", "", "", "", "", &out), kNoEntry);
}

// The six keys need not be unique. The two rows differ only in unpaired, 1 in the first and 0 in
// the second, which is how the search reveals the one it took.
TEST_F(ConnectTable, EqualConnectionsMayBeAddedTwiceAndTheFirstIsFound) {
    ASSERT_EQ(add(connection("T'1;", "%", " ", "\xE3\x81\x82", "", "PV", 1)), 0u);
    ASSERT_EQ(add(connection("T'1;", "%", " ", "\xE3\x81\x82", "", "PV", 0)), 0u);
    _ZQEConnectTbl out{};
    ASSERT_EQ(ref.ConnectTblSearch("T'1;", "%", " ", "\xE3\x81\x82", "", "PV", &out), 0u);
    EXPECT_EQ(out.unpaired, 1);
    EXPECT_EQ(ref.ConnectTblAdd(nullptr), kNoArgument);
}

class TagDefinitions : public zqtest::StoreTest {};

TEST_F(TagDefinitions, FillTheRecordAtItsOffsets) {
    zqeeda::TagDefinition t;
    t.tagName = "FIC100";
    t.text133 = "flow";
    t.instName = "FIC100";
    t.text271 = "T271";
    t.word280 = 3;
    t.instNo = 0x1001;
    t.blockNo = 12;
    t.elemNo = -5;
    zqeeda::TagDefinition longTexts;
    longTexts.tagName = "LONG";
    longTexts.instName = std::string(40, 'i');  // cut to the 12 the field holds
    writeStation({}, {t, longTexts});

    unsigned char info[sizeof(_TAGDEFINFO)];
    // Filled with a nonzero pattern so that bytes the call leaves unwritten cannot pass for
    // cleared ones.
    std::memset(info, 0xAB, sizeof info);
    ASSERT_EQ(EidSearchDefInfo(&ref, "FIC100", reinterpret_cast<_TAGDEFINFO*>(info)), 0u);
    // Copied out with memcpy because the byte buffer holds no integer objects to read through a
    // cast pointer.
    auto u16 = [&](size_t at) {
        uint16_t v;
        std::memcpy(&v, info + at, 2);
        return v;
    };
    auto s32 = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, info + at, 4);
        return v;
    };
    EXPECT_STREQ(reinterpret_cast<char*>(info), "FIC100");
    EXPECT_STREQ(reinterpret_cast<char*>(info + 133), "flow");
    EXPECT_STREQ(reinterpret_cast<char*>(info + 258), "FIC100");
    EXPECT_STREQ(reinterpret_cast<char*>(info + 271), "T271");
    EXPECT_EQ(u16(280), 3);
    EXPECT_EQ(u16(282), 0x1001);
    EXPECT_EQ(s32(284), 12);
    EXPECT_EQ(s32(288), -5);
    EXPECT_EQ(info[20], 0);  // unnamed bytes are cleared
    EXPECT_EQ(info[300], 0);

    _TAGDEFINFO cut;
    ASSERT_EQ(EidSearchDefInfo(&ref, "LONG", &cut), 0u);
    // The name starts at offset 258 and the next text at 271, which leaves 13 bytes: 12 characters
    // and the terminating zero.
    EXPECT_EQ(std::string(cut.instName), std::string(12, 'i'));

    EXPECT_EQ(EidSearchDefInfo(&ref, "NOSUCH", &cut), kNoEntry);
    EXPECT_EQ(EidSearchDefInfo(&ref, "fic100", &cut), kNoEntry);
    EXPECT_EQ(EidSearchDefInfo(nullptr, "FIC100", &cut), kNoArgument);
    EXPECT_EQ(EidSearchDefInfo(&ref, nullptr, &cut), kNoArgument);
}

TEST_F(TagDefinitions, TwoOfOneNameAreRefused) {
    zqeeda::TagDefinition t;
    t.tagName = "DUP";
    // The same definition is passed twice. The refusal must also leave no station file behind.
    EXPECT_EQ(zqeeda::writeStationStore(stationPath, {}, {t, t}), ZQE_ERR_REF_DUPLICATE);
    EXPECT_FALSE(std::filesystem::exists(stationPath));
}

}  // namespace
