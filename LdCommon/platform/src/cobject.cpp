// CObject: the base object class; its operations do nothing here.
#include <zqplatform/cobject.h>

CRuntimeClass* CObject::GetRuntimeClass() const {
    static CRuntimeClass objectClass{"CObject"};
    return &objectClass;
}

CObject::~CObject() {}
void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}
