// Exported utility classes: the ordered unsigned array, and the members of
// the shared classes of zqeeda_classes.h that this library defines.
#pragma once
#ifndef __cplusplus
#error "zqektgen/classes.h is a C++ header; C hosts use check.h, path.h, seq.h, text.h and tuning.h"
#endif
#include <zqplatform/cuintarray.h>
#include <zqplatform/export.h>
#include <zqeeda/zqeeda_classes.h>

// An array of unsigned integers that Insert keeps in ascending order.
class ZQ_API CZQEEdaUIntArray : public CUIntArray {
public:
    CZQEEdaUIntArray();
    ~CZQEEdaUIntArray() override;

    // Appends value; the index of the new element.
    int Add(unsigned int value);
    // Inserts value after every element not greater than it. 1 when it went
    // before a greater element, else the index it was appended at.
    int Insert(unsigned int value);
    // Removes the first element equal to value: 1, or 0 when there is none.
    int Delete(unsigned int value);
    unsigned int GetAt(int index) const;
    unsigned int operator[](int index) const;
    void RemoveAt(int index, int count);
    int GetSize() const;
};
