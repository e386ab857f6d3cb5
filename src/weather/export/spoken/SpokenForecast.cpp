/*
 * Builds the forecast text one day at a time. SpeakForecast asks DaySentence for today and then
 * tomorrow; DaySentence collects the high and low, the chance of rain and the sky, drops the empty
 * ones and joins the rest behind the day's name. An empty string means "nothing to say" at every
 * level, so a missing value, a number without words and a day without data are all handled alike.
 */
#include "weather/export/spoken/SpokenForecast.h"

#include "weather/export/spoken/NumberWords.h"
#include "weather/export/spoken/SpokenPhrases.h"
#include "weather/export/spoken/SkyWords.h"

#include <optional>
#include <vector>

namespace {

// A number said alone, after "mínima de": the noun was said once before.
std::string Alone(SpokenLanguage language, int number)
{
    return language == SpokenLanguage::Basque ? BasqueNumberWords(number)
                                              : NumberWords(language, number, NumberForm::Alone);
}

// The low after the high's degrees: the number, and below zero when it is.
std::string BareTemperature(SpokenLanguage language, int degrees)
{
    // The number is said without its sign and the sign becomes words: -3 in Spanish is "tres bajo
    // cero". Zero gets no such words.
    const std::string words = Alone(language, degrees < 0 ? -degrees : degrees);
    if (words.empty() || degrees >= 0)
        return words;
    switch (language) {
    case SpokenLanguage::Spanish:
        return words + " bajo cero";
    case SpokenLanguage::Catalan:
        return words + " sota zero";
    case SpokenLanguage::Galician:
        return words + " baixo cero";
    case SpokenLanguage::Basque:
        return "zero azpitik " + words;
    case SpokenLanguage::English:
        break;
    }
    return words + " below zero";
}

// Catalan "de" drops its vowel before one: "màxima d'onze graus".
std::string CatalanOf(const std::string& what)
{
    return (BeginsWithVowel(what) ? "d'" : "de ") + what;
}

// The leads carry their own spaces, so they are joined to the values as they are.
struct HighLowWords {
    const char* high; // before the high
    const char* low; // before the low
    const char* conjunction;
};

std::string HighLow(const ForecastDay& day, SpokenLanguage language)
{
    const SpokenPhrases& phrases = SpokenPhrasesOf(language);
    HighLowWords words { "máxima de ", "mínima de ", " y " };
    switch (language) {
    case SpokenLanguage::English:
        words = { "a high of ", "a low of ", " and " };
        break;
    case SpokenLanguage::Catalan:
        // No "de" here, unlike Spanish and Galician: CatalanOf adds it, as it may have to be "d'".
        words = { "màxima ", "mínima ", " i " };
        break;
    case SpokenLanguage::Galician:
        words = { "máxima de ", "mínima de ", " e " };
        break;
    case SpokenLanguage::Basque:
        words = { "gehienez ", "gutxienez ", " eta " };
        break;
    case SpokenLanguage::Spanish:
        break;
    }
    const auto said = [&](const char* lead, const std::string& value) {
        // Without this a value that can't be said would leave its lead hanging.
        if (value.empty())
            return value;
        return language == SpokenLanguage::Catalan ? lead + CatalanOf(value) : lead + value;
    };
    // The unit is said once, with the first value.
    const std::string high
        = day.maxTemperature ? said(words.high, phrases.Temperature(*day.maxTemperature)) : "";
    std::string low;
    if (day.minTemperature) {
        // When there is no high to carry the unit, the low says it: "mínima de ocho grados". After
        // a high of 17 it is only "mínima de ocho".
        low = high.empty() ? said(words.low, phrases.Temperature(*day.minTemperature))
                           : said(words.low, BareTemperature(language, *day.minTemperature));
    }
    // At least one is empty here, so adding them gives the other one alone, or nothing, without
    // the conjunction.
    if (high.empty() || low.empty())
        return high + low;
    return high + words.conjunction + low;
}

std::string RainChance(int percent, SpokenLanguage language)
{
    const std::string number = Alone(language, percent);
    if (number.empty())
        return number;
    switch (language) {
    case SpokenLanguage::Spanish:
        // At 100 Spanish changes the whole phrase, "cien por cien", not only the number.
        return percent == 100 ? "probabilidad de lluvia del cien por cien"
                              : "probabilidad de lluvia del " + number + " por ciento";
    case SpokenLanguage::Catalan:
        // The article drops its vowel too: "de l'u per cent", "de l'onze".
        if (percent == 1)
            return "probabilitat de pluja de l'u per cent";
        return (BeginsWithVowel(number) ? "probabilitat de pluja de l'"
                                        : "probabilitat de pluja del ")
            + number + " per cent";
    case SpokenLanguage::Galician:
        return "probabilidade de chuvia do " + number + " por cento";
    case SpokenLanguage::Basque:
        return "euri-probabilitatea ehuneko " + number;
    case SpokenLanguage::English:
        break;
    }
    // Settled before the article is chosen, because BeginsWithVowel counts "h" as a vowel, which
    // would be wrong for "hundred" in English.
    if (percent == 100)
        return "a hundred per cent chance of rain";
    // "an eight", "an eleven", but "a one".
    const bool an = BeginsWithVowel(number) && number.compare(0, 3, "one") != 0;
    // 8 gives "an eight per cent chance of rain", 20 "a twenty per cent chance of rain".
    return (an ? "an " : "a ") + number + " per cent chance of rain";
}

// The sky in the middle of a sentence: the agency writes "Muy nuboso".
std::string SkyWords(const ForecastDay& day, SpokenLanguage language)
{
    const wxString text = SkyText(day.skyCode, day.skyDescription, language);
    if (text.empty())
        return std::string();
    // Lowered as a wxString, before the change to UTF-8, so that an accented first letter counts
    // as one character. The other letters are left as they are.
    return (text.Left(1).Lower() + text.Mid(1)).utf8_string();
}

std::string DayLead(bool today, SpokenLanguage language)
{
    switch (language) {
    case SpokenLanguage::Spanish:
        return today ? "para hoy" : "mañana";
    case SpokenLanguage::Catalan:
        return today ? "per a avui" : "demà";
    case SpokenLanguage::Galician:
        return today ? "para hoxe" : "mañá";
    case SpokenLanguage::Basque:
        return today ? "gaur" : "bihar";
    case SpokenLanguage::English:
        break;
    }
    return today ? "today" : "tomorrow";
}

std::string DaySentence(const ForecastDay& day, bool today, SpokenLanguage language)
{
    std::vector<std::string> parts;
    // The order of this list is the order in which they are spoken. The elements of an initializer
    // list are const, so each is copied into part, which can then be moved.
    for (std::string part : { HighLow(day, language),
             day.rainChance ? RainChance(*day.rainChance, language) : std::string(),
             SkyWords(day, language) }) {
        if (!part.empty())
            parts.push_back(std::move(part));
    }
    // Tested before the day's name is added, or a day without values would be read as "Para hoy.".
    if (parts.empty())
        return std::string();
    std::string sentence = CapitalisedFirst(DayLead(today, language));
    for (const std::string& part : parts)
        sentence += ", " + part;
    return sentence + ".";
}

} // namespace

std::string SpeakForecast(const StationForecast& forecast, SpokenLanguage language)
{
    // Must come first: today is dereferenced below without a test of its own, while tomorrow is
    // tested.
    if (!forecast.Available())
        return std::string();
    std::string text = DaySentence(*forecast.today, true, language);
    if (forecast.tomorrow) {
        const std::string tomorrow = DaySentence(*forecast.tomorrow, false, language);
        // The space goes in only when today said something, so the text never begins with one.
        if (!tomorrow.empty())
            text += (text.empty() ? "" : " ") + tomorrow;
    }
    return text;
}
