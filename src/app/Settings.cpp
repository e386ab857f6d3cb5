#include "app/Settings.h"

#include <wx/confbase.h>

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
    config->Read(Source, &source);
    config->Read(StationId, &stationId);
    config->Read(OpenDataKey, &openDataKey);
    config->Read(OpenDataUrl, &openDataUrl);
    source = source.Strip(wxString::both).Lower();
    stationId = stationId.Strip(wxString::both);
    openDataKey = openDataKey.Strip(wxString::both);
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
    config->Write(Source, source);
    config->Write(StationId, stationId);
    config->Write(OpenDataKey, openDataKey);
    config->Write(OpenDataUrl, openDataUrl);
}
