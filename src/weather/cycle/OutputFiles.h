#pragma once

#include "app/Settings.h"
#include "weather/export/OutputOutcome.h"
#include "weather/UpdateOutcome.h"
#include "weather/export/OutputRenderer.h"
#include "weather/export/OutputTemplate.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

class ExportFileOps;

// The values an output shows for an update: those the export file now
// holds (the last good ones when they were kept), with the update's status.
// The one place that maps the outcome to placeholders.
OutputValues OutcomeOutputValues(const UpdateOutcome& outcome);

// The stations an output template may name: 1 and each [stationN] of the
// settings. Without settings: station 1 alone.
std::set<int> OutputTemplateStations(const Settings& settings = Settings());

struct LoadedOutputTemplate {
    std::optional<OutputTemplate> parsed;
    wxString problem; // when `parsed` is empty (translated)
};

// The template an output's setting names: a shipped one by its name, else
// the file at `file` (the setting, resolved). A missing or unreadable file,
// an empty setting and a template error are problems.
LoadedOutputTemplate LoadOutputTemplate(const wxString& setting, const wxString& file,
    const std::set<int>& stations = OutputTemplateStations());

// The file a new output writes unless the user names another:
// weather<number> with its template's extension (weather1.json for json,
// weather2.xml for a template file station.xml.tpl); .txt when the template
// has none.
wxString DefaultOutputFile(int number, const wxString& templateName);

// The spoken language of an output: its own (numbered like general/lang)
// or, for 0, the interface's locale.
SpokenLanguage OutputSpokenLanguage(int language, const wxString& localeName);

// The output's rendering options; false with `problem` set for an encoding
// or line end the writer does not know.
bool OutputOptionsOf(const OutputSettings& output, const wxString& localeName,
    OutputOptions& options, wxString& problem);

// Turns a path setting into the file it names, as the export file's path is.
using SettingPathResolver = std::function<wxString(const wxString&)>;

// Writes every output of the settings for the outcome, each on its own: one
// that fails does not stop the others. `replacingBefore` holds the numbers
// of the outputs whose previous write replaced characters.
std::vector<OutputOutcome> WriteOutputs(const UpdateOutcome& outcome, const Settings& settings,
    const wxString& localeName, const SettingPathResolver& resolve,
    const std::set<int>& replacingBefore = {});

// The same for several stations: each station's values by its number.
std::vector<OutputOutcome> WriteOutputs(const OutputStations& stations, const Settings& settings,
    const wxString& localeName, const SettingPathResolver& resolve,
    const std::set<int>& replacingBefore = {});

// The same with other file operations, for tests.
std::vector<OutputOutcome> WriteOutputsWith(ExportFileOps& ops, const UpdateOutcome& outcome,
    const Settings& settings, const wxString& localeName, const SettingPathResolver& resolve,
    const std::set<int>& replacingBefore = {});
std::vector<OutputOutcome> WriteOutputsWith(ExportFileOps& ops, const OutputStations& stations,
    const Settings& settings, const wxString& localeName, const SettingPathResolver& resolve,
    const std::set<int>& replacingBefore = {});
