// CString: the string class of the platform layer, a byte string (any code
// page) with value semantics.
#pragma once
#include <zqplatform/export.h>
#include <string>

class ZQ_API CString {
public:
    CString();
    CString(const char* text);  // null gives the empty string
    CString(const char* text, int length);
    CString(const std::string& text);
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    ~CString();

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* text);
    CString& operator+=(const char* text);
    CString& operator+=(const CString& text);
    CString& operator+=(char c);

    int GetLength() const;
    bool IsEmpty() const;
    void Empty();
    char GetAt(int index) const;
    int Compare(const char* text) const;  // strcmp order
    // printf-style formatting into this string; returns nothing as the
    // platform's does.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    operator const char*() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

private:
    std::string m_text;
};

ZQ_API bool operator==(const CString& a, const CString& b);
ZQ_API bool operator==(const CString& a, const char* b);
ZQ_API bool operator==(const char* a, const CString& b);
ZQ_API bool operator!=(const CString& a, const CString& b);
ZQ_API bool operator!=(const CString& a, const char* b);
ZQ_API bool operator!=(const char* a, const CString& b);
ZQ_API bool operator<(const CString& a, const CString& b);
ZQ_API CString operator+(const CString& a, const CString& b);
ZQ_API CString operator+(const CString& a, const char* b);
