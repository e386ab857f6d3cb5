/*
 * Builds the text of the warning placeholders. WarningFieldText picks the form by field; the list
 * form joins one WarningLine per counted warning, and each line takes its time span from Span,
 * which writes both ends with Moment.
 */
#include "weather/export/WarningFields.h"

#include "weather/export/spoken/SpokenWarnings.h"
#include "weather/export/spoken/WarningWords.h"
#include "weather/source/AgencyTime.h"

namespace {

// Day before month, without a year, in the official time of the warning's zone and not of the
// computer.
wxString Moment(std::time_t utc, const wxString& zone)
{
    const OfficialTime time = UtcToOfficial(utc, WarningClockRegion(zone));
    return wxString::Format("%02d/%02d %02d:%02d", time.day, time.month, time.hour, time.minute);
}

wxString Span(const Warning& warning, SpokenLanguage language)
{
    const wxString from = Moment(warning.onset, warning.zone);
    const wxString until = Moment(warning.expires, warning.zone);
    // The default covers the languages that share "de ... a ...".
    switch (language) {
    case SpokenLanguage::English:
        return "from " + from + " to " + until;
    case SpokenLanguage::Basque:
        return from + " - " + until;
    default:
        return "de " + from + " a " + until;
    }
}

} // namespace

wxString WarningLine(const Warning& warning, SpokenLanguage language)
{
    wxString line = WarningLevelWords(warning.level, language);
    const wxString what = WarningPhenomenonWords(warning, language);
    wxString place = warning.zoneName;
    // With no zone name the code stands alone, as "(611402)".
    if (!warning.zone.empty())
        place += (place.empty() ? "(" : " (") + warning.zone + ")";
    wxString details;
    // Empty parts are skipped, so no stray comma appears.
    for (const wxString& part : { what, place }) {
        if (!part.empty())
            details += (details.empty() ? "" : ", ") + part;
    }
    // A zero time counts as not given; a span needs both ends, so one missing end drops it whole.
    if (warning.onset != 0 && warning.expires != 0)
        details += (details.empty() ? "" : ", ") + Span(warning, language);
    return details.empty() ? line : line + ": " + details;
}

wxString WarningFieldText(
    OutputField field, const StationWarnings& warnings, SpokenLanguage language)
{
    if (!warnings.Asked())
        return wxString();
    switch (field) {
    case OutputField::WarningLevel:
        return WarningLevelToken(warnings.level);
    case OutputField::Warnings: {
        wxString text;
        // Counted warnings still follow this line, if there are any.
        if (warnings.level == WarningLevel::Unknown)
            text = WarningsUncheckedWords(language);
        for (const Warning& warning : warnings.counted)
            text += (text.empty() ? "" : "\n") + WarningLine(warning, language);
        return text;
    }
    case OutputField::SpokenWarnings:
        return wxString::FromUTF8(SpeakWarnings(warnings, language));
    default:
        return wxString();
    }
}
