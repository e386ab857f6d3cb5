#include "weather/export/spoken/NumberWords.h"

namespace {

struct NumberWordsRow {
    const char* spanishAlone;
    const char* spanishMasculine;
    const char* catalanMasculine;
    const char* galicianMasculine;
    const char* english;
};

// Written by scripts/gen-number-words from ICU and libnumbertext, which the
// Windows build does not have.
const NumberWordsRow kNumberWords[] = {
#include "weather/export/spoken/NumberWordsTable.inc"
};

static_assert(sizeof kNumberWords / sizeof kNumberWords[0] == kLargestTabledNumber + 1,
    "the table holds every number from 0 to kLargestTabledNumber");

std::string TabledWords(SpokenLanguage language, int number, NumberForm form)
{
    const NumberWordsRow& row = kNumberWords[number];
    switch (language) {
    case SpokenLanguage::Spanish:
        return form == NumberForm::Alone ? row.spanishAlone : row.spanishMasculine;
    case SpokenLanguage::Catalan:
        return row.catalanMasculine;
    case SpokenLanguage::Galician:
        return row.galicianMasculine;
    case SpokenLanguage::Basque:
        return BasqueNumberWords(number);
    case SpokenLanguage::English:
        break;
    }
    return row.english;
}

} // namespace

std::string NumberWords(SpokenLanguage language, int number, NumberForm form)
{
    if (number < 0 || number > kLargestSpokenNumber)
        return std::string();
    if (language == SpokenLanguage::Basque)
        return BasqueNumberWords(number);
    if (number <= kLargestTabledNumber)
        return TabledWords(language, number, form);
    const int thousands = number / 1000;
    const int rest = number % 1000;
    // The count of thousands stands before "mil" as before a noun:
    // "veintiún mil", "vint-i-un mil"; a bare thousand is "mil".
    std::string words;
    if (language == SpokenLanguage::English)
        words = TabledWords(language, thousands, form) + " thousand";
    else if (thousands == 1)
        words = "mil";
    else
        words = TabledWords(language, thousands, NumberForm::BeforeMasculineNoun) + " mil";
    if (rest == 0)
        return words;
    // British English joins a rest below a hundred with "and": "one
    // thousand and five", "one thousand two hundred and five".
    const char* joint = language == SpokenLanguage::English && rest < 100 ? " and " : " ";
    return words + joint + TabledWords(language, rest, form);
}
