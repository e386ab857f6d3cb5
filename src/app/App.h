#pragma once

#include <wx/app.h>
#include <wx/intl.h>

class App : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    // Canonical name of the interface locale ("es_ES"); empty when none was
    // set. Fixed once OnInit has run, so worker threads may read it.
    wxString GetLocaleName() const { return m_locale.GetName(); }

private:
    wxLocale m_locale;
};

wxDECLARE_APP(App);
