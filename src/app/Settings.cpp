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
