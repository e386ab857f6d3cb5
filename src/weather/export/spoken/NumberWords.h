#pragma once

#include "weather/export/spoken/SpokenLanguage.h"

#include <string>

// Whole numbers in words, 0 to kLargestSpokenNumber, UTF-8. The table holds
// 0 to 999; thousands are put together from it, so that a reading the other
// files show (a wind of 1200 km/h from a faulty sensor) is said too.
constexpr int kLargestTabledNumber = 999;
constexpr int kLargestSpokenNumber = 999999;

enum class NumberForm {
    // Before a masculine noun: Spanish "veintiún grados", Catalan
    // "vint-i-un graus", Galician "vinte e un graos". Basque "bat" stands
    // after the noun ("gradu bat"), which the phrase arranges.
    BeforeMasculineNoun,
    // Standing alone: Spanish "veintiuno (por ciento)"; the other languages
    // use the form above.
    Alone,
};

// Empty when the number is out of range.
std::string NumberWords(SpokenLanguage language, int number, NumberForm form);

// Basque counts in twenties ("hogeita bat", "berrogeita hamar"); no library
// spells it out, so it is written here.
std::string BasqueNumberWords(int number);
