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
}
