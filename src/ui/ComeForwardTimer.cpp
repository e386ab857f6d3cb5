/*
 * Each tick passes at most one request to the frame; quitting is asked about first, so it wins
 * over coming to the front.
 */
#include "ui/ComeForwardTimer.h"

#include "app/SingleInstance.h"

ComeForwardTimer::ComeForwardTimer(const SingleInstance& instance, MainFrame* frame)
    : m_instance(instance)
    , m_frame(frame)
{
    Start(500);
}

void ComeForwardTimer::Notify()
{
    MainFrame* frame = m_frame;
    if (!frame || frame->IsBeingDeleted())
        return;
    if (m_instance.TakeQuitRequest())
        frame->QuitOnRequest();
    else if (m_instance.TakeRequest())
        frame->BringToFront();
}
