/*
 * Finds the export files that a settings change leaves without a writer, then deletes them or
 * overwrites their values. RetiredExportFiles resolves and compares the paths of both settings and
 * changes nothing on disk; its list is what RetireExportFiles then works through, file by file, so
 * one failure does not stop the rest.
 */
#include "weather/cycle/RetiredExportFiles.h"

#include "weather/UpdateOutcome.h"
#include "weather/export/ExportWriter.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

namespace {

// The resolved files a settings record writes, each once.
std::vector<wxString> WrittenFiles(const Settings& settings, const SettingPathResolver& resolve)
{
    // Two stations may share a file. SameAs compares the files meant, not the spelling of their
    // paths, so one file written two ways is listed once.
    std::vector<wxString> files;
    for (const int number : settings.StationNumbers()) {
        const Settings station = settings.ForStation(number);
        if (!station.exportEnable || station.exportFile.empty())
            continue;
        const wxString file = resolve(station.exportFile);
        const bool listed = std::any_of(files.begin(), files.end(),
            [&file](const wxString& known) { return wxFileName(known).SameAs(file); });
        if (!listed)
            files.push_back(file);
    }
    return files;
}

} // namespace

std::vector<wxString> RetiredExportFiles(
    const Settings& before, const Settings& after, const SettingPathResolver& resolve)
{
    // Compared across all stations: a file that passes from station 1 to station 2 is still
    // written and is not retired.
    const std::vector<wxString> kept = WrittenFiles(after, resolve);
    std::vector<wxString> retired;
    for (const wxString& file : WrittenFiles(before, resolve)) {
        const bool stillWritten = std::any_of(kept.begin(), kept.end(),
            [&file](const wxString& known) { return wxFileName(known).SameAs(file); });
        // A file never written, or already gone, needs nothing.
        if (!stillWritten && wxFileName::FileExists(file))
            retired.push_back(file);
    }
    return retired;
}

std::vector<RetiredFileOutcome> RetireExportFiles(
    const std::vector<wxString>& files, RetireAction action, bool extendedExport)
{
    ExportStatusLines lines;
    lines.status = UpdateStateToken(UpdateState::Failed);
    lines.reason = FailureReasonToken(FailureReason::NoStation, 0);
    std::vector<RetiredFileOutcome> outcomes;
    for (const wxString& file : files) {
        RetiredFileOutcome outcome;
        outcome.path = file;
        if (action == RetireAction::Delete) {
            // The framework's own message box would come up on failure.
            wxLogNull quiet;
            // The existence test comes first, so a file that vanished since the list was made is a
            // success, not a failed removal.
            outcome.done = !wxFileName::Exists(file) || wxRemoveFile(file);
            if (!outcome.done)
                outcome.error = wxSysErrorMsgStr();
        } else if (!wxFileName::FileExists(file)) {
            outcome.done = true; // nothing left for a playout to read
        } else {
            // An empty Observation supplies the values; a null pointer leaves the status lines
            // out.
            const ExportOutcome written
                = WriteExportFile(Observation(), true, file, extendedExport ? &lines : nullptr);
            // Either way of writing replaced the old values, so both count as done.
            outcome.done = written.result == ExportResult::Written
                || written.result == ExportResult::WrittenInPlace;
            outcome.error = written.error;
        }
        outcomes.push_back(outcome);
    }
    return outcomes;
}
