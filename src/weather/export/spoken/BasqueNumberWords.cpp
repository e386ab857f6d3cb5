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

} // namespace

std::string BasqueNumberWords(int number)
{
    if (number < 0 || number > kLargestSpokenNumber)
        return std::string();
    if (number < 100)
        return BelowHundred(number);
    const std::string hundreds = kHundreds[number / 100];
    const int rest = number % 100;
    return rest == 0 ? hundreds : hundreds + " eta " + BelowHundred(rest);
}
