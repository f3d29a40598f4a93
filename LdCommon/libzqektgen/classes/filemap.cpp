// The file map's address arithmetic and accessors.
#include "sibling/zqeeda_classes.h"

// Integer arithmetic: the offset is a file position carried in a pointer.
void* CZQEEdaFileMap::ConvMapAddr(void* offset) {
    if (offset == nullptr) return nullptr;
    return ConvMapAddr2(offset);
}

void* CZQEEdaFileMap::ConvMapAddr2(void* offset) {
    return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(offset) + m_AddressOffset);
}

void* CZQEEdaFileMap::ConvFileAddr(void* address) {
    if (address == nullptr) return nullptr;
    return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(address) - m_AddressOffset);
}

CString& CZQEEdaFileMap::GetFileName() { return m_FileName; }

unsigned int CZQEEdaFileMap::GetFileSize() { return m_FileSize; }

void* CZQEEdaFileMap::GetMapAddress() { return m_MapAddress; }

void* CZQEEdaFileMap::GetMapCommitAddress() { return m_MapCommitAddress; }
