#pragma once

#include <clocale>
#include <string>

// Switches the C runtime's numeric locale for one test and puts the previous
// one back afterwards. The test suite needs the locales that
// scripts/setup-debian.sh --test generates.
class ScopedNumericLocale {
public:
    explicit ScopedNumericLocale(const char* name)
        : m_previous(std::setlocale(LC_NUMERIC, nullptr))
        , m_ok(std::setlocale(LC_NUMERIC, name) != nullptr)
    {
    }
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    ScopedNumericLocale(const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;

    bool IsOk() const { return m_ok; }

private:
    std::string m_previous;
    bool m_ok;
};
