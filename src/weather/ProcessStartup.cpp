#include "weather/ProcessStartup.h"

#include "weather/cycle/UpdateCycle.h"
#include "weather/state/UpdateLog.h"

#include "app/AppPaths.h"
#include "app/Localisation.h"
#include "app/LegacyLanguages.h"
#include "app/Settings.h"
#include "app/StoreLanguage.h"
#include "weather/http/HttpLibrary.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/log.h>

ProcessStartup::ProcessStartup()
    : ProcessStartup(Options())
{
}

ProcessStartup::ProcessStartup(const Options& options)
{
    wxLog::SetLogLevel(wxLOG_FatalError);
    // Debian's wxWidgets keeps its checks on in release builds.
    wxDISABLE_ASSERTS_IN_RELEASE_BUILD();
    HttpLibrary::Initialise(); // on the main thread, before any worker

    if (!options.settings)
        return;
    OpenSettings(options.configFile);
    if (m_settingsFile.state == SettingsStore::FileState::Refused)
        return; // the program stops: it takes no lock
    // A second copy on the same settings would write the same export file.
    if (options.lock)
        m_instance = std::make_unique<SingleInstance>(SettingsStore::Identity(options.configFile),
            SingleInstance::DefaultLockFolder(), options.role);
}

ProcessStartup::~ProcessStartup()
{
    m_instance.reset();
    HttpLibrary::Cleanup();
}

void ProcessStartup::OpenSettings(const wxString& configFile)
{
    // These two name the settings store, so they come before its first use.
    wxTheApp->SetAppName(SettingsStore::AppName);
    wxTheApp->SetVendorName(SettingsStore::VendorName);
    // The settings file is checked before the framework reads it.
    m_settingsFile = SettingsStore::PrepareFile(configFile);
    // A shared log tells the stores apart: lines of a named file say so.
    UpdateLog::NameSettingsFile(
        configFile.empty() ? wxString() : SettingsStore::Identity(configFile));
    if (m_settingsFile.state == SettingsStore::FileState::Refused)
        return; // a --config file that cannot be read: nothing runs on it

    // Started from the system's start-up entry or the Task Scheduler, the
    // working folder is the system's own: a relative export path must not
    // land there.
    AppPaths::LeaveSystemFolder();

    // The window and the runner speak the same language: the export's
    // decimal separator follows it.
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    long language = 0; // absent: the system's default language
    wxConfigBase::Get()->Read(SettingsKeys::Language, &language);
    if (language == LegacyLanguages::Default)
        SetUpSystemLanguage(SettingsStore::Identity(configFile));
    else
        Localisation::SetUpLocale(m_locale, static_cast<int>(language));
}

void ProcessStartup::SetUpSystemLanguage(const wxString& storeIdentity)
{
    const wxString folder = AppPaths::UserStateFolder();
    if (!StoreLanguage::IsNeutralLocale()) {
        // A real locale: its language is the one "the system's language"
        // means for this store from now on, also for runs without one.
        Localisation::SetUpLocale(m_locale, LegacyLanguages::Default);
        const wxLanguageInfo* system = wxLocale::GetLanguageInfo(wxLocale::GetSystemLanguage());
        if (system && !system->CanonicalName.empty())
            StoreLanguage::Remember(storeIdentity, system->CanonicalName, folder);
        return;
    }
    // cron gives no LANG: the language last resolved for this store, so
    // that the export's decimal separator and words stay the window's.
    const wxString kept = StoreLanguage::Recall(storeIdentity, folder);
    const wxLanguageInfo* info = kept.empty() ? nullptr : wxLocale::FindLanguageInfo(kept);
    wxString line = wxDateTime::Now().FormatISOCombined('T') + " language locale=C";
    if (info) {
        Localisation::SetUpLocaleFor(m_locale, info->Language);
        line += " using=" + kept + " from=\"" + StoreLanguage::FilePath(storeIdentity, folder)
            + "\"";
    } else {
        Localisation::SetUpLocale(m_locale, LegacyLanguages::Default);
        line += " using=default reason=none-kept";
    }
    UpdateLog().Append(line);
}

void SetUpUpdateCycle(UpdateCycle& cycle, wxConfigBase* config, const wxString& storeIdentity,
    std::shared_ptr<UpdateLog> log, bool renderPage)
{
    UpdateRequest common;
    common.settings.Load(config);
    common.server.Load(config);
    const wxLanguageInfo* system = wxLocale::GetLanguageInfo(wxLocale::GetSystemLanguage());
    if (system)
        common.acceptLanguage = system->CanonicalName;
    if (const wxLocale* locale = wxGetLocale())
        common.localeName = locale->GetName();
    common.renderPage = renderPage;
    cycle.SetCommon(common);
    cycle.LogTo(std::move(log));
    // A restart, or the next run from cron, keeps the last good values and
    // their age.
    if (!storeIdentity.empty())
        cycle.KeepSuccessesIn(storeIdentity);
}
