#pragma once

#include "app/SettingsStore.h"
#include "app/SingleInstance.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <memory>

class UpdateCycle;
class UpdateLog;
class wxConfigBase;

// What each program of the update needs before its first update, written
// once: the window, the headless runner and the test programs all create
// one, on the main thread, after the framework has started, and keep it
// until no worker runs any more. Display-free.
//
// Always: the framework's log silenced (failures are reported in the
// program's own words), its assertions off in release builds (an unattended
// program must never stop on a dialog), and the HTTP library, ended when the
// object goes. The report's template archive needs nothing set up: it is
// read as a zip file of its own.
class ProcessStartup {
public:
    struct Options {
        // The program's settings: the store named (the given file, or the
        // platform's place when empty), a damaged file set aside first, the
        // working folder moved off the system's, the catalogues beside the
        // executable and the locale of the stored language. Test programs
        // bring their own store and leave it off.
        bool settings = false;
        wxString configFile; // --config's file
        // The one-updater-per-store lock (with settings only).
        bool lock = false;
        SingleInstance::Role role = SingleInstance::Role::Window; // noted in the lock
    };

    ProcessStartup();
    explicit ProcessStartup(const Options& options);
    ~ProcessStartup();
    ProcessStartup(const ProcessStartup&) = delete;
    ProcessStartup& operator=(const ProcessStartup&) = delete;

    // What became of a damaged settings file. When its state is Refused
    // (a --config file that cannot be read), nothing else was set up: the
    // program must say FileCheckText and exit with the usage status.
    const SettingsStore::FileCheck& SettingsFileCheck() const { return m_settingsFile; }
    // Canonical name of the interface locale ("es_ES"); empty when none was
    // set. Fixed from start-up on, so worker threads may read it.
    wxString LocaleName() const { return m_locale.GetName(); }
    // The lock; nullptr when not asked for.
    SingleInstance* Instance() const { return m_instance.get(); }
    // True when another copy holds the lock of the same store.
    bool AnotherIsRunning() const { return m_instance && m_instance->AnotherIsRunning(); }

private:
    void OpenSettings(const wxString& configFile);
    // general/lang=0: the locale's language, kept for the store; with a C
    // locale (cron), the one kept, said in the log.
    void SetUpSystemLanguage(const wxString& storeIdentity);

    wxLocale m_locale;
    SettingsStore::FileCheck m_settingsFile;
    std::unique_ptr<SingleInstance> m_instance;
};

// The update cycle as both programs start it, written once: what every
// update shares, from the settings store `config` (the settings, the
// server, the system's language for the agency, the interface locale;
// `renderPage` off where nothing shows the report); every round logged to
// `log`; and with a storeIdentity (SettingsStore::Identity), each
// station's last success of any earlier run on that store, saved again on
// every success.
void SetUpUpdateCycle(UpdateCycle& cycle, wxConfigBase* config, const wxString& storeIdentity,
    std::shared_ptr<UpdateLog> log, bool renderPage = true);
