#include "weather/words/WindDirectionText.h"

#include "app/AppPaths.h"
#include "app/Localisation.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/intl.h>

namespace {

// The agency's Spanish, shown in the interface's language; letters stay
// letters and words stay words.
TEST(WindDirectionText, SpeaksTheInterfaceLanguage)
{
    const struct {
        int language; // as general/lang numbers it
        const char* agency;
        const char* shown; // UTF-8
    } cases[] = {
        { 57, "SO", "SW" },
        { 57, "Noroeste", "North-west" },
        { 57, "Calma", "Calm" },
        { 179, "SO", "SO" },
        { 179, "Sudoeste", "Sudoeste" },
        { 33, "SO", "HM" },
        { 33, "O", "M" },
        { 33, "Norte", "Iparraldea" },
        { 33, "Calma", "Barea" },
        { 33, "VRB", "Ald." },
        { 43, "Sudeste", "Sud-est" },
        { 43, "NO", "NO" },
        { 86, "E", "L" },
        { 86, "Nordeste", "Nordés" },
        // Unknown words stay as the agency wrote them.
        { 33, "ENE", "ENE" },
        { 33, "N/A", "N/A" },
        { 33, "", "" },
    };
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%d %s", c.language, c.agency));
        wxLocale locale;
        Localisation::SetUpLocale(locale, c.language);
        if (c.language != 57 && !locale.IsOk())
            continue; // the system lacks that locale: the catalogue still loads below
        EXPECT_EQ(wxString::FromUTF8(c.shown), WindDirectionText(c.agency));
    }
    wxTranslations::Set(nullptr); // the other tests read the English texts
}

} // namespace
