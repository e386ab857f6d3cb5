#include "weather/cycle/OutputFiles.h"

#include "app/FileBytes.h"
#include "app/LegacyLanguages.h"
#include "weather/export/ExportFileOps.h"
#include "weather/export/ExportFormat.h"
#include "weather/export/SafeFileReplace.h"
#include "weather/export/ShippedOutputTemplates.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>

OutputValues OutcomeOutputValues(const UpdateOutcome& outcome)
{
    OutputValues values = OutputValues::FromObservation(outcome.Exported());
    values.observationHour = ExportLineValue(outcome.observationHour);
    values.status = UpdateStateToken(outcome.state);
    values.reason = FailureReasonToken(outcome.reason, outcome.httpStatus);
    // Whole minutes, as the export file's observationAge= line gives them.
    if (outcome.observationAge)
        values.observationAge = wxString::Format("%ld", std::max(0L, *outcome.observationAge));
    values.source = outcome.source;
    values.forecast = outcome.forecast;
    values.warnings = outcome.warnings;
    return values;
}

std::set<int> OutputTemplateStations(const Settings& settings)
{
    const std::vector<int> numbers = settings.StationNumbers();
    return std::set<int>(numbers.begin(), numbers.end());
}

wxString DefaultOutputFile(int number, const wxString& templateName)
{
    ShippedOutputTemplate shipped;
    wxFileName name(
        FindShippedOutputTemplate(templateName, shipped) ? shipped.fileName : templateName);
    // A template file's own suffix says it is a template, not what it makes:
    // station.xml.tpl makes XML.
    for (const char* suffix : { "tpl", "tmpl", "template", "in" }) {
        if (name.GetExt().IsSameAs(suffix, false)) {
            name = wxFileName(name.GetName());
            break;
        }
    }
    wxString extension = name.GetExt().Lower();
    if (extension.empty())
        extension = "txt";
    return wxString::Format("weather%d.%s", number, extension);
}

LoadedOutputTemplate LoadOutputTemplate(
    const wxString& setting, const wxString& file, const std::set<int>& stations)
{
    LoadedOutputTemplate loaded;
    if (setting.empty()) {
        // TRANSLATORS: why an output file was not written: its settings name
        // no template
        loaded.problem = _("no template is set");
        return loaded;
    }
    ShippedOutputTemplate shipped;
    std::string bytes;
    wxString name = setting;
    if (FindShippedOutputTemplate(setting, shipped)) {
        bytes = shipped.text;
        name = shipped.fileName;
    } else if (wxFileName::FileExists(file) && wxFileName::GetSize(file) != wxInvalidSize
        && wxFileName::GetSize(file) > kMaxTemplateBytes) {
        // Not even read: it is refused whatever it holds.
        OutputTemplateError error;
        error.kind = OutputTemplateError::Kind::TooLarge;
        error.templateName = name;
        loaded.problem = OutputTemplateErrorText(error);
        return loaded;
    } else if (!ReadFileBytes(file, bytes)) {
        // TRANSLATORS: why an output file was not written; %s is the
        // template file's path
        loaded.problem = wxString::Format(_("the template file %s cannot be read"), file);
        return loaded;
    }
    OutputTemplateParse parse = ParseOutputTemplate(bytes, name, stations);
    if (!parse.parsed) {
        loaded.problem = OutputTemplateErrorText(parse.error);
        return loaded;
    }
    loaded.parsed = std::move(parse.parsed);
    return loaded;
}

SpokenLanguage OutputSpokenLanguage(int language, const wxString& localeName)
{
    if (language == LegacyLanguages::Default)
        return SpokenLanguageOfLocale(localeName);
    return SpokenLanguageOfLocale(LegacyLanguages::CanonicalName(language));
}

