/*
 * Compares a station's counted warnings with the levels remembered under their names, and returns
 * those that are new or have risen.
 */
#include "weather/warnings/WarningNotices.h"

std::vector<Warning> WarningNotices::Update(int station, const StationWarnings& warnings)
{
    std::vector<Warning> news;
    if (!warnings.Asked())
        return news;
    std::map<wxString, WarningLevel>& told = m_told[station];
    std::map<wxString, WarningLevel> now;
    for (const Warning& warning : warnings.counted) {
        if (warning.level == WarningLevel::Unknown)
            continue;
        const auto before = told.find(warning.name);
        if (before == told.end() || warning.level > before->second)
            news.push_back(warning);
        now[warning.name] = warning.level;
    }
    // An incomplete check only adds or raises: Orange seen as Yellow here stays Orange, so its
    // return is no news. A complete check also remembers a fall.
    if (warnings.level == WarningLevel::Unknown) {
        for (const auto& [name, level] : now)
            told[name] = std::max(told[name], level);
    } else {
        told = now; // a warning gone and back later is news again
    }
    return news;
}
