#include "app/AppPaths.h"
#include "app/Localisation.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/translation.h>

namespace {

// Runs a test body from a scratch working directory, so that catalogues can
// only be found through the executable's own folder.
class ElsewhereCwd {
public:
    ElsewhereCwd()
        : m_old(wxGetCwd())
    {
        m_dir = wxFileName::CreateTempFileName("calyra-cwd");
        wxRemoveFile(m_dir);
        wxMkdir(m_dir);
        wxSetWorkingDirectory(m_dir);
    }
    ~ElsewhereCwd()
    {
        wxSetWorkingDirectory(m_old);
        wxRmdir(m_dir);
    }

private:
    wxString m_old;
    wxString m_dir;
};

} // namespace

TEST(Localisation, CatalogFolderIsBesideTheExecutable)
{
#ifdef _WIN32
    EXPECT_EQ(
        "C:\\Program Files\\Calyra\\Lang", AppPaths::CatalogFolder("C:\\Program Files\\Calyra"));
#else
    EXPECT_EQ("/opt/calyra/Lang", AppPaths::CatalogFolder("/opt/calyra"));
#endif
}

TEST(Localisation, SpanishCataloguesFoundFromAnotherWorkingDirectory)
{
    ElsewhereCwd elsewhere;
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    {
        wxLocale locale;
        Localisation::SetUpLocale(locale, 179);
        EXPECT_EQ("es_ES", locale.GetName());
        EXPECT_EQ(wxString::FromUTF8("Descargando datos meteorológicos..."),
            wxGetTranslation("Downloading weather data..."));
        // The framework's own catalogue came along too.
        EXPECT_EQ("Cancelar", wxGetTranslation("Cancel"));
    }
}

// Each shipped language must bring both catalogues: the program's texts and
// the framework's buttons (Basque and Galician use our own framework file).
// The file picker's button is the program's word, searched before the
// framework's: Windows users look for "Examinar", not "Navegar".
TEST(Localisation, EveryShippedLanguageTranslatesProgramAndFrameworkTexts)
{
    struct Case {
        int storedLanguage;
        const char* name;
        const char* updateCommand; // program catalogue
        const char* cancelButton; // framework catalogue
        const char* browseButton; // program catalogue, over the framework's
    };
    const Case cases[] = {
        { 179, "es_ES", "&Actualizar\tF5", "Cancelar", "Examinar" },
        { 43, "ca_ES", "&Actualitza\tF5", "Cancel·la", "Examina" },
        { 33, "eu_ES", "Egu&neratu\tF5", "Utzi", "Arakatu" },
        { 86, "gl_ES", "&Actualizar\tF5", "Cancelar", "Examinar" },
    };
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxLocale locale;
        Localisation::SetUpLocale(locale, c.storedLanguage);
        EXPECT_EQ(c.name, locale.GetName());
        EXPECT_EQ(wxString::FromUTF8(c.updateCommand), wxGetTranslation("&Update\tF5"));
        EXPECT_EQ(wxString::FromUTF8(c.cancelButton), wxGetTranslation("Cancel"));
        EXPECT_EQ(wxString::FromUTF8(c.browseButton), wxGetTranslation("Browse"));
    }
}

TEST(Localisation, EnglishShowsTheMessageIds)
{
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    wxLocale locale;
    Localisation::SetUpLocale(locale, 57);
    EXPECT_EQ("en_GB", locale.GetName());
    EXPECT_EQ("Downloading weather data...", wxGetTranslation("Downloading weather data..."));
}

TEST(Localisation, UnknownNumberLeavesTheLocaleUninitialised)
{
    wxLocale locale;
    Localisation::SetUpLocale(locale, 999);
    EXPECT_FALSE(locale.IsOk());
    EXPECT_EQ("", locale.GetName());
    EXPECT_NE(nullptr, wxTranslations::Get());
}
