#pragma once

#include "ui/MainFrame.h"

#include <wx/timer.h>
#include <wx/weakref.h>

class SingleInstance;

// Brings the main window to the front when a second start on the same
// settings asks for it, or closes it when one asks that (--quit): checks for
// the requests twice a second. The timer may outlive the window.
class ComeForwardTimer : public wxTimer {
public:
    ComeForwardTimer(const SingleInstance& instance, MainFrame* frame);
    void Notify() override;

private:
    const SingleInstance& m_instance;
    wxWeakRef<MainFrame> m_frame;
};
