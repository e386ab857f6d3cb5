/*
 * Checks which languages are offered for a program folder and how a language is named in its own
 * words. The first test builds small folder trees and expects a language only where both its
 * catalogue files are present, with English closing the list in every case. The second gives the
 * naming function a canonical code, a native name and an English description, and compares the
 * single name that comes out.
 */
#include "app/LanguageFolder.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One folder tree and the list it must produce. The entries of names and ids belong together by
// position, so both need the same length and order.
struct LanguageCase {
    const char* what;
    std::vector<const char*> files; // relative to the program folder
    std::vector<std::string> names;
    // The stored language numbers: Català at 43 comes before English at 57, yet Español at 179
    // also does, because English is put last whatever its number.
    std::vector<int> ids;
};

} // namespace

TEST(LanguageFolder, ListsLanguagesWithBothCataloguesThenEnglish)
{
    const LanguageCase cases[] = {
        { "no Lang folder", {}, { "English" }, { 57 } },
        { "empty Lang folder", { "Lang/readme.txt" }, { "English" }, { 57 } },
        { "both catalogues", { "Lang/ca_ES/messages.mo", "Lang/ca_ES/wxstd.mo" },
            { "Català", "English" }, { 43, 57 } },
        // Spanish and Spanish (Modern) share the catalogue: it is offered once.
        { "one entry for a catalogue", { "Lang/es_ES/messages.mo", "Lang/es_ES/wxstd.mo" },
            { "Español", "English" }, { 179, 57 } },
        { "in number order, not folder order",
            { "Lang/gl_ES/messages.mo", "Lang/gl_ES/wxstd.mo", "Lang/eu_ES/messages.mo",
                "Lang/eu_ES/wxstd.mo", "Lang/ca_ES/messages.mo", "Lang/ca_ES/wxstd.mo" },
            { "Euskara", "Català", "Galego", "English" }, { 33, 43, 86, 57 } },
        { "program catalogue only", { "Lang/ca_ES/messages.mo" }, { "English" }, { 57 } },
        { "framework catalogue only", { "Lang/ca_ES/wxstd.mo" }, { "English" }, { 57 } },
        { "bare language code", { "Lang/es/messages.mo", "Lang/es/wxstd.mo" }, { "English" },
            { 57 } },
        { "LC_MESSAGES subfolder",
            { "Lang/ca_ES/LC_MESSAGES/messages.mo", "Lang/ca_ES/LC_MESSAGES/wxstd.mo" },
            { "English" }, { 57 } },
        { "catalogue that is a folder", { "Lang/ca_ES/messages.mo/x", "Lang/ca_ES/wxstd.mo" },
            { "English" }, { 57 } },
        { "catalogues directly in Lang", { "Lang/messages.mo", "Lang/wxstd.mo" }, { "English" },
            { 57 } },
        { "English folder: English stays last, once",
            { "Lang/en_GB/messages.mo", "Lang/en_GB/wxstd.mo" }, { "English (U.K.)", "English" },
            { 58, 57 } },
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the catalogues of one from showing up in the next.
        ScratchFolder program;
        for (const char* file : c.files)
            program.Write(file, "catalogue");

        // GetLanguages fills both lists in one call, and each is compared as a whole, so a
        // missing, extra or misplaced entry fails the case.
        wxArrayString names;
        std::vector<int> ids;
        LanguageFolder(program.Path()).GetLanguages(names, ids);
        // Converted to UTF-8 so that the names can be compared with the table's plain literals.
        std::vector<std::string> shown;
        for (const wxString& name : names)
            shown.push_back(name.utf8_string());
        EXPECT_EQ(c.names, shown);
        EXPECT_EQ(c.ids, ids);
    }
}

TEST(OwnLanguageName, NamesTheLanguageInItselfWithoutCountryOrSortOrder)
{
    // The rows cover a region in brackets that is dropped, a small first letter that is raised
    // ("galego" gives "Galego"), and an empty native name. In the last case "German (Germany)"
    // yields "German". Some literals write an a as \x61 because a hex escape would otherwise
    // swallow that letter as another digit.
    const struct {
        const char* canonical;
        const char* native;
        const char* description;
        const char* name;
    } cases[] = {
        // The framework's own words for these: "Spanish (Spain, International
        // Sort)", "Basque (Basque)".
        { "es_ES", "espa\xC3\xB1ol (Espa\xC3\xB1\x61, alfabetizaci\xC3\xB3n internacional)",
            "Spanish (Spain, International Sort)", "Espa\xC3\xB1ol" },
        { "eu_ES", "euskara (Espainia)", "Basque (Basque)", "Euskara" },
        { "ca_ES@valencia", "", "Catalan (Valencian)", "Catal\xC3\xA0" },
        { "gl_ES", "galego", "Galician", "Galego" },
        { "en_US", "English (United States)", "English (U.S.)", "English" },
        { "fr_BE", "fran\xC3\xA7\x61is (Belgique)", "French (Belgian)", "Fran\xC3\xA7\x61is" },
        { "de_DE", "", "German (Germany)", "German" },
        { "", "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.canonical);
        // Only name and native are converted from UTF-8 here; the codes and descriptions in the
        // table are plain ASCII.
        EXPECT_EQ(wxString::FromUTF8(c.name),
            OwnLanguageName(c.canonical, wxString::FromUTF8(c.native), c.description));
    }
}
