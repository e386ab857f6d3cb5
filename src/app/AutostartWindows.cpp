/*
 * Keeps the login start as one value per settings store under the current user's Run key. Both
 * Enable overloads end in WriteRunValue, which stores the command line and then drops Task
 * Manager's record of the same name. IsEnabled consults both places, while Disable removes the Run
 * value alone.
 */
#include "app/Autostart.h"

#ifdef __WINDOWS__

#include <wx/buffer.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msw/registry.h>
#include <wx/utils.h>

namespace {

const char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Where Task Manager records an entry that the user switched off.
const char ApprovedKey[]
    = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// No record, or an empty one, counts as switched on. Otherwise the lowest bit of the first byte
// decides: 6 & 1 is 0, 7 & 1 is 1.
bool SwitchedOffInTaskManager(const wxString& valueName)
{
    wxRegKey approved(wxRegKey::HKCU, ApprovedKey);
    if (!approved.Exists() || !approved.HasValue(valueName))
        return false;
    wxMemoryBuffer state;
    if (!approved.QueryValue(valueName, state) || state.GetDataLen() == 0)
        return false;
    // 02 (or 06) switched on, 03 (or 07) switched off.
    return (static_cast<const unsigned char*>(state.GetData())[0] & 1) != 0;
}

} // namespace

namespace Autostart {

bool IsEnabled(const wxString& configFile)
{
    const wxString valueName = RunValueName(configFile);
    wxRegKey run(wxRegKey::HKCU, RunKey);
    return run.Exists() && run.HasValue(valueName) && !SwitchedOffInTaskManager(valueName);
}

namespace {

bool WriteRunValue(const wxString& valueName, const wxString& executable, const wxString& extraArgs)
{
    wxRegKey run(wxRegKey::HKCU, RunKey);
    wxString command = "\"" + executable + "\"";
    if (!extraArgs.empty())
        command += " " + extraArgs;
    if (!run.Create() || !run.SetValue(valueName, command)) // Create: opens it when it exists
        return false;
    // A new entry starts switched on, whatever Task Manager said of the old one.
    wxRegKey approved(wxRegKey::HKCU, ApprovedKey);
    if (approved.Exists() && approved.HasValue(valueName))
        approved.DeleteValue(valueName);
    return true;
}

} // namespace

// The extra arguments are not searched for --config: this overload writes the value of the user's
// own store.
bool Enable(const wxString& executable, const wxString& extraArgs, const wxString&)
{
    return WriteRunValue(RunValueName(wxString()), executable, extraArgs);
}

bool Enable(const wxString& executable, const wxArrayString& arguments, const wxString&)
{
    wxString extraArgs;
    for (const wxString& argument : arguments)
        extraArgs += (extraArgs.empty() ? "" : " ") + QuotedArgument(argument);
    // The store is looked up in the unquoted arguments, so quoting cannot change the value's name.
    return WriteRunValue(RunValueName(ConfigFileOf(arguments)), executable, extraArgs);
}

wxString QuotedArgument(const wxString& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == wxString::npos)
        return argument;
    // Backslashes are literal except before a quote, where they are halved.
    wxString quoted = "\"";
    size_t backslashes = 0;
    for (const wxUniChar c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes 1 * 2 + 1 = 3: the reader halves the first two and
        // takes the third as escaping the quote.
        if (c == '"')
            quoted += wxString('\\', backslashes * 2 + 1);
        else
            quoted += wxString('\\', backslashes);
        quoted += c;
        backslashes = 0;
    }
    // Backslashes at the end stand before the closing quote, so they are doubled; a single one
    // would escape it.
    return quoted + wxString('\\', backslashes * 2) + "\"";
}

bool Disable(const wxString& configFile)
{
    const wxString valueName = RunValueName(configFile);
    wxRegKey run(wxRegKey::HKCU, RunKey);
    if (!run.Exists() || !run.HasValue(valueName))
        return true;
    return run.DeleteValue(valueName);
}

} // namespace Autostart

#endif
