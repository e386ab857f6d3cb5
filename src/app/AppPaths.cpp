#include "app/AppPaths.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace AppPaths {

wxString ExecutableFolder()
{
    wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    return exe.GetPath(wxPATH_GET_VOLUME);
}

wxString CatalogFolder(const wxString& programFolder)
{
    wxFileName dir = wxFileName::DirName(programFolder);
    dir.AppendDir("Lang");
    return dir.GetPath(wxPATH_GET_VOLUME);
}

} // namespace AppPaths
