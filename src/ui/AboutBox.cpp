#include "ui/AboutBox.h"

#include "app/ProgramVersion.h"
#include "ui/BuildInfo.h"

#include <wx/intl.h>

wxAboutDialogInfo AboutBoxInfo()
{
    wxAboutDialogInfo info;
    info.SetName("CalyraWeather");
    info.SetVersion(ProgramVersion(), wxString()); // as --version says it
    info.SetCopyright(wxString::Format("(c) %s 2020", BuildInfo::Company()));
    info.SetWebSite(BuildInfo::WebSite(), wxString());
    // The message id holds a non-ASCII letter: look it up as UTF-8 whatever
    // the C locale's character set.
    info.SetDescription(wxGetTranslation(wxString::FromUTF8(
        wxTRANSLATE("Tool to get weather information from Agencia Estatal de Meteorología"))));
    return info;
}

void ShowAboutBox()
{
    wxAboutBox(AboutBoxInfo());
}
