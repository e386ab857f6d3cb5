/*
 * Turns a warning level into its fixed word and checks the form of a zone code, both without any
 * state.
 */
#include "weather/Warning.h"

wxString WarningLevelToken(WarningLevel level)
{
    switch (level) {
    case WarningLevel::None:
        return "none";
    case WarningLevel::Yellow:
        return "yellow";
    case WarningLevel::Orange:
        return "orange";
    case WarningLevel::Red:
        return "red";
    case WarningLevel::Unknown:
        break;
    }
    return "unknown";
}

bool IsWarningZone(const wxString& text)
{
    // "611402C" leaves 7 - 1 = 6 digits to check; "611402" is checked whole.
    const std::size_t digits = text.EndsWith("C") ? text.length() - 1 : text.length();
    if (digits != 6)
        return false;
    for (std::size_t i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}
