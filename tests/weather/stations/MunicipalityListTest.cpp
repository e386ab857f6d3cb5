/*
 * Feeds short texts, a missing path and the shipped table to the municipality functions and
 * compares what comes back. The lookup tests first parse `Towns` into a vector and hand that to
 * the search, code and name functions, so they rest on the parsing that the first test checks.
 * Search results are compared mainly as codes, because two towns can share a name. The tests share
 * nothing but constant text and can run in any order.
 */
#include "weather/stations/MunicipalityList.h"

#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A few towns of the shipped list, in its layout: code, tab, name.
const std::string Towns = "02007\tAlcalá del Júcar\n"
                          "03134\tVall d'Alcalà, la\n"
                          "08019\tBarcelona\n"
                          "23002\tAlcalá la Real\n"
                          "28005\tAlcalá de Henares\n"
                          "28079\tMadrid\n"
                          "28006\tAlcobendas\n"
                          "35006\tArucas\n"
                          "31208\tPeña\n"
                          "16175\tMolar, El\n"
                          "28085\tMolar, El\n";

// Keeps the order of the towns, so one comparison checks both which towns came back and how they
// were sorted. Codes are unique in `Towns`, while "Molar, El" stands there twice.
std::vector<std::string> Codes(const std::vector<Municipality>& towns)
{
    std::vector<std::string> codes;
    for (const Municipality& town : towns)
        codes.push_back(town.code.utf8_string());
    return codes;
}

// Decodes explicitly, because building a wxString straight from a char pointer uses the locale's
// encoding and could garble the accents. Plain ASCII literals are passed without it.
wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

} // namespace

TEST(MunicipalityList, ReadsCodeAndNameAndSkipsBrokenLines)
{
    // Three lines survive: a stray carriage return or blanks around a name are trimmed, and the
    // last line counts without a line end. Each other line is dropped on its own: the bad bytes do
    // not stop Tejeda, two lines further down, from being read.
    const std::string bytes = "28079\tMadrid\r\n" // CRLF from an editor
                              "2807\tToo short\n"
                              "99001\tNo such province\n"
                              "08019\t\n" // no name
                              "no tab at all\n"
                              "35006\t Arucas \n"
                              "01001\t\xff\xfe\n" // not UTF-8
                              "\n"
                              "35017\tTejeda"; // no final line end
    const std::vector<Municipality> towns = MunicipalitiesFromBytes(bytes);
    // Must be an ASSERT: the lines below index three elements and would read past the end of a
    // shorter vector.
    ASSERT_EQ((std::vector<std::string> { "28079", "35006", "35017" }), Codes(towns));
    EXPECT_EQ("Madrid", towns[0].name);
    EXPECT_EQ("Arucas", towns[1].name);
    EXPECT_EQ("Tejeda", towns[2].name);
}

TEST(MunicipalityList, MissingFileGivesNoTowns)
{
    // Nothing is written into the folder, so the first path names no file. Both failures end in an
    // empty vector, not in an exception.
    ScratchFolder folder;
    EXPECT_TRUE(ReadMunicipalityList(folder.Path() + "/municipalities.tsv").empty());
    EXPECT_TRUE(ReadMunicipalityList(folder.Path()).empty()); // a folder, not a file
}

TEST(MunicipalityList, CodeIsFiveDigitsOfAProvince)
{
    // The first two digits must lie in 01 to 52, so the cases sit on both sides of each end. The
    // length must be exactly five. " 2807" has five characters but is refused, since blanks are
    // not trimmed here. The non-ASCII digits are five characters too, and a test for Unicode
    // digits would let them through.
    const struct {
        const char* text;
        bool code;
    } cases[] = {
        { "28079", true }, { "01001", true }, { "52001", true },
        { "53001", false }, // no province 53
        { "00001", false }, { "2807", false }, { "280790", false }, { "2807a", false },
        { " 2807", false }, { "", false },
        { "\xd9\xa2\xd9\xa8\xd9\xa0\xd9\xa7\xd9\xa9", false }, // Arabic-Indic digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.code, IsMunicipalityCode(Utf8(c.text)));
    }
}

