#pragma once

#include <clocale>
#include <string>
#include <vector>

// Switches the C runtime's numeric locale for one test and puts the previous
// one back afterwards. Takes "C" or a language and country such as "es_ES",
// named as the platform names it: es_ES.UTF-8 on POSIX (the test suite needs
// the locales that scripts/setup-debian.sh --test generates), es-ES or
// Spanish_Spain on Windows.
class ScopedNumericLocale {
public:
    explicit ScopedNumericLocale(const std::string& language)
        : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        if (language == "C") {
            m_ok = std::setlocale(LC_NUMERIC, "C") != nullptr;
            return;
        }
        for (const std::string& name : PlatformNames(language)) {
            if (std::setlocale(LC_NUMERIC, name.c_str()) != nullptr) {
                m_ok = true;
                return;
            }
        }
    }
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    ScopedNumericLocale(const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;

    bool IsOk() const { return m_ok; }

private:
    static std::vector<std::string> PlatformNames(const std::string& language)
    {
#ifdef _WIN32
        std::string tag = language;
        const auto underscore = tag.find('_');
        if (underscore != std::string::npos)
            tag[underscore] = '-';
        // Older C runtimes know only the English names.
        const char* english = language == "es_ES" ? "Spanish_Spain"
            : language == "ca_ES"                 ? "Catalan_Spain"
            : language == "en_GB"                 ? "English_United Kingdom"
                                                  : "";
        return { tag, english };
#else
        return { language + ".UTF-8" };
#endif
    }

    std::string m_previous;
    bool m_ok = false;
};
