#include "weather/export/spoken/NumberWords.h"

namespace {

const char* const kBelowTwenty[] = { "zero", "bat", "bi", "hiru", "lau", "bost", "sei", "zazpi",
    "zortzi", "bederatzi", "hamar", "hamaika", "hamabi", "hamahiru", "hamalau", "hamabost",
    "hamasei", "hamazazpi", "hemezortzi", "hemeretzi" };
const char* const kScores[] = { "", "hogei", "berrogei", "hirurogei", "laurogei" };
const char* const kHundreds[] = { "", "ehun", "berrehun", "hirurehun", "laurehun", "bostehun",
    "seiehun", "zazpiehun", "zortziehun", "bederatziehun" };

// 1 to 99: so many twenties, "-ta" and the rest (berrogeita hamabost = 55).
std::string BelowHundred(int number)
{
    if (number < 20)
        return kBelowTwenty[number];
    const std::string scores = kScores[number / 20];
    const int rest = number % 20;
    return rest == 0 ? scores : scores + "ta " + kBelowTwenty[rest];
}

// 0 to 999.
std::string BelowThousand(int number)
{
    if (number < 100)
        return BelowHundred(number);
    const std::string hundreds = kHundreds[number / 100];
    const int rest = number % 100;
    return rest == 0 ? hundreds : hundreds + " eta " + BelowHundred(rest);
}

} // namespace

std::string BasqueNumberWords(int number)
{
    if (number < 0 || number > kLargestSpokenNumber)
        return std::string();
    if (number < 1000)
        return BelowThousand(number);
    const int thousands = number / 1000;
    const int rest = number % 1000;
    const std::string words = thousands == 1 ? "mila" : BelowThousand(thousands) + " mila";
    if (rest == 0)
        return words;
    // "eta" joins a last part that is a single word group: "mila eta bost",
    // "bi mila eta ehun", but "mila berrehun eta hogei".
    const bool single = rest < 100 || rest % 100 == 0;
    return words + (single ? " eta " : " ") + BelowThousand(rest);
}
