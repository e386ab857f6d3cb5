#include "ui/ComeForwardTimer.h"

#include "app/SingleInstance.h"
#include "ui/MainFrame.h"

#include <wx/app.h>

ComeForwardTimer::ComeForwardTimer(const SingleInstance& instance)
    : m_instance(instance)
{
    Start(500);
}

void ComeForwardTimer::Notify()
{
    auto* frame = dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow());
    if (!frame || frame->IsBeingDeleted())
        return;
    if (m_instance.TakeQuitRequest())
        frame->QuitOnRequest();
    else if (m_instance.TakeRequest())
        frame->BringToFront();
}
