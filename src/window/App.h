#pragma once

#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "app/SettingsStore.h"

#include <wx/app.h>
#include <wx/intl.h>

#include <memory>

class ComeForwardTimer;

class App : public wxApp {
public:
    // Reads the command line before the display is opened, so --help,
    // --version and mistakes work on a console without one.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    ~App() override;

    // Canonical name of the interface locale ("es_ES"); empty when none was
    // set. Fixed once OnInit has run, so worker threads may read it.
    wxString GetLocaleName() const { return m_locale.GetName(); }

    // What became of a damaged settings file at start-up; the window shows
    // SettingsStore::FileCheckText() of it in its status line.
    const SettingsStore::FileCheck& GetSettingsFileCheck() const { return m_settingsFile; }

private:
    wxLocale m_locale;
    CommandLine::Options m_options;
    std::unique_ptr<SingleInstance> m_instance; // held while the program runs
    std::unique_ptr<ComeForwardTimer> m_comeForward;
    bool m_handedOver = false; // the running window came forward: nothing to do
    SettingsStore::FileCheck m_settingsFile;
};

wxDECLARE_APP(App);
