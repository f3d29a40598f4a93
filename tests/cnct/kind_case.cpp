/*
 * Describes one connection request through chained setters and runs it against a station made for
 * it alone. The setters store into the case and return it, so nothing is built until run(), which
 * gets the two ends from instances(), opens them in a fixture, fills the request and answer
 * records from the same fields and calls the chosen stage. The present flags decide whether an end
 * that the request names also exists on the station, which is how missing terminals and items are
 * described. Where two setters write the same field, the later call wins.
 */
#include "kind_case.h"

#include "station_fixture.h"

#include <gtest/gtest.h>

namespace kindtest {

using namespace zqektgen::cnct;

KindCase& KindCase::ownTerm(const std::string& name, uint16_t method, uint8_t direction,
                            uint8_t type, uint16_t cnctWord) {
    m_ownKind = kItemTerm;
    m_ownItem = name;
    m_ownTerm = Term{name, method, direction, type, cnctWord, true};
    return *this;
}

KindCase& KindCase::ownData(const std::string& name) {
    m_ownKind = kItemData;
    m_ownItem = name;
    return *this;
}

KindCase& KindCase::ownSItem(const std::string& name) {
    m_ownKind = kItemSub;
    m_ownItem = name;
    return *this;
}

// Changes the number only: the block is still called OWN, and instances() still gives it PV and
// SI.
KindCase& KindCase::ownFieldbus() {
    m_ownNo = 0x50C0;
    return *this;
}

// The request will name a terminal that instances() does not add, because clearing the flag also
// undoes an earlier ownTerm().
KindCase& KindCase::ownMissingTerm(const std::string& name) {
    m_ownKind = kItemTerm;
    m_ownItem = name;
    m_ownTerm.present = false;
    return *this;
}

KindCase& KindCase::ownText(const std::string& text) {
    m_ownText = text;
    return *this;
}

KindCase& KindCase::target(int instNo) {
    m_tgtNo = instNo;
    return *this;
}

// Prefix and number go into the request only; instances() stops after the own block for a label,
// so target terminals and data set on the case are not built.
KindCase& KindCase::label(const std::string& prefix, int instNo) {
    m_tgtNo = instNo;
    m_tgtInst = prefix;
    m_tgtIsLabel = true;
    return *this;
}

KindCase& KindCase::noTarget() { return label("", 0); }

KindCase& KindCase::tgtTerm(const std::string& name, uint16_t method, uint8_t type,
                            uint16_t cnctWord) {
    m_tgtKind = kItemTerm;
    m_tgtItem = name;
    m_tgtTerm = Term{name, method, 0, type, cnctWord, true};
    return *this;
}

KindCase& KindCase::tgtData(const std::string& name, uint8_t dataType, std::vector<int> uses) {
    m_tgtKind = kItemData;
    m_tgtItem = name;
    m_tgtData = Data{name, dataType, std::move(uses), true};
    return *this;
}

// Leaves m_tgtData alone, so without tgtData() the request names an item that the station lacks.
KindCase& KindCase::tgtNamed(const std::string& name) {
    m_tgtKind = kItemData;
    m_tgtItem = name;
    return *this;
}

KindCase& KindCase::tgtMissingTerm(const std::string& name) {
    m_tgtKind = kItemTerm;
    m_tgtItem = name;
    return *this;
}

KindCase& KindCase::type(int cnctType) {
    m_type = cnctType;
    return *this;
}

KindCase& KindCase::dir(int direction) {
    m_dir = direction;
    return *this;
}

KindCase& KindCase::refCase(int c) {
    m_refCase = c;
    return *this;
}

KindCase& KindCase::form(int tgtForm) {
    m_form = tgtForm;
    return *this;
}

KindCase& KindCase::adl() {
    m_adl = true;
    return *this;
}

KindCase& KindCase::expect(int rc, int kind) {
    m_rc = rc;
    m_kind = kind;
    return *this;
}

namespace {

zqekteda::TerminalContents terminalOf(const std::string& name, uint16_t method, uint8_t direction,
                                      uint8_t type, uint16_t cnctWord) {
    zqekteda::TerminalContents t = zqtest::terminal(name);
    t.method = method;
    t.direction = direction;
    t.type = type;
    t.cnct3 = cnctWord;
    return t;
}

}  // namespace

std::vector<zqekteda::InstanceContents> KindCase::instances() const {
    // The own block always has the data item PV and the S-item SI besides
    // the terminal the case names.
    zqekteda::InstanceContents own =
        zqtest::instance("OWN", static_cast<uint16_t>(m_ownNo), {zqtest::item("PV")});
    own.sItems.push_back(zqekteda::SItemContents{"SI", {}, {}});
    if (m_ownTerm.present) {
        const Term& t = m_ownTerm;
        own.terminals.push_back(terminalOf(t.name, t.method, t.direction, t.type, t.cnctWord));
    }
    std::vector<zqekteda::InstanceContents> out{own};
    if (m_tgtIsLabel) return out;

    zqekteda::InstanceContents tgt = zqtest::instance(m_tgtInst, static_cast<uint16_t>(m_tgtNo));
    if (m_tgtTerm.present) {
        const Term& t = m_tgtTerm;
        tgt.terminals.push_back(terminalOf(t.name, t.method, 0, t.type, t.cnctWord));
    }
    if (m_tgtData.present) {
        zqekteda::DataItemContents d = zqtest::item(m_tgtData.name, m_tgtData.dataType);
        for (int use : m_tgtData.uses) {
            // Grows the list just far enough: uses {0, 2} give sizes 1 and then 3, and entry 1
            // stays unmarked.
            if (d.perUse.size() <= static_cast<size_t>(use)) d.perUse.resize(use + 1);
            d.perUse[use][0] = 1;
        }
        tgt.dataItems.push_back(d);
    }
    out.push_back(tgt);
    return out;
}

int KindCase::run(IEdalCnctAnsS& ans, Stage stage) const {
    zqtest::StationFixture st;
    for (const auto& in : instances()) st.add(in);
    // gtest's ASSERT macros need a void function, so a failed open is reported here and the stage
    // still runs.
    EXPECT_EQ(st.open(), 0) << m_label;

    // The work record as the resolution stage leaves it; the strings belong
    // to this frame and are never released through the record.
    std::string station = st.station(), ownInst = "OWN", ownItem = m_ownItem;
    std::string ownText = m_ownText, tgtInst = m_tgtInst, tgtItem = m_tgtItem;
    std::string adlTag = "ADL1", adlItem = "IN";
    IEdalCnctReqS req{};
    req.station = &station[0];
    req.reqKind = 1001;
    req.cnctType = m_type;
    req.direction = m_dir;
    req.ownInstNo = m_ownNo;
    req.ownInst = &ownInst[0];
    req.ownItemKind = m_ownKind;
    req.ownItem = m_ownKind != kItemNone ? &ownItem[0] : nullptr;
    req.ownText = m_ownText.empty() ? nullptr : &ownText[0];
    req.tgtForm = m_form;
    req.tgtInstNo = m_tgtNo;
    req.tgtInst = tgtInst.empty() ? nullptr : &tgtInst[0];
    req.tgtItemKind = m_tgtKind;
    req.tgtItemName = m_tgtKind != kItemNone ? &tgtItem[0] : nullptr;
    req.tgtItem = req.tgtItemName;
    if (m_adl) {
        req.adlTag = &adlTag[0];
        req.adlItem = &adlItem[0];
    }
    // Clears what an earlier run left in the caller's record. This has to come before refCase is
    // set, or the case would be wiped.
    ans = IEdalCnctAnsS{};
    ans.refCase = m_refCase;
    return stage(&req, &ans);
}

// Adds the unused second parameter, so that the one-argument check fits KindCase::Stage.
int itemUseStage(IEdalCnctReqS* req, IEdalCnctAnsS*) { return IEdalCnctCheckItemUse(req); }

}  // namespace kindtest
