#pragma once

#include "app/CommandLine.h"
#include "weather/ProcessStartup.h"

#include <wx/app.h>

#include <memory>
#include <optional>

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

private:
    CommandLine::Options m_options;
    std::unique_ptr<ProcessStartup> m_startup; // held while the program runs: the lock, the locale
    std::unique_ptr<ComeForwardTimer> m_comeForward;
    // Set when the program ends at start: the running window came forward
    // (0), or another copy holds the settings.
    std::optional<int> m_endStatus;
};

wxDECLARE_APP(App);
