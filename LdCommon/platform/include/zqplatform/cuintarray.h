// CUIntArray: a growable array of 32-bit unsigned integers.
// Out-of-range indexes never reach outside the array: GetAt gives 0, SetAt and
// RemoveAt ignore them (RemoveAt clamps count to the elements left), InsertAt
// past the end first grows the array with zeros, a negative index is ignored,
// and ElementAt/operator[] out of range give a scratch element whose writes
// are lost.
#pragma once
#include <zqplatform/cobject.h>
#include <vector>

class ZQ_API CUIntArray : public CObject {
public:
    CUIntArray();
    ~CUIntArray() override;
    CUIntArray(const CUIntArray&) = default;
    CUIntArray& operator=(const CUIntArray&) = default;

    int GetSize() const;
    int GetUpperBound() const;
    unsigned int GetAt(int index) const;
    void SetAt(int index, unsigned int value);
    unsigned int& ElementAt(int index);
    unsigned int operator[](int index) const;
    unsigned int& operator[](int index);
    int Add(unsigned int value);  // index of the new element
    void InsertAt(int index, unsigned int value, int count = 1);
    void RemoveAt(int index, int count = 1);
    void RemoveAll();

private:
    std::vector<unsigned int> m_values;
};
