/*
 * Words a warning as a notice, reading the language from the locale once so that title and message
 * match.
 */
#include "weather/words/WarningNoticeText.h"

#include "weather/export/WarningFields.h"
#include "weather/export/spoken/WarningWords.h"

WarningNoticeText WarningNotice(
    const Warning& warning, const wxString& station, const wxString& localeName)
{
    const SpokenLanguage language = SpokenLanguageOfLocale(localeName);
    WarningNoticeText text;
    text.title = WarningLevelWords(warning.level, language);
    // Without a station the title is the level alone, with no dangling dash.
    if (!station.empty())
        text.title += " - " + station;
    text.message = WarningLine(warning, language);
    return text;
}
