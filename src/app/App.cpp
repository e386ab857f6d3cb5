#include "app/App.h"

#include "app/AppPaths.h"
#include "app/Localisation.h"
#include "app/SettingsStore.h"
#include "ui/MainFrame.h"
#include "weather/HttpLibrary.h"

#include <wx/config.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>

wxIMPLEMENT_APP(App);

bool App::OnInit()
{
    // The program reports failures in its status line only; the framework's
    // own error and warning boxes stay silent.
    wxLog::SetLogLevel(wxLOG_FatalError);
    // Nor may a framework assertion stop an unattended program with a dialog
    // (Debian's wxWidgets keeps its checks on in release builds).
    wxDISABLE_ASSERTS_IN_RELEASE_BUILD();

    // These two name the settings store, so they come before its first use.
    SetAppName(SettingsStore::AppName);
    SetVendorName(SettingsStore::VendorName);
    m_settingsFile = SettingsStore::PrepareFile(); // before the store's first use

    wxInitAllImageHandlers();
    HttpLibrary::Initialise(); // on the main thread, before any worker
    wxFileSystem::AddHandler(new wxArchiveFSHandler);

    const wxString programFolder = AppPaths::ExecutableFolder();
    Localisation::AddCatalogFolder(programFolder);

    long language = 0; // absent: the system's default language
    wxConfigBase::Get()->Read(SettingsKeys::Language, &language);
    Localisation::SetUpLocale(m_locale, static_cast<int>(language));

    auto* frame = new MainFrame(nullptr, "CalyraWeather");
    // A damaged settings file was set aside: say so until new settings are saved.
    frame->SetNotice(SettingsStore::FileCheckText(m_settingsFile));
    frame->Show(true);
    return true;
}

int App::OnExit()
{
    HttpLibrary::Cleanup(); // the frame has already stopped its worker
    return wxApp::OnExit();
}
