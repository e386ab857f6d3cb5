/*
 * Checks how a region catalogue, an INI file of code=name lines, is read into a list of regions.
 * Each case writes exact bytes to a scratch folder, reads them back through the catalogue reader
 * and compares codes and names in UTF-8, so the same expected list serves several encodings. Text
 * that cannot be decoded gives an empty list, just as a missing file does, and a separate message
 * function tells the two apart. The catalogue shipped with the program is compared entry by entry
 * as well.
 */
#include "weather/source/RegionCatalogue.h"

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/utils.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>; // code, name in UTF-8

// Keeps the reader's order, so comparing two lists also checks the sorting.
Entries AsEntries(const std::vector<Region>& regions)
{
    Entries entries;
    for (const Region& region : regions)
        entries.emplace_back(region.code.utf8_string(), region.name.utf8_string());
    return entries;
}

// Writes the byte order mark, then each unit as two bytes. The shifts make the result independent
// of the machine's own byte order: U+00ED becomes ED 00 in little endian and 00 ED in big endian.
std::string Utf16(const std::u16string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string Utf32LE(const std::u32string& text)
{
    // The length is given because the mark contains NULs. Without it the string would end after FF
    // FE, which is the UTF-16LE mark.
    std::string bytes("\xFF\xFE\x00\x00", 4);
    for (char32_t unit : text)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((unit >> shift) & 0xFF);
    return bytes;
}

struct CatalogueCase {
    const char* what;
    // A std::string rather than a C string, since several cases contain NUL bytes.
    std::string bytes;
    Entries expected;
};

} // namespace

TEST(RegionCatalogue, ReadsRootEntriesAsWxFileConfigDoes)
{
    // Has to stay set while the cases are read, because the expansion case looks the variable up.
    const ScopedEnv region("CALYRA_TEST_REGION", "Expanded");
    const Entries andalucia = { { "and", "Andalucía" } };
    // Literals are split after an escape such as \xED because the following a would be taken as
    // another hex digit. Cases with NULs give their length: the odd one is 2 bytes of mark plus 5,
    // so its last unit is half a unit. The UTF-32 value is 0x110000, one past the limit, and the
    // lone surrogate is D800 with nothing after it. In the NUL case xc=C comes after the NUL and
    // is not expected.
    const CatalogueCase cases[] = {
        { "keys sorted without regard to case", "b=Region B\nA=Region A\nc=Region C\n",
            { { "A", "Region A" }, { "b", "Region B" }, { "c", "Region C" } } },
        { "entries inside sections ignored", "xb=Region B\n[more]\nxa=Region A\n",
            { { "xb", "Region B" } } },
        { "all entries inside a section", "[regions]\nxa=Region A\n", {} },
        { "line without equals sign", "xa Region A\nxb=Region B\n", { { "xb", "Region B" } } },
        { "duplicate code takes the later name", "xa=First\nxa=Second\n", { { "xa", "Second" } } },
        { "comments, blanks and line ends", "; comment\r\n# comment\r\n\r\nxa=A\rxb=B\r\nxc=C",
            { { "xa", "A" }, { "xb", "B" }, { "xc", "C" } } },
        { "environment variables expanded",
            "xa=$CALYRA_TEST_REGION\nxb=${CALYRA_TEST_REGION} too\n",
            { { "xa", "Expanded" }, { "xb", "Expanded too" } } },
        { "empty keys and repeated sections",
            "=Nameless\n  \\ =Blank\n!=Read-only\nxa=A\n[s]\n=x\n[s]\n[s]\n", { { "xa", "A" } } },
        { "ISO-8859-1",
            "and=Andaluc\xED"
            "a\n",
            andalucia },
        { "UTF-8",
            "and=Andaluc\xC3\xAD"
            "a\n",
            andalucia },
        { "UTF-8 with mark",
            "\xEF\xBB\xBF"
            "and=Andaluc\xC3\xAD"
            "a\n",
            andalucia },
        { "UTF-16LE", Utf16(u"and=Andaluc\u00EDa\n", false), andalucia },
        { "UTF-16BE", Utf16(u"and=Andaluc\u00EDa\n", true), andalucia },
        { "UTF-32LE", Utf32LE(U"and=Andaluc\u00EDa\n"), andalucia },
        { "UTF-16 mark with an odd byte count",
            std::string("\xFF\xFE"
                        "a\0=\0b",
                7),
            {} },
        { "UTF-32 value past U+10FFFF", std::string("\x00\x00\xFE\xFF\x00\x11\x00\x00", 8), {} },
        { "UTF-16 lone surrogate",
            std::string("\xFF\xFE"
                        "a\0=\0\x00\xD8",
                8),
            {} },
        { "the reader stops at a NUL", std::string("xa=A\nxb=B\0\n=x\nxc=C\n", 19),
            { { "xa", "A" }, { "xb", "B" } } },
        { "empty file", "", {} },
    };

    // Asserts in a GUI program are message boxes; a catalogue must never cause
    // one (the test runner fails the test on any framework assertion).
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no file from the case before is in the way.
        ScratchFolder folder;
        const wxString path = folder.Write("regions.ini", c.bytes);
        // The comparison covers order, codes and names. For the undecodable cases the whole list
        // must be empty, even where a readable a= comes before the bad bytes.
        EXPECT_EQ(c.expected, AsEntries(ReadRegionCatalogue(path)));
        EXPECT_EQ(c.bytes, ReadBytes(path)); // never written back
    }
}

