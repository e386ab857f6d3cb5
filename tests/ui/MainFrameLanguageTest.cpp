// The main frame in each shipped language, with the catalogues the build put
// beside the test program, set up as start-up does for a stored language.
#include "ui/MainFrame.h"

#include "app/AppPaths.h"
#include "app/Localisation.h"
#include "support/WxStringPrinter.h"
#include "ui/CommandIds.h"
#include "ui/MemoryConfig.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <set>

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/translation.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kWait = 20s;

// The texts as the language's own catalogue has them, looked up apart from
// the locale under test.
class Catalogue {
public:
    explicit Catalogue(const wxString& canonical)
    {
        m_translations.SetLanguage(canonical);
        m_loaded = m_translations.AddCatalog(Localisation::CatalogDomain, wxLANGUAGE_ENGLISH_US);
    }
    bool IsLoaded() const { return m_loaded; }
    wxString Translate(const wxString& english) const
    {
        const wxString* text
            = m_translations.GetTranslatedString(english, Localisation::CatalogDomain);
        return text ? *text : english;
    }

private:
    wxTranslations m_translations;
    bool m_loaded = false;
};

} // namespace

TEST(MainFrameLanguage, MenusReadInTheStoredLanguage)
{
    const struct {
        int stored; // as "general/lang" holds it
        const char* canonical;
    } languages[] = {
        { 179, "es_ES" },
        { 43, "ca_ES" },
        { 33, "eu_ES" },
        { 86, "gl_ES" },
    };
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    for (const auto& language : languages) {
        SCOPED_TRACE(language.canonical);
        const Catalogue catalogue(language.canonical);
        ASSERT_TRUE(catalogue.IsLoaded());

        // The store holds no station, so the first update connects nowhere.
        MemoryConfig config("[export]\nenable=0\n");
        // One locale at a time; it goes after the frame and puts the
        // previous state back.
        wxLocale locale;
        Localisation::SetUpLocale(locale, language.stored);
        UiTest::OwnedWindow<MainFrame> frame(new MainFrame(nullptr, "CalyraWeather"));
        ASSERT_TRUE(UiTest::PumpUntil([&frame] { return !frame->IsUpdating(); }, kWait));

        wxMenuBar* bar = frame->GetMenuBar();
        wxMenu* file = bar->GetMenu(0);
        const struct {
            wxString shown;
            wxString english;
        } translated[] = {
            { bar->GetMenuLabel(0), "&File" },
            { bar->GetMenuLabel(1), "&Help" },
            { file->FindItemByPosition(1)->GetItemLabel(), "&Update\tF5" },
            { file->FindItemByPosition(file->GetMenuItemCount() - 1)->GetHelp(),
                "Quit the application" },
            // No station is chosen in these settings.
            { frame->GetStatusBar()->GetStatusText(0), "No station chosen (File > Options)" },
        };
        for (const auto& text : translated) {
            EXPECT_EQ(catalogue.Translate(text.english), text.shown);
            EXPECT_NE(text.english, text.shown);
        }
        // Exit as the tray menu says it, with the shortcut every language shares.
        EXPECT_EQ(catalogue.Translate("&Exit") + "\tAlt+F4",
            file->FindItemByPosition(file->GetMenuItemCount() - 1)->GetItemLabel());
        EXPECT_NE("&Exit\tAlt+F4",
            file->FindItemByPosition(file->GetMenuItemCount() - 1)->GetItemLabel());
        // F1 opens the manual in every language; About has no shortcut.
        wxMenu* help = bar->GetMenu(1);
        const wxMenuItem* manual = help->FindItem(CommandId::Manual);
        ASSERT_NE(manual, nullptr);
        EXPECT_EQ(catalogue.Translate("&Manual") + "\tF1", manual->GetItemLabel());
        const wxMenuItem* about = help->FindItem(CommandId::About);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(catalogue.Translate("&About..."), about->GetItemLabel());
        EXPECT_NE("&About...", about->GetItemLabel());
        // Each entry of a menu has its own mnemonic.
        for (const wxMenu* menu : { file, help }) {
            std::set<wxUniChar> mnemonics;
            for (size_t i = 0; i < menu->GetMenuItemCount(); ++i) {
                const wxString label = menu->FindItemByPosition(i)->GetItemLabel();
                const size_t amp = label.find('&');
                if (amp != wxString::npos && amp + 1 < label.length()) {
                    EXPECT_TRUE(mnemonics.insert(wxTolower(label[amp + 1])).second) << label;
                }
            }
        }
    }
    // The locales are gone: the texts are English again.
    EXPECT_EQ("&File", wxGetTranslation("&File"));
}
