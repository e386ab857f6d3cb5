/*
 * Checks LocaliseDecimalSeparator, ParseAgencyNumber and WholeNumberText while a chosen numeric
 * locale is in force. Each test first builds a ScopedNumericLocale and asserts that it took
 * effect, since without the locale the comparisons would prove nothing. The inputs and expected
 * results sit in tables that one loop walks.
 */
#include "app/text/DecimalSeparator.h"

#include "support/ScopedNumericLocale.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct SeparatorCase {
    const char* locale;
    const char* text;
    const char* expected;
};

// The swap is made on characters, not on numbers: "1.2.3" becomes "1,2,3". It runs one way only,
// so the C locale leaves "12,3" alone.
const SeparatorCase kSeparatorCases[] = {
    { "C", "12.3", "12.3" },
    { "C", "12,3", "12,3" },
    { "es_ES", "12.3", "12,3" },
    { "es_ES", "-0.4", "-0,4" },
    { "es_ES", "1.2.3", "1,2,3" },
    { "es_ES", "85", "85" },
    { "es_ES", "N/A", "N/A" },
    { "es_ES", "", "" },
    { "en_GB", "12.3", "12.3" },
};

} // namespace

TEST(DecimalSeparator, FollowsTheNumericLocale)
{
    for (const SeparatorCase& c : kSeparatorCases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        // Built inside the loop, so one row's locale object is destroyed before the next row's is
        // made.
        ScopedNumericLocale locale(c.locale);
        ASSERT_TRUE(locale.IsOk())
            << "locale " << c.locale << " is missing; run scripts/setup-debian.sh --test";
        EXPECT_EQ(wxString(c.expected), LocaliseDecimalSeparator(c.text));
    }
}

// The agency's numbers are read with a full stop whatever the numeric
// locale: a Spanish Windows reads "0.0" as a number too.
TEST(ParseAgencyNumber, FullStopWhateverTheLocale)
{
    ScopedNumericLocale spanish("es_ES");
    ASSERT_TRUE(spanish.IsOk()) << "Spanish locale is missing; run scripts/setup-debian.sh --test";
    // An optional keeps a real zero apart from a refusal: " 0.0 " gives 0.0 and "" gives nullopt.
    // strtod would accept hex, exponents, "inf" and "nan", so those rows hold the parser to plain
    // decimals.
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        { "12.5", 12.5 },
        { "-0.04", -0.04 },
        { " 0.0 ", 0.0 },
        { "+3", 3.0 },
        { "12,5", std::nullopt },
        { "0x10", std::nullopt },
        { "1e3", std::nullopt },
        { "inf", std::nullopt },
        { "nan", std::nullopt },
        { "", std::nullopt },
        { "N/A", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.number, ParseAgencyNumber(c.text)) << c.text;
}

// Humidity is a whole percent whatever the source wrote: rounded half away
// from zero, never "-0", and a text that is no number left alone.
TEST(WholeNumberText, RoundsNumbersAndLeavesTheRest)
{
    ScopedNumericLocale spanish("es_ES");
    ASSERT_TRUE(spanish.IsOk()) << "Spanish locale is missing; run scripts/setup-debian.sh --test";
    // Rounding has to happen in one step: 50.49 taken first to 50.5 would end as 51, not 50.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        { "71", "71" },
        { "51.0", "51" },
        { "50.5", "51" },
        { "50.49", "50" },
        { "99.5", "100" },
        { "-0.4", "0" },
        { "N/A", "N/A" },
        { "", "" },
        { "12,5", "12,5" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, WholeNumberText(c.text)) << c.text;
}
