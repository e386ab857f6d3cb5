/*
 * Reads a station's warnings aloud, one sentence for each that has a known level. SpeakWarnings
 * goes through the counted warnings and Sentence joins level, phenomenon, zone and times in the
 * order of the language. Times pass through MomentWords, which rounds and converts to the local
 * clock, then HourWords, which phrases the hour.
 */
#include "weather/export/spoken/SpokenWarnings.h"

#include "weather/export/spoken/NumberWords.h"
#include "weather/export/spoken/WarningWords.h"
#include "weather/source/AgencyTime.h"

namespace {

// Rows follow the order of SpokenLanguage and columns begin on Sunday as 0; a language added to
// the enum needs its row in the same place.
const char* const kWeekdays[5][7] = {
    { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" },
    { "domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado" },
    { "diumenge", "dilluns", "dimarts", "dimecres", "dijous", "divendres", "dissabte" },
    { "igandea", "astelehena", "asteartea", "asteazkena", "osteguna", "ostirala", "larunbata" },
    { "domingo", "luns", "martes", "mércores", "xoves", "venres", "sábado" },
};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size()
        && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// An hour (0 to 23) counted in the feminine, as "horas" wants.
std::string HourNumber(SpokenLanguage language, int hour)
{
    std::string words = NumberWords(language, hour, NumberForm::Alone);
    // In Spanish the ending is replaced, so 21 goes from "veintiuno" to "veintiuna"; the two below
    // only add letters to "un". Hour 1 is phrased whole by HourWords and does not come here.
    if (language == SpokenLanguage::Spanish && EndsWith(words, "uno"))
        words.replace(words.size() - 3, 3, "una");
    else if (language == SpokenLanguage::Catalan && EndsWith(words, "un"))
        words += "a";
    else if (language == SpokenLanguage::Galician && EndsWith(words, "un"))
        words += "ha";
    return words;
}

// "a las trece horas", "one in the afternoon", "hamahirurak".
std::string HourWords(SpokenLanguage language, int hour)
{
    switch (language) {
    case SpokenLanguage::English: {
        // Midnight and midday are taken out first, as hour % 12 would make both of them zero.
        if (hour == 0)
            return "midnight";
        if (hour == 12)
            return "midday";
        // 13 becomes "one in the afternoon" and 18 "six in the evening".
        const std::string number = NumberWords(language, hour % 12, NumberForm::Alone);
        return number
            + (hour < 12        ? " in the morning"
                    : hour < 18 ? " in the afternoon"
                                : " in the evening");
    }
    case SpokenLanguage::Spanish:
        return hour == 1 ? "a la una" : "a las " + HourNumber(language, hour) + " horas";
    case SpokenLanguage::Catalan:
        return hour == 1 ? "a la una" : "a les " + HourNumber(language, hour) + " hores";
    case SpokenLanguage::Galician:
        return hour == 1 ? "á unha" : "ás " + HourNumber(language, hour) + " horas";
    case SpokenLanguage::Basque: {
        if (hour == 0)
            return "gauerdia";
        const std::string number = NumberWords(language, hour, NumberForm::Alone);
        // "ordu batak", "hirurak", "hamarrak", "hamahirurak".
        if (EndsWith(number, "hiru") || EndsWith(number, "lau") || EndsWith(number, "r"))
            return number + "rak";
        return number + "ak";
    }
    }
    return std::string();
}

// The day and hour of a moment, the hour rounded to the nearest.
std::string MomentWords(SpokenLanguage language, std::time_t utc, const wxString& region)
{
    // Half an hour is added and the remainder cut off: 10:29 gives 10 and 10:30 gives 11. Rounding
    // comes before the conversion so that the weekday moves too: 23:40 on Monday is midnight on
    // Tuesday.
    const std::time_t rounded = (utc + 1800) / 3600 * 3600;
    const OfficialTime time = UtcToOfficial(rounded, region);
    const std::string day = kWeekdays[static_cast<int>(language)][time.weekday];
    const std::string hour = HourWords(language, time.hour);
    switch (language) {
    case SpokenLanguage::English:
        return hour + " on " + day;
    case SpokenLanguage::Spanish:
        return "el " + day + " " + hour;
    case SpokenLanguage::Catalan:
        return day + " " + hour;
    case SpokenLanguage::Galician:
        return "o " + day + " " + hour;
    case SpokenLanguage::Basque:
        return day + ", " + hour;
    }
    return std::string();
}

std::string Sentence(const Warning& warning, SpokenLanguage language)
{
    const std::string level = WarningLevelWords(warning.level, language).utf8_string();
    const std::string what = WarningPhenomenonWords(warning, language).utf8_string();
    const std::string zone = warning.zoneName.utf8_string();
    // The clock is that of the warning's own zone, so the hours are the ones people there see.
    const wxString region = WarningClockRegion(warning.zone);
    // Zero stands for a time not known. Both are needed, and with one missing neither is said.
    const bool timed = warning.onset != 0 && warning.expires != 0;
    const std::string from = timed ? MomentWords(language, warning.onset, region) : "";
    const std::string until = timed ? MomentWords(language, warning.expires, region) : "";
    std::string text;
    switch (language) {
    case SpokenLanguage::English:
        // Phenomenon and zone bring their own preposition, so leaving one out leaves no stray
        // word.
        text = level + (what.empty() ? "" : " for " + what) + (zone.empty() ? "" : " in " + zone);
        if (timed)
            text += ", from " + from + " until " + until;
        break;
    case SpokenLanguage::Spanish:
        text = level + (what.empty() ? "" : " por " + what) + (zone.empty() ? "" : " en " + zone);
        if (timed)
            text += ", desde " + from + " hasta " + until;
        break;
    case SpokenLanguage::Catalan:
        text = level + (what.empty() ? "" : " per " + what) + (zone.empty() ? "" : " a " + zone);
        if (timed)
            text += ", des de " + from + " fins a " + until;
        break;
    case SpokenLanguage::Galician:
        text = level + (what.empty() ? "" : " por " + what) + (zone.empty() ? "" : " en " + zone);
        if (timed)
            text += ", dende " + from + " ata " + until;
        break;
    case SpokenLanguage::Basque:
        // Basque uses colons, commas and separate short sentences for start and end, so the names
        // need no case endings.
        text = level + (what.empty() ? "" : ": " + what) + (zone.empty() ? "" : ", " + zone);
        if (timed)
            text += ". Hasiera: " + from + ". Amaiera: " + until;
        break;
    }
    return text + ".";
}

} // namespace

std::string SpeakWarnings(const StationWarnings& warnings, SpokenLanguage language)
{
    // Empty when the warnings were not asked for, and also when they were checked and none
    // counted.
    if (!warnings.Asked())
        return std::string();
    std::string text;
    // Said first, but the loop still runs, so warnings with a known level follow it.
    if (warnings.level == WarningLevel::Unknown)
        text = WarningsUncheckedWords(language).utf8_string();
    for (const Warning& warning : warnings.counted) {
        if (warning.level == WarningLevel::Unknown)
            continue;
        text += (text.empty() ? "" : " ") + Sentence(warning, language);
    }
    return text;
}
