#include "app/text/DecimalSeparator.h"

#include "support/ScopedNumericLocale.h"

#include <gtest/gtest.h>

namespace {

struct SeparatorCase {
    const char* locale;
    const char* text;
    const char* expected;
};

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
        ScopedNumericLocale locale(c.locale);
        ASSERT_TRUE(locale.IsOk())
            << "locale " << c.locale << " is missing; run scripts/setup-debian.sh --test";
        EXPECT_EQ(wxString(c.expected), LocaliseDecimalSeparator(c.text));
    }
}
