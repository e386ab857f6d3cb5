/*
 * Assembles one sentence from the phrases a language's class supplies, and holds the text helpers
 * those classes share. Sentence gathers the readings that are present, JoinSpoken drops the empty
 * phrases, and the place and capital come last.
 */
#include "weather/export/spoken/SpokenPhrases.h"

#include <cstring>

std::string SpokenPhrases::Sentence(const WeatherReading& reading) const
{
    std::vector<std::string> parts;
    if (reading.temperature)
        parts.push_back(Temperature(*reading.temperature));
    if (reading.humidity)
        parts.push_back(HumidityInSentence(*reading.humidity));
    if (reading.wind)
        parts.push_back(Wind(*reading.wind));
    const std::string body = JoinSpoken(parts, And());
    // Also reached when readings are present but none of them could be said.
    if (body.empty())
        return CapitalisedFirst(NoData(reading.place)) + ".";
    return CapitalisedFirst(reading.place.empty() ? body : WithPlace(reading.place, body)) + ".";
}

const SpokenPhrases& SpokenPhrasesOf(SpokenLanguage language)
{
    switch (language) {
    case SpokenLanguage::Spanish:
        return SpanishPhrases();
    case SpokenLanguage::Catalan:
        return CatalanPhrases();
    case SpokenLanguage::Basque:
        return BasquePhrases();
    case SpokenLanguage::Galician:
        return GalicianPhrases();
    case SpokenLanguage::English:
        break;
    }
    return EnglishPhrases();
}

std::string JoinSpoken(const std::vector<std::string>& parts, const char* conjunction)
{
    std::vector<const std::string*> said;
    // Empty parts go before anything is joined, so the conjunction falls before the last part
    // really spoken: "a", "" and "b" give "a and b".
    for (const std::string& part : parts)
        if (!part.empty())
            said.push_back(&part);
    std::string out;
    for (std::size_t i = 0; i < said.size(); ++i) {
        if (i > 0)
            out += i + 1 == said.size() ? std::string(" ") + conjunction + " " : ", ";
        out += *said[i];
    }
    return out;
}

std::string CapitalisedFirst(std::string text)
{
    // Compared by hand so that no locale matters and the bytes of a UTF-8 letter are left whole.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

bool BeginsWithVowel(const std::string& text)
{
    if (text.empty())
        return false;
    if (std::strchr("aeiouhAEIOUH", text[0]))
        return true;
    // À È É Í Ï Ò Ó Ú Ü and their small letters, in UTF-8.
    static const char* const kAccented[] = { "\xC3\x80", "\xC3\x88", "\xC3\x89", "\xC3\x8D",
        "\xC3\x8F", "\xC3\x92", "\xC3\x93", "\xC3\x9A", "\xC3\x9C", "\xC3\xA0", "\xC3\xA8",
        "\xC3\xA9", "\xC3\xAD", "\xC3\xAF", "\xC3\xB2", "\xC3\xB3", "\xC3\xBA", "\xC3\xBC" };
    // Each of these letters takes two bytes, so two are compared.
    for (const char* accented : kAccented)
        if (text.compare(0, 2, accented) == 0)
            return true;
    return false;
}
