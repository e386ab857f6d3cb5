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

static_assert(sizeof kNumberWords / sizeof kNumberWords[0] == kLargestSpokenNumber + 1,
    "the table holds every number from 0 to kLargestSpokenNumber");

} // namespace

std::string NumberWords(SpokenLanguage language, int number, NumberForm form)
{
    if (number < 0 || number > kLargestSpokenNumber)
        return std::string();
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
