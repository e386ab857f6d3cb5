#pragma once

#include "app/SettingsStore.h"

#include <wx/app.h>
#include <wx/intl.h>

class App : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    // Canonical name of the interface locale ("es_ES"); empty when none was
    // set. Fixed once OnInit has run, so worker threads may read it.
    wxString GetLocaleName() const { return m_locale.GetName(); }

    // What became of a damaged settings file at start-up; the window shows
    // SettingsStore::FileCheckText() of it in its status line.
    const SettingsStore::FileCheck& GetSettingsFileCheck() const { return m_settingsFile; }

private:
    wxLocale m_locale;
    SettingsStore::FileCheck m_settingsFile;
};

wxDECLARE_APP(App);
