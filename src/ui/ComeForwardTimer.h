#pragma once

#include <wx/timer.h>

class SingleInstance;

// Brings the main window to the front when a second start on the same
// settings asks for it, or closes it when one asks that (--quit): checks for
// the requests twice a second. The main
// window is found as the application's top window, so the timer may outlive
// it.
class ComeForwardTimer : public wxTimer {
public:
    explicit ComeForwardTimer(const SingleInstance& instance);
    void Notify() override;

private:
    const SingleInstance& m_instance;
};