bool OutputOptionsOf(const OutputSettings& output, const wxString& localeName,
    OutputOptions& options, wxString& problem)
{
    if (!OutputEncodingFromName(output.encoding, options.encoding)) {
        problem = wxString::Format(
            // TRANSLATORS: why an output file was not written; %s is the
            // encoding as set. Keep the three names unchanged
            _("unknown encoding \"%s\" (utf-8, utf-8-bom or windows-1252)"), output.encoding);
        return false;
    }
    if (!OutputLineEndFromName(output.lineEnd, options.lineEnd)) {
        // TRANSLATORS: why an output file was not written; %s is the line
        // end as set. Keep "crlf" and "lf" unchanged
        problem = wxString::Format(_("unknown line end \"%s\" (crlf or lf)"), output.lineEnd);
        return false;
    }
    options.language = OutputSpokenLanguage(output.language, localeName);
    return true;
}

namespace {

OutputOutcome WriteOutput(ExportFileOps& ops, int number, const OutputSettings& output,
    const OutputStations& stations, const std::set<int>& numbers, const wxString& localeName,
    const SettingPathResolver& resolve)
{
    OutputOutcome result;
    result.number = number;
    result.templateName = output.templateName;
    if (!output.file.empty())
        result.file.path = resolve(output.file);
    result.file.result = ExportResult::Failed; // until written

    OutputOptions options;
    if (output.file.empty() && !output.send.empty()) {
        // Sent only: no file to write.
        result.file.result = ExportResult::Disabled;
        return result;
    }
    if (output.file.empty()) {
        // TRANSLATORS: why an output file was not written: its settings name
        // no file to write
        result.problem = _("no file is set");
        return result;
    }
    if (!OutputOptionsOf(output, localeName, options, result.problem))
        return result;
    const LoadedOutputTemplate loaded
        = LoadOutputTemplate(output.templateName, resolve(output.templateName), numbers);
    if (!loaded.parsed) {
        result.problem = loaded.problem;
        return result;
    }
    const EncodedOutput encoded = RenderOutput(*loaded.parsed, stations, options);
    if (encoded.tooLarge) {
        OutputTemplateError error;
        error.kind = OutputTemplateError::Kind::OutputTooLarge;
        error.templateName = output.templateName;
        result.problem = OutputTemplateErrorText(error); // the file keeps what it holds
        return result;
    }
    result.replacedCharacters = encoded.replacedCharacters;
    result.file = ReplaceFileSafely(ops, result.file.path, encoded.bytes);
    return result;
}

} // namespace

std::vector<OutputOutcome> WriteOutputs(const UpdateOutcome& outcome, const Settings& settings,
    const wxString& localeName, const SettingPathResolver& resolve,
    const std::set<int>& replacingBefore)
{
    return WriteOutputsWith(
        SystemExportFileOps(), outcome, settings, localeName, resolve, replacingBefore);
}

std::vector<OutputOutcome> WriteOutputs(const OutputStations& stations, const Settings& settings,
    const wxString& localeName, const SettingPathResolver& resolve,
    const std::set<int>& replacingBefore)
{
    return WriteOutputsWith(
        SystemExportFileOps(), stations, settings, localeName, resolve, replacingBefore);
}

std::vector<OutputOutcome> WriteOutputsWith(ExportFileOps& ops, const UpdateOutcome& outcome,
    const Settings& settings, const wxString& localeName, const SettingPathResolver& resolve,
    const std::set<int>& replacingBefore)
{
    return WriteOutputsWith(ops, OutputStations { { 1, OutcomeOutputValues(outcome) } }, settings,
        localeName, resolve, replacingBefore);
}

std::vector<OutputOutcome> WriteOutputsWith(ExportFileOps& ops, const OutputStations& stations,
    const Settings& settings, const wxString& localeName, const SettingPathResolver& resolve,
    const std::set<int>& replacingBefore)
{
    std::vector<OutputOutcome> results;
    // A template naming a station that is not configured is an error, as
    // an unknown name is.
    const std::set<int> numbers = OutputTemplateStations(settings);
    int number = 0;
    for (const OutputSettings& output : settings.outputs) {
        if (++number > Settings::kMaxOutputs)
            break;
        OutputOutcome result
            = WriteOutput(ops, number, output, stations, numbers, localeName, resolve);
        result.firstReplacement = result.replacedCharacters && replacingBefore.count(number) == 0;
        results.push_back(result);
    }
    return results;
}
