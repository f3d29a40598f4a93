// KindCase: one connection request for the kind stage, described by its two
// ends and run on a station of its own. The own block is "OWN" (0x1001, or a
// fieldbus block), the target block "TGT" (0x2001 unless set); a label
// target has no instance, only its prefix.
//
//   KindCase("OUT writes %Y").ownTerm("OUT", 0x02, 0x01).label("%Y", 0x0290).expect(0, 5)
#pragma once
#include "cnct/request.h"

#include <zqekteda/station_image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kindtest {

class KindCase {
public:
    explicit KindCase(std::string label = "") : m_label(std::move(label)) {}

    // ---- the own end -----------------------------------------------------
    KindCase& ownTerm(const std::string& name, uint16_t method, uint8_t direction = 0,
                      uint8_t type = 0, uint16_t cnctWord = 0);
    KindCase& ownData(const std::string& name = "PV");
    KindCase& ownSItem(const std::string& name = "SI");
    KindCase& ownFieldbus();  // own block 0x50C0
    // ownItemKind 3 for an own item that the own block does not have.
    KindCase& ownMissingTerm(const std::string& name);
    KindCase& ownText(const std::string& text);  // COND, ACTN: kept whole

    // ---- the target end --------------------------------------------------
    KindCase& target(int instNo);                            // block or element "TGT"
    KindCase& label(const std::string& prefix, int instNo);  // no instance
    KindCase& noTarget();                                    // JMOD, JBST, JALM without target
    KindCase& tgtTerm(const std::string& name, uint16_t method, uint8_t type = 0,
                      uint16_t cnctWord = 0);
    // A data item with the per-use entries named in uses present.
    KindCase& tgtData(const std::string& name, uint8_t dataType = 0, std::vector<int> uses = {});
    // An item the target does not have, taken as a data item (XMODE, XS...).
    KindCase& tgtNamed(const std::string& name);
    KindCase& tgtMissingTerm(const std::string& name);

    // ---- the request -----------------------------------------------------
    KindCase& type(int cnctType);
    KindCase& dir(int direction);
    KindCase& refCase(int c);
    KindCase& form(int tgtForm);
    KindCase& adl();  // with an adjustable end

    KindCase& expect(int rc, int kind);

    using Stage = int (*)(IEdalCnctReqS*, IEdalCnctAnsS*);
    // Builds the station, opens it, fills the records and calls the stage
    // (IEdalCnctGetKind unless given); ans receives the analysis record.
    int run(IEdalCnctAnsS& ans, Stage stage = IEdalCnctGetKind) const;

    const std::string& label() const { return m_label; }
    int wantRc() const { return m_rc; }
    int wantKind() const { return m_kind; }

private:
    struct Term {
        std::string name;
        uint16_t method = 0;
        uint8_t direction = 0, type = 0;
        uint16_t cnctWord = 0;
        bool present = false;
    };
    struct Data {
        std::string name;
        uint8_t dataType = 0;
        std::vector<int> uses;
        bool present = false;
    };

    std::vector<zqekteda::InstanceContents> instances() const;

    std::string m_label;
    int m_ownNo = 0x1001;
    int m_ownKind = 0;
    std::string m_ownItem;
    Term m_ownTerm;
    std::string m_ownText;
    int m_tgtNo = 0x2001;
    std::string m_tgtInst = "TGT";
    bool m_tgtIsLabel = false;
    int m_tgtKind = 0;
    std::string m_tgtItem;
    Term m_tgtTerm;
    Data m_tgtData;
    int m_type = zqektgen::cnct::kTypeCnct;
    int m_dir = 0;
    int m_refCase = zqektgen::cnct::kCaseItem;
    int m_form = zqektgen::cnct::kFormTagItem;
    bool m_adl = false;
    int m_rc = 0, m_kind = 0;
};

// The item-use check in the shape of a stage.
int itemUseStage(IEdalCnctReqS* req, IEdalCnctAnsS* ans);

}  // namespace kindtest
