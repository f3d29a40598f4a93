// The ordered unsigned array.
#include "zqektgen/classes.h"

// Holds unsigned values in ascending order on top of CUIntArray, provided they enter through
// Insert; Add appends without looking at the order.
CZQEEdaUIntArray::CZQEEdaUIntArray() = default;
CZQEEdaUIntArray::~CZQEEdaUIntArray() = default;

int CZQEEdaUIntArray::Add(unsigned int value) { return CUIntArray::Add(value); }

int CZQEEdaUIntArray::Insert(unsigned int value) {
    const int size = GetSize();
    for (int i = 0; i < size; ++i) {
        if (GetAt(i) > value) {
            InsertAt(i, value);
            return 1;
        }
    }
    return Add(value);
}

int CZQEEdaUIntArray::Delete(unsigned int value) {
    const int size = GetSize();
    for (int i = 0; i < size; ++i) {
        if (GetAt(i) == value) {
            RemoveAt(i, 1);
            return 1;
        }
    }
    return 0;
}

unsigned int CZQEEdaUIntArray::GetAt(int index) const { return CUIntArray::GetAt(index); }

unsigned int CZQEEdaUIntArray::operator[](int index) const { return CUIntArray::GetAt(index); }

void CZQEEdaUIntArray::RemoveAt(int index, int count) { CUIntArray::RemoveAt(index, count); }

int CZQEEdaUIntArray::GetSize() const { return CUIntArray::GetSize(); }
