// A process locale whose decimal point is a comma, for the duration of a
// scope: built once with localedef into a scratch folder, so that no system
// locale needs to be installed. available() is false where it cannot be had.
#pragma once
#include "temp_dir.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace zqtest {

class CommaLocale {
public:
    CommaLocale() {
        const std::string dir = folder().path();
        const std::string built = dir + "/de_DE.UTF-8";
        static const bool made =
            std::system(("localedef -i de_DE -f UTF-8 '" + built + "' >/dev/null 2>&1").c_str()) ==
            0;
        if (!made) return;
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        m_previous = previous ? previous : "C";
        setenv("LOCPATH", dir.c_str(), 1);
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        unsetenv("LOCPATH");
    }
    ~CommaLocale() {
        if (m_active) std::setlocale(LC_NUMERIC, m_previous.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool available() const { return m_active; }

private:
    static TempDir& folder() {
        static TempDir dir("zqlocale");
        return dir;
    }
    std::string m_previous;
    bool m_active = false;
};

}  // namespace zqtest
