// A connection work record filled by hand for the address and descriptor tests: zero, then
// the fields a stage reads; its texts live as long as the object.
#pragma once
#include "cnct/request.h"

#include <deque>
#include <string>

namespace zqtest {

class CnctRequest {
public:
    CnctRequest() : req{}, ans{} {}
    CnctRequest(const CnctRequest&) = delete;
    CnctRequest& operator=(const CnctRequest&) = delete;

    // A copy of text that the record may point at (null stays null).
    char* text(const char* s) {
        if (s == nullptr) return nullptr;
        m_texts.emplace_back(s);
        return &m_texts.back()[0];
    }

    // The own end: instance, item and block number.
    CnctRequest& own(const char* inst, const char* item, int blockNo) {
        req.ownInst = text(inst);
        req.ownItem = text(item);
        req.ownBlockNo = blockNo;
        return *this;
    }
    // The target end: instance name and number, element or block number,
    // item (also as the resolved item name) and its kind.
    CnctRequest& target(const char* inst, int instNo, int no, const char* item,
                        int itemKind = zqektgen::cnct::kItemData) {
        req.tgtInst = text(inst);
        req.tgtInstNo = instNo;
        req.tgtNo = no;
        req.tgtItem = text(item);
        req.tgtItemName = text(item);
        req.tgtItemKind = itemKind;
        return *this;
    }
    CnctRequest& tag(const char* t) {
        req.tgtTag = text(t);
        return *this;
    }
    CnctRequest& sub(const char* s, int form = zqektgen::cnct::kFormThreeFour) {
        req.tgtSub = text(s);
        req.tgtForm = form;
        return *this;
    }
    CnctRequest& analysis(int refCase, int kind) {
        ans.refCase = refCase;
        ans.cnctKind = kind;
        return *this;
    }

    IEdalCnctReqS req;
    IEdalCnctAnsS ans;

private:
    std::deque<std::string> m_texts;
};

}  // namespace zqtest
