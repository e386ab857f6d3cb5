/*
 * Builds the HTML table that a report shows for a station's warnings: ReportWarningsHtml decides
 * whether there is a table and in what order its rows come, and Row pairs each level's colour with
 * its escaped text.
 */
#include "weather/report/ReportWarnings.h"

#include "weather/export/WarningFields.h"
#include "weather/export/spoken/WarningWords.h"
#include "weather/report/ReportTemplate.h"

namespace {

wxString Row(WarningLevel level, const wxString& text)
{
    return "<tr><td bgcolor=\"" + WarningLevelColour(level)
        + "\" width=\"14\">&nbsp;</td><td><font size=\"-1\">" + EscapeHtml(text)
        + "</font></td></tr>";
}

} // namespace

wxString WarningLevelColour(WarningLevel level)
{
    switch (level) {
    case WarningLevel::Yellow:
        return "#F2C200";
    case WarningLevel::Orange:
        return "#F28C00";
    case WarningLevel::Red:
        return "#D62718";
    case WarningLevel::Unknown:
        return "#8A8A8A";
    case WarningLevel::None:
        break;
    }
    return wxString();
}

wxString ReportWarningsHtml(const StationWarnings& warnings, SpokenLanguage language)
{
    // A level of None alone does not empty the table: counted warnings still get their rows.
    if (!warnings.Asked() || (warnings.level == WarningLevel::None && warnings.counted.empty()))
        return wxString();
    wxString rows;
    if (warnings.level == WarningLevel::Unknown)
        rows += Row(WarningLevel::Unknown, WarningsUncheckedWords(language));
    // An Unknown level does not stop here, so warnings already counted follow the grey row.
    for (const Warning& warning : warnings.counted)
        rows += Row(warning.level, WarningLine(warning, language));
    return "<table cellspacing=\"2\" cellpadding=\"2\">" + rows + "</table>";
}
