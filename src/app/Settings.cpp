#include "app/Settings.h"

#include <wx/confbase.h>

Settings::Settings(const Settings& other)
{
    *this = other;
}

Settings& Settings::operator=(const Settings& other)
{
    if (this == &other)
        return *this;
    autoUpdate = other.autoUpdate;
    frequency = other.frequency;
    exportEnable = other.exportEnable;
    exportFile = other.exportFile.Clone();
    region = other.region.Clone();
    station = other.station.Clone();
    language = other.language;
    units = other.units.Clone();
    keepLastGood = other.keepLastGood;
    extendedExport = other.extendedExport;
    maxAge = other.maxAge;
    source = other.source.Clone();
    stationId = other.stationId.Clone();
    openDataKey = other.openDataKey.Clone();
    openDataUrl = other.openDataUrl.Clone();
    return *this;
}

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
    // Read without expanding environment variables: a key is taken as written.
    const bool expanding = config->IsExpandingEnvVars();
    config->SetExpandEnvVars(false);
    config->Read(OpenDataKey, &openDataKey);
    config->SetExpandEnvVars(expanding);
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
