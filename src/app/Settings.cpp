#include "app/Settings.h"

#include <wx/confbase.h>

bool OutputSettings::operator==(const OutputSettings& other) const
{
    return templateName == other.templateName && file == other.file
        && encoding == other.encoding && lineEnd == other.lineEnd && language == other.language;
}

wxString SettingsKeys::OutputGroup(int number)
{
    return wxString::Format("output%d", number);
}

namespace {

wxString OutputKey(int number, const char* key)
{
    return "/" + SettingsKeys::OutputGroup(number) + "/" + key;
}

} // namespace

void Settings::Load(wxConfigBase* config)
{
    using namespace SettingsKeys;
    config->Read(ExportEnable, &exportEnable);
    config->Read(ExportFile, &exportFile); // as written: the store expands no $VAR
    config->Read(Region, &region);
    config->Read(Station, &station);
    config->Read(AutoUpdate, &autoUpdate);
    config->Read(Frequency, &frequency);
    config->Read(Language, &language);
    config->Read(Units, &units);
    config->Read(KeepLastGood, &keepLastGood);
    config->Read(ExtendedExport, &extendedExport);
    config->Read(MaxAge, &maxAge);
    config->Read(CloseToTray, &closeToTray);
    config->Read(Source, &source);
    config->Read(StationId, &stationId);
    config->Read(OpenDataKey, &openDataKey);
    config->Read(OpenDataUrl, &openDataUrl);
    source = source.Strip(wxString::both).Lower();
    stationId = stationId.Strip(wxString::both);
    openDataKey = openDataKey.Strip(wxString::both);
    // Present groups only, in their numbers' order: a gap is no output.
    outputs.clear();
    for (int number = 1; number <= kMaxOutputs; ++number) {
        if (!config->HasGroup("/" + OutputGroup(number)))
            continue;
        OutputSettings output;
        config->Read(OutputKey(number, OutputTemplate), &output.templateName);
        config->Read(OutputKey(number, OutputFile), &output.file); // like export/file
        config->Read(OutputKey(number, OutputEncoding), &output.encoding);
        config->Read(OutputKey(number, OutputLineEnd), &output.lineEnd);
        config->Read(OutputKey(number, OutputLanguage), &output.language);
        outputs.push_back(output);
    }
}

void Settings::Save(wxConfigBase* config) const
{
    using namespace SettingsKeys;
    config->Write(ExportEnable, exportEnable);
    config->Write(ExportFile, exportFile);
    config->Write(Region, region);
    config->Write(Station, station);
    config->Write(AutoUpdate, autoUpdate);
    config->Write(Frequency, frequency);
    config->Write(Language, language);
    config->Write(Units, units);
    config->Write(KeepLastGood, keepLastGood);
    config->Write(ExtendedExport, extendedExport);
    config->Write(MaxAge, maxAge);
    config->Write(CloseToTray, closeToTray);
    config->Write(Source, source);
    config->Write(StationId, stationId);
    config->Write(OpenDataKey, openDataKey);
    config->Write(OpenDataUrl, openDataUrl);
    for (int number = 1; number <= kMaxOutputs; ++number) {
        const size_t index = static_cast<size_t>(number - 1);
        if (index >= outputs.size()) {
            if (config->HasGroup("/" + OutputGroup(number)))
                config->DeleteGroup("/" + OutputGroup(number));
            continue;
        }
        const OutputSettings& output = outputs[index];
        config->Write(OutputKey(number, OutputTemplate), output.templateName);
        config->Write(OutputKey(number, OutputFile), output.file);
        config->Write(OutputKey(number, OutputEncoding), output.encoding);
        config->Write(OutputKey(number, OutputLineEnd), output.lineEnd);
        if (output.language != 0)
            config->Write(OutputKey(number, OutputLanguage), output.language);
        else if (config->HasEntry(OutputKey(number, OutputLanguage)))
            config->DeleteEntry(OutputKey(number, OutputLanguage), false);
    }
}
