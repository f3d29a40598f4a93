// CObject: the platform's base object class. The slot order of its virtual
// operations is fixed: run-time class, destructor, then serialisation and the
// two diagnostics.
#pragma once
#include <zqplatform/export.h>

class CArchive;
class CDumpContext;
struct CRuntimeClass {
    const char* className;
};

class ZQ_API CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    virtual void Serialize(CArchive& archive);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& context) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
