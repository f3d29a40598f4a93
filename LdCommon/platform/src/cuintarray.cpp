// CUIntArray over a vector. Out-of-range indexes never touch memory outside
// the array: reads give 0, SetAt and RemoveAt ignore them, InsertAt past the
// end grows the array with zeros first (as the platform does), and
// ElementAt/operator[] out of range hand out a scratch element.
#include <zqplatform/cuintarray.h>

#include <algorithm>

namespace {
bool inRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

unsigned int& scratchElement() {
    thread_local unsigned int scratch;
    scratch = 0;
    return scratch;
}
}  // namespace

CUIntArray::CUIntArray() = default;
CUIntArray::~CUIntArray() = default;

int CUIntArray::GetSize() const { return static_cast<int>(m_values.size()); }
int CUIntArray::GetUpperBound() const { return GetSize() - 1; }

unsigned int CUIntArray::GetAt(int index) const {
    return inRange(index, m_values.size()) ? m_values[static_cast<size_t>(index)] : 0u;
}

void CUIntArray::SetAt(int index, unsigned int value) {
    if (inRange(index, m_values.size())) m_values[static_cast<size_t>(index)] = value;
}

unsigned int& CUIntArray::ElementAt(int index) {
    return inRange(index, m_values.size()) ? m_values[static_cast<size_t>(index)]
                                           : scratchElement();
}

unsigned int CUIntArray::operator[](int index) const { return GetAt(index); }
unsigned int& CUIntArray::operator[](int index) { return ElementAt(index); }

int CUIntArray::Add(unsigned int value) {
    m_values.push_back(value);
    return GetUpperBound();
}

void CUIntArray::InsertAt(int index, unsigned int value, int count) {
    if (index < 0 || count <= 0) return;
    size_t at = static_cast<size_t>(index);
    if (at > m_values.size()) m_values.resize(at, 0u);
    m_values.insert(m_values.begin() + static_cast<std::ptrdiff_t>(at), static_cast<size_t>(count),
                    value);
}

void CUIntArray::RemoveAt(int index, int count) {
    if (!inRange(index, m_values.size()) || count <= 0) return;
    size_t from = static_cast<size_t>(index);
    size_t n = std::min(static_cast<size_t>(count), m_values.size() - from);
    auto first = m_values.begin() + static_cast<std::ptrdiff_t>(from);
    m_values.erase(first, first + static_cast<std::ptrdiff_t>(n));
}

void CUIntArray::RemoveAll() { m_values.clear(); }
