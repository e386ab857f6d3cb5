#include "app/Autostart.h"

#include <wx/filename.h>

namespace Autostart {

wxArrayString StartArguments(const wxArrayString& commandLine)
{
    wxArrayString arguments;
    arguments.Add("--minimized");
    for (size_t i = 1; i < commandLine.size(); ++i) {
        wxString file;
        if (commandLine[i] == "--config" && i + 1 < commandLine.size())
            file = commandLine[++i];
        else if (!commandLine[i].StartsWith("--config=", &file))
            continue;
        wxFileName path(file);
        path.MakeAbsolute();
        arguments.Add("--config");
        arguments.Add(path.GetFullPath());
    }
    return arguments;
}

} // namespace Autostart