TEST(RegionCatalogue, MissingFileGivesNoRegions)
{
    ScratchFolder folder;
    EXPECT_TRUE(ReadRegionCatalogue(folder.Path() + "/regions.ini").empty());
    EXPECT_TRUE(ReadRegionCatalogue(folder.Path()).empty()); // a folder, not a file
    // Asking for a missing catalogue must not create it.
    EXPECT_FALSE(wxFileExists(folder.Path() + "/regions.ini"));
}

TEST(RegionCatalogue, ShippedCatalogueListsTheAgencysRegions)
{
    // Resolved by name: the test data folder need not exist.
    wxFileName shipped(CALYRA_TEST_DATA_DIR "/../../data/regions.ini");
    shipped.Normalize(wxPATH_NORM_DOTS);
    const auto regions = AsEntries(ReadRegionCatalogue(shipped.GetFullPath()));
    // Sorted by code, as the reader returns them. The lists must match in full, so a region added,
    // renamed or removed in data/regions.ini needs the same change here.
    const Entries expected = {
        { "and", "Andalucía" },
        { "arn", "Aragón" },
        { "ast", "Principado de Asturias" },
        { "bal", "Illes Balears" },
        { "can", "Cantabria" },
        { "cat", "Cataluña" },
        { "cle", "Castilla y León" },
        { "clm", "Castilla-La Mancha" },
        { "coo", "Canarias" },
        { "ext", "Extremadura" },
        { "gal", "Galicia" },
        { "mad", "Comunidad de Madrid" },
        { "mur", "Región de Murcia" },
        { "nav", "Comunidad Foral de Navarra" },
        { "pva", "País Vasco" },
        { "rio", "La Rioja" },
        { "val", "Comunitat Valenciana" },
    };
    EXPECT_EQ(expected, regions);
}

// A catalogue whose bytes fit no text encoding is not "missing or empty":
// the message says it cannot be read as text.
TEST(RegionCatalogue, ProblemTellsUnreadableTextFromMissingOrEmpty)
{
    ScratchFolder folder;
    // A file whose entries all stand inside a section counts as empty, since only root entries are
    // read. The two undecodable cases have one byte left after the UTF-16 mark, which is half a
    // unit, and the UTF-32 value 0xFFFFFFFF, far above 0x10FFFF.
    const struct {
        const char* what;
        const char* file; // nullptr: none
        std::string bytes;
        const char* says;
    } cases[] = {
        { "missing", nullptr, "", "is missing or empty" },
        { "empty", "empty.ini", "", "is missing or empty" },
        { "no entry", "sections.ini", "[address]\r\nmad=x\r\n", "is missing or empty" },
        { "UTF-16 mark before an odd byte", "odd.ini",
            "\xFF\xFE"
            "a",
            "cannot be read as text" },
        { "UTF-32 past Unicode", "utf32.ini", std::string("\x00\x00\xFE\xFF\xFF\xFF\xFF\xFF", 8),
            "cannot be read as text" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a file name the path is formed but nothing is written there.
        const wxString path = c.file ? folder.Write(c.file, c.bytes) : folder.File("none.ini");
        // The list is empty in each case, so it cannot tell the causes apart; only the message
        // does.
        EXPECT_TRUE(ReadRegionCatalogue(path).empty());
        // The files on disk have other names, so regions.ini in the message has to come from the
        // second argument.
        const wxString text = RegionCatalogueProblem(path, "regions.ini");
        EXPECT_TRUE(text.Contains("regions.ini")) << text;
        EXPECT_TRUE(text.Contains(c.says)) << text;
    }
}
