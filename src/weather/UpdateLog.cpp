/*
 * Appends update results to a text log and moves the log aside, as one older copy, before a line
 * would push it past its limit. Record turns an outcome into lines and hands each to Append, which
 * opens and closes the file every time, so no handle is held between lines.
 */
#include "weather/UpdateLog.h"

#include "app/AppPaths.h"
#include "weather/UpdateOutcomeText.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

#ifdef __WINDOWS__
const char* const kLineEnd = "\r\n";
#else
const char* const kLineEnd = "\n";
#endif

} // namespace

UpdateLog::UpdateLog(const wxString& path, std::uint64_t limit)
    : m_path(path)
    , m_limit(limit)
{
}

wxString UpdateLog::DefaultPath()
{
    wxFileName file(AppPaths::UserStateFolder(), "calyraweather.log");
    return file.GetFullPath();
}

bool UpdateLog::RotateIfNeeded(std::uint64_t adding)
{
    if (!wxFileExists(m_path))
        return true;
    const wxULongLong size = wxFileName::GetSize(m_path);
    // An empty file is never rotated, so a single line longer than the limit is still written.
    // With a limit of 1000 and 900 bytes present, adding 100 stays and adding 101 rotates.
    if (size == wxInvalidSize || size == 0 || size.GetValue() + adding <= m_limit)
        return true;
    // One old file is kept; an older one goes.
    return wxRenameFile(m_path, m_path + ".1", true);
}

bool UpdateLog::Append(const wxString& line)
{
    wxLogNull quiet; // a log that cannot be written must not raise error boxes
    const wxFileName name(m_path);
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;

    const wxScopedCharBuffer utf8 = line.utf8_str();
    std::string bytes(utf8.data(), utf8.length());
    bytes += kLineEnd;
    // Must run before the file is opened, since it renames the file at that path.
    RotateIfNeeded(bytes.size()); // when it cannot rotate, it still appends

    wxFile file;
    if (!file.Open(m_path, wxFile::write_append))
        return false;
    const bool written = file.Write(bytes.data(), bytes.size()) == bytes.size();
    return file.Close() && written;
}

bool UpdateLog::Record(const UpdateOutcome& outcome)
{
    bool done = true;
    for (const wxString& note : outcome.notes)
        done = Append(NoteLogLine(outcome, note)) && done;
    done = Append(OutcomeLogLine(outcome)) && done;
    const wxString exportLine = ExportLogLine(outcome);
    if (!exportLine.empty())
        done = Append(exportLine) && done;
    return done;
}
