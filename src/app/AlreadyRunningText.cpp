#include "app/AlreadyRunningText.h"

#include <wx/intl.h>

wxString AlreadyRunningText(const SingleInstance::Holder& holder)
{
    if (holder.pid <= 0)
        return _("CalyraWeather is already running with these settings.");
    if (holder.role == SingleInstance::Role::Runner) {
#ifdef __WINDOWS__
        // TRANSLATORS: %ld is a process id; calyraweather-cli --quit is a
        // command, untranslated
        return wxString::Format(
            _("The headless runner (calyraweather-cli, process %ld) holds these settings. "
              "Stop it with \"calyraweather-cli --quit\", or end its scheduled task."),
            holder.pid);
#else
        // TRANSLATORS: %ld is a process id, the same number both times; the
        // commands in quotes are untranslated
        return wxString::Format(
            _("The headless runner (calyraweather-cli, process %ld) holds these settings. "
              "Stop it with \"systemctl --user stop calyraweather\", or with "
              "\"kill %ld\" when it does not run as a service."),
            holder.pid, holder.pid);
#endif
    }
    // TRANSLATORS: %ld is a process id; calyraweather --quit is a command,
    // untranslated; name the File menu and its Exit entry as the translated
    // menus show them, without the "&" marks
    return wxString::Format(_("The CalyraWeather window (process %ld) holds these settings. "
                              "Close it with File > Exit, or with \"calyraweather --quit\"."),
        holder.pid);
}
