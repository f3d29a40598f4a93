// CUIntArray: a growable array of 32-bit unsigned integers.
#pragma once
#include <zqplatform/CObject.h>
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
    int Add(unsigned int value);            // index of the new element
    void InsertAt(int index, unsigned int value, int count = 1);
    void RemoveAt(int index, int count = 1);
    void RemoveAll();

private:
    std::vector<unsigned int> m_values;
};
