// Character-set texts of the name types: tokens separated by
// single blanks, "A-Z", "a-z" and "0-9" for the ASCII classes, any other
// token for its own characters; the whole text "ANY" for every
// byte. Compiled once into a byte table so that a check costs one lookup
// per character.
#pragma once
#include <array>
#include <cstddef>

namespace zqektgen {

class CharSet {
public:
    static CharSet fromText(const char* spec);

    bool allows(unsigned char c) const { return m_allowed[c]; }
    // True when each of the first count characters of chars (fewer when the
    // text ends first) is allowed.
    bool accepts(const char* chars, size_t count) const {
        for (size_t i = 0; i < count && chars[i] != '\0'; ++i)
            if (!allows(static_cast<unsigned char>(chars[i]))) return false;
        return true;
    }

private:
    std::array<bool, 256> m_allowed{};
};

}  // namespace zqektgen