TEST(MunicipalityList, FoldDropsAccentsAndCase)
{
    EXPECT_EQ("alcala de henares", FoldForSearch(Utf8("ALCALÁ de Henares")));
    EXPECT_EQ("pena", FoldForSearch(Utf8("Peña")));
    EXPECT_EQ("l'alfas del pi", FoldForSearch(Utf8("l'Alfàs del Pi")));
    EXPECT_EQ("lleida ourense gasteiz", FoldForSearch(Utf8("Lleida Ourense Gasteiz")));
    EXPECT_EQ("ca ee ui oo", FoldForSearch(Utf8("ÇÀ ÉÈ ÜÏ ÖÒ")));
    // Ł has no Unicode decomposition into L and a mark, so stripping combining marks alone would
    // leave it as it is; it needs a mapping of its own.
    EXPECT_EQ("lodz zs", FoldForSearch(Utf8("Łódź Žš"))); // Latin Extended-A
    // × and ÷ lie in the middle of the accented Latin-1 letters, so a mapping by range has to
    // leave them out. Ж keeps its case as well.
    EXPECT_EQ(Utf8("× ÷ Ж"), FoldForSearch(Utf8("× ÷ Ж"))); // not Latin letters: kept
}

TEST(MunicipalityList, FindsTownsAsPeopleTypeThem)
{
    const std::vector<Municipality> towns = MunicipalitiesFromBytes(Towns);
    // For "alcala", 28005 comes before 02007 because "de " sorts before "del", and 03134 comes
    // last because its name starts with "Vall". " ALCALÁ LA " is trimmed first, and the comma in
    // "Alcalà, la" keeps 03134 out. Digits match the start of a code: "280" gives 28006 before
    // 28079, unlike the order of the list. Blank text finds nothing, not every town.
    const struct {
        const char* what;
        const char* text;
        std::vector<std::string> codes;
    } cases[] = {
        // Starts with it (by name), then a word starts with it, then the rest.
        { "no accent typed", "alcala", { "28005", "02007", "23002", "03134" } },
        { "upper case and accents", " ALCALÁ LA ", { "23002" } },
        { "inside words", "uca", { "02007", "35006" } }, // Júcar, Arucas
        { "eñe as n", "pena", { "31208" } },
        { "a code's first digits", "280", { "28005", "28006", "28079", "28085" } },
        { "a whole code", "28079", { "28079" } },
        { "a code not listed", "28999", {} },
        { "nothing typed", "  ", {} },
        { "no such town", "zzz", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.codes, Codes(FindMunicipalities(towns, Utf8(c.text))));
    }
    // The limit applies after sorting. Stopping at the first two matches in list order would give
    // 02007 and 03134 instead.
    EXPECT_EQ((std::vector<std::string> { "28005", "02007" }),
        Codes(FindMunicipalities(towns, "alcala", 2)));
}

TEST(MunicipalityList, EntryStandsForACode)
{
    const std::vector<Municipality> towns = MunicipalitiesFromBytes(Towns);
    // A valid code at the start is enough, listed or not, and a name may follow it after a blank.
    // "280791" is not cut down to 28079. Any other text must equal one town's whole name after
    // folding: "Alcala" finds four towns in the search above but none here. An empty string means
    // that no single code could be told.
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        { "28079", "28079" },
        { "28079 Madrid", "28079" }, // as the options field shows a town
        { "  35017  ", "35017" }, // not listed, still a code
        { "madrid", "28079" }, // the one town of that name
        { "ALCALÁ LA REAL", "23002" },
        { "Molar, El", "" }, // two towns: the code tells them apart
        { "Alcala", "" }, // no town of that whole name
        { "280791", "" },
        { "99001", "" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8(c.code), MunicipalityCodeOf(towns, Utf8(c.text)));
    }
    // The name comes back as listed, accents included. 28999 is well formed but not in the list,
    // and gives an empty string.
    EXPECT_EQ(Utf8("Alcalá la Real"), MunicipalityName(towns, "23002"));
    EXPECT_EQ("", MunicipalityName(towns, "28999"));
}

TEST(MunicipalityList, ShippedListHasEveryMunicipality)
{
    // The macro must expand to a string literal, since it is joined to the next one at compile
    // time. Normalizing resolves the two ".." steps.
    wxFileName shipped(CALYRA_TEST_DATA_DIR "/../../data/municipalities.tsv");
    shipped.Normalize(wxPATH_NORM_DOTS);
    const std::vector<Municipality> towns = ReadMunicipalityList(shipped.GetFullPath());
    // An exact count, so it also drops when the parser skips a broken line of the shipped file. It
    // has to change together with the list.
    EXPECT_EQ(8124u, towns.size());
    EXPECT_EQ("Barcelona", MunicipalityName(towns, "08019"));
    EXPECT_EQ("Arucas", MunicipalityName(towns, "35006"));
    // Looks only for two expected names, leaving the order and the other matches open.
    const std::vector<Municipality> alcala = FindMunicipalities(towns, "alcala");
    std::vector<wxString> names;
    for (const Municipality& town : alcala)
        names.push_back(town.name);
    for (const char* name : { "Alcalá de Henares", "Alcalá la Real" })
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), Utf8(name))) << name;
}
