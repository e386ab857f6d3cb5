/*
 * Checks the translation of stored language numbers from an old numbering into today's wxLanguage
 * values. A parameterised test maps each number and, where a canonical name is given, looks the
 * result up in the framework to confirm it. A second test reads the old table directly for its
 * codes, short descriptions and limits.
 */
#include "app/LegacyLanguages.h"

#include <gtest/gtest.h>

#include <wx/intl.h>

#include <string>

namespace {

struct MappingCase {
    int stored; // old (3.1.3) number, as settings keep it
    int expected; // today's wxLanguage
    // Left empty for results that have no language to look up, such as the default and unknown;
    // the lookup is then skipped.
    const char* canonical; // its canonical name
};

// Test names and failure messages show the stored number and what it maps to.
void PrintTo(const MappingCase& c, std::ostream* os)
{
    *os << c.stored << " -> " << c.expected << " (\"" << c.canonical << "\")";
}

class LegacyLanguageMapping : public ::testing::TestWithParam<MappingCase> { };

TEST_P(LegacyLanguageMapping, MapsThroughTheCanonicalName)
{
    const MappingCase& c = GetParam();
    const int current = LegacyLanguages::ToCurrent(c.stored);
    EXPECT_EQ(c.expected, current);
    if (c.canonical[0] != '\0') {
        const wxLanguageInfo* info = wxLocale::GetLanguageInfo(current);
        // Stops the test before the null pointer would be read on the next line.
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(c.canonical, info->CanonicalName);
    }
}

// Zero means the default language and is not an error. The numbers 1, 235, 999 and -4 have no
// counterpart and must all give unknown.
INSTANTIATE_TEST_SUITE_P(, LegacyLanguageMapping,
    ::testing::Values(MappingCase { 0, wxLANGUAGE_DEFAULT, "" },
        MappingCase { 33, wxLANGUAGE_BASQUE_SPAIN, "eu_ES" },
        MappingCase { 43, wxLANGUAGE_CATALAN_SPAIN, "ca_ES" },
        MappingCase { 57, wxLANGUAGE_ENGLISH_UK, "en_GB" },
        MappingCase { 59, wxLANGUAGE_ENGLISH_US, "en_US" },
        MappingCase { 86, wxLANGUAGE_GALICIAN_SPAIN, "gl_ES" },
        MappingCase { 179, wxLANGUAGE_SPANISH_SPAIN, "es_ES" },
        MappingCase { 231, wxLANGUAGE_YIDDISH, "yi" }, // not "Yi", which a description match finds
        MappingCase { 1, wxLANGUAGE_UNKNOWN, "" }, MappingCase { 235, wxLANGUAGE_UNKNOWN, "" },
        MappingCase { 999, wxLANGUAGE_UNKNOWN, "" }, MappingCase { -4, wxLANGUAGE_UNKNOWN, "" }),
    [](const ::testing::TestParamInfo<MappingCase>& info) {
        // A minus sign is not allowed in a GoogleTest name, so -4 becomes "minus4" and 231 becomes
        // "stored231".
        const int n = info.param.stored;
        return n < 0 ? "minus" + std::to_string(-n) : "stored" + std::to_string(n);
    });

TEST(LegacyLanguages, OldTableKeepsItsShortDescriptions)
{
    struct {
        int id;
        const char* canonical;
        const char* description;
    } cases[] = {
        { 57, "en_GB", "English" },
        { 179, "es_ES", "Spanish" },
        { 43, "ca_ES", "Catalan" },
        { 33, "eu_ES", "Basque" },
        { 86, "gl_ES", "Galician" },
    };
    for (const auto& c : cases) {
        const LegacyLanguage* entry = LegacyLanguages::Find(c.id);
        // A missing entry would be dereferenced just below, so the test ends here and prints the
        // number.
        ASSERT_NE(nullptr, entry) << c.id;
        EXPECT_STREQ(c.canonical, entry->canonicalName);
        EXPECT_STREQ(c.description, entry->description);
    }
    // Numbers without an entry give null, both below the first row used here and past the end;
    // LastListed itself must still be found.
    EXPECT_EQ(nullptr, LegacyLanguages::Find(1));
    EXPECT_EQ(nullptr, LegacyLanguages::Find(235));
    EXPECT_NE(nullptr, LegacyLanguages::Find(LegacyLanguages::LastListed));
}

} // namespace
