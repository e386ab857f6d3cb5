/*
 * Keeps the settings in memory and moves them to and from a wxConfigBase store. Load() reads the
 * store over the values the object already has, tidies some texts and rebuilds the lists of
 * outputs and extra stations; Save() writes them back and removes the keys and groups that no
 * longer apply. Station 1 lives in the fields of Settings itself, and the extra stations, numbered
 * from 2, in `stations`. ForStation() reduces the whole to a copy for a single station.
 */
#include "app/Settings.h"

#include <wx/confbase.h>

// The comparison of the `outputs` lists in Settings relies on this, so a difference in one of
// these fields makes the whole settings differ.
bool OutputSettings::operator==(const OutputSettings& other) const
{
    return templateName == other.templateName && file == other.file && encoding == other.encoding
        && lineEnd == other.lineEnd && language == other.language && send == other.send
        && command == other.command && maxLength == other.maxLength && repeat == other.repeat
        && user == other.user && password == other.password;
}

// The number counts too: the same place under another number is a different station.
bool ExtraStation::operator==(const ExtraStation& other) const
{
    return number == other.number && region == other.region && station == other.station
        && stationId == other.stationId && source == other.source
        && municipality == other.municipality && warningZone == other.warningZone
        && exportEnable == other.exportEnable && exportFile == other.exportFile;
}

// The two lists compare element by element, so the same outputs in another order are also a
// difference.
bool Settings::operator==(const Settings& other) const
{
    return autoUpdate == other.autoUpdate && frequency == other.frequency
        && exportEnable == other.exportEnable && exportFile == other.exportFile
        && region == other.region && station == other.station && language == other.language
        && units == other.units && keepLastGood == other.keepLastGood
        && extendedExport == other.extendedExport && maxAge == other.maxAge
        && exportEncoding == other.exportEncoding && closeToTray == other.closeToTray
        && source == other.source && stationId == other.stationId
        && municipality == other.municipality && warningZone == other.warningZone
        && openDataKey == other.openDataKey && openDataUrl == other.openDataUrl
        && outputs == other.outputs && stations == other.stations;
}

// For station 3 this is weather3.ini, a name without a folder.
wxString ExtraStation::DefaultExportFile(int number)
{
    return wxString::Format("weather%d.ini", number);
}

std::vector<int> Settings::StationNumbers() const
{
    // Station 1 has no entry that Load() would put in `stations`, so it is added here. With extras
    // 2 and 5 the result is 1, 2, 5.
    std::vector<int> numbers { 1 };
    for (const ExtraStation& extra : stations)
        numbers.push_back(extra.number);
    return numbers;
}

// Starts from a full copy, so that what is not specific to a place (language, units, update and
// open data settings) is the same for each station, then replaces the place and its export.
// Station 1 needs no replacement, as the copied fields are already its own.
Settings Settings::ForStation(int number) const
{
    Settings one = *this;
    // The result describes one station, so it carries neither outputs nor further stations.
    one.outputs.clear();
    one.stations.clear();
    if (number == 1)
        return one;
    for (const ExtraStation& extra : stations) {
        if (extra.number != number)
            continue;
        one.region = extra.region;
        one.station = extra.station;
        one.stationId = extra.stationId;
        one.source = extra.source;
        one.municipality = extra.municipality;
        one.warningZone = extra.warningZone;
        one.exportEnable = extra.exportEnable;
        // The default name is filled in only in this copy; the entry in `stations` stays empty,
        // and so does the store after Save().
        one.exportFile
            = extra.exportFile.empty() ? ExtraStation::DefaultExportFile(number) : extra.exportFile;
        return one;
    }
    // No such station: nothing to ask, nothing to write.
    one.region.clear();
    one.station.clear();
    one.stationId.clear();
    one.source.clear();
    one.municipality.clear();
    one.warningZone.clear();
    // exportFile still holds station 1's file at this point, so the export has to be off to leave
    // that file alone.
    one.exportEnable = false;
    return one;
}

// Gives the bare group name, such as station2; callers put the slash in front.
wxString SettingsKeys::StationGroup(int number)
{
    return wxString::Format("station%d", number);
}

wxString SettingsKeys::OutputGroup(int number)
{
    return wxString::Format("output%d", number);
}

namespace {

// Builds an absolute path such as /output2/ followed by the key, so the result does not depend on
// the config object's current path.
wxString OutputKey(int number, const char* key)
{
    return "/" + SettingsKeys::OutputGroup(number) + "/" + key;
}

// An RDS encoder takes its own character set: tcp:// and udp:// targets
// default to it.
bool SendsToEncoder(const wxString& send)
{
    const wxString lower = send.Lower();
    return lower.StartsWith("tcp://") || lower.StartsWith("udp://");
}

// The counterpart of OutputKey for the station groups, also absolute.
wxString StationKey(int number, const char* key)
{
    return "/" + SettingsKeys::StationGroup(number) + "/" + key;
}

} // namespace

// A key missing from the store leaves its field as it was, so for most fields the default is what
// the object held before the call. The maximum age and an output's encoding have defaults of their
// own below, and the two lists are emptied and built again.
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
    config->Read(ExportEncoding, &exportEncoding);
    // Blanks around the name and its case do not matter: " UTF-8 " becomes "utf-8".
    exportEncoding = exportEncoding.Strip(wxString::both).Lower();
    // Without the key the field takes the store's default, even if it held another value before.
    if (!config->Read(MaxAge, &maxAge))
        maxAge = kStoreDefaultMaxAge;
    config->Read(CloseToTray, &closeToTray);
    config->Read(Source, &source);
    config->Read(StationId, &stationId);
    config->Read(Municipality, &municipality);
    config->Read(WarningZone, &warningZone);
    config->Read(OpenDataKey, &openDataKey);
    config->Read(OpenDataUrl, &openDataUrl);
    // The source is folded to lower case and the warning zone to upper case, so spellings that
    // differ only in case compare equal. The station code and the municipality just lose their
    // outer blanks.
    source = source.Strip(wxString::both).Lower();
    stationId = stationId.Strip(wxString::both);
    municipality = municipality.Strip(wxString::both);
    warningZone = warningZone.Strip(wxString::both).Upper();
    openDataKey = openDataKey.Strip(wxString::both);
    // Present groups only, in their numbers' order: a gap is no output.
    outputs.clear();
    // The list does not remember group numbers. A lone [output2] becomes element 0, and the next
    // Save() writes it as [output1] and deletes [output2].
    for (int number = 1; number <= kMaxOutputs; ++number) {
        if (!config->HasGroup("/" + OutputGroup(number)))
            continue;
        // A new object for each group, so a missing key takes the default and not the previous
        // output's value.
        OutputSettings output;
        config->Read(OutputKey(number, OutputTemplate), &output.templateName);
        config->Read(OutputKey(number, OutputFile), &output.file); // like export/file
        config->Read(OutputKey(number, OutputSend), &output.send);
        output.send = output.send.Strip(wxString::both);
        // An encoding present in the store wins, even for an encoder; "rds" is set only when the
        // key is missing. The target has to be read and stripped before this, since the test looks
        // at how it begins.
        if (!config->Read(OutputKey(number, OutputEncoding), &output.encoding)
            && SendsToEncoder(output.send))
            output.encoding = "rds";
        config->Read(OutputKey(number, OutputLineEnd), &output.lineEnd);
        config->Read(OutputKey(number, OutputLanguage), &output.language);
        config->Read(OutputKey(number, OutputCommand), &output.command);
        config->Read(OutputKey(number, OutputMaxLength), &output.maxLength);
        config->Read(OutputKey(number, OutputRepeat), &output.repeat);
        config->Read(OutputKey(number, OutputUser), &output.user);
        config->Read(OutputKey(number, OutputPassword), &output.password);
        outputs.push_back(output);
    }
    // Groups (registry subkeys on Windows) [station2] to [station9]; a gap
    // keeps the numbers, which templates use.
    stations.clear();
    for (int number = 2; number <= kMaxStations; ++number) {
        if (!config->HasGroup("/" + StationGroup(number)))
            continue;
        ExtraStation extra;
        // The number comes from the group's name, not from a key, and ties the entry to the same
        // group when it is saved.
        extra.number = number;
        config->Read(StationKey(number, StationRegion), &extra.region);
        config->Read(StationKey(number, StationName), &extra.station);
        config->Read(StationKey(number, StationCode), &extra.stationId);
        config->Read(StationKey(number, StationSource), &extra.source);
        config->Read(StationKey(number, StationMunicipality), &extra.municipality);
        config->Read(StationKey(number, StationWarningZone), &extra.warningZone);
        config->Read(StationKey(number, StationExportEnable), &extra.exportEnable);
        config->Read(StationKey(number, StationExportFile), &extra.exportFile);
        // The same clean-up as for station 1, so both kinds of station hold their values in one
        // form.
        extra.source = extra.source.Strip(wxString::both).Lower();
        extra.stationId = extra.stationId.Strip(wxString::both);
        extra.municipality = extra.municipality.Strip(wxString::both);
        extra.warningZone = extra.warningZone.Strip(wxString::both).Upper();
        // An empty export file is kept as it is; ForStation() supplies the name.
        stations.push_back(extra);
    }
}

// Changes the config object but does not flush it. A MendedFileConfig, which writes its file only
// in Flush(), needs that call afterwards.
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
    config->Write(ExportEncoding, exportEncoding);
    config->Write(CloseToTray, closeToTray);
    config->Write(Source, source);
    // Written only when set, so a store without a forecast keeps its keys.
    if (!municipality.empty())
        config->Write(Municipality, municipality);
    else if (config->HasEntry(Municipality))
        config->DeleteEntry(Municipality, false);
    // As above, an emptied value must also remove the old key, or the next Load() would bring it
    // back. The false argument keeps the group even when its last entry goes.
    if (!warningZone.empty())
        config->Write(WarningZone, warningZone);
    else if (config->HasEntry(WarningZone))
        config->DeleteEntry(WarningZone, false);
    config->Write(StationId, stationId);
    config->Write(OpenDataKey, openDataKey);
    config->Write(OpenDataUrl, openDataUrl);
    for (int number = 1; number <= kMaxOutputs; ++number) {
        // Output n comes from element n - 1, and groups past the end of the list are deleted. With
        // two outputs, [output1] and [output2] are written and a [output3] left from before is
        // removed.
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
        // Language 0 is stored as a missing key, which Load() leaves at the default of a new
        // output.
        if (output.language != 0)
            config->Write(OutputKey(number, OutputLanguage), output.language);
        else if (config->HasEntry(OutputKey(number, OutputLanguage)))
            config->DeleteEntry(OutputKey(number, OutputLanguage), false);
        // The sending keys only where something is sent, so a file-only
        // output keeps the group it had.
        const auto writeOrDrop = [&](const char* key, bool keep, const auto& value) {
            // Asks for the entry before deleting, so a key that was never there is left alone.
            if (keep)
                config->Write(OutputKey(number, key), value);
            else if (config->HasEntry(OutputKey(number, key)))
                config->DeleteEntry(OutputKey(number, key), false);
        };
        // An empty target drops all six sending keys, including values that are still set in
        // memory.
        const bool sends = !output.send.empty();
        writeOrDrop(OutputSend, sends, output.send);
        writeOrDrop(OutputCommand, sends, output.command);
        // Zero is a value worth storing here and only a negative length is dropped, whereas a
        // repeat of 0 is dropped too.
        writeOrDrop(OutputMaxLength, sends && output.maxLength >= 0, output.maxLength);
        writeOrDrop(OutputRepeat, sends && output.repeat > 0, output.repeat);
        // The user name "source" is not written, so the store holds this key only for a different
        // name.
        writeOrDrop(OutputUser, sends && output.user != "source", output.user);
        writeOrDrop(OutputPassword, sends && !output.password.empty(), output.password);
    }
    // Unlike outputs, stations keep their numbers: with only 3 and 5 in the list, [station3] and
    // [station5] are written and the other station groups are deleted.
    for (int number = 2; number <= kMaxStations; ++number) {
        const ExtraStation* extra = nullptr;
        // The search runs to the end, so if a number occurs twice the last entry is the one saved.
        for (const ExtraStation& candidate : stations) {
            if (candidate.number == number)
                extra = &candidate;
        }
        if (!extra) {
            if (config->HasGroup("/" + StationGroup(number)))
                config->DeleteGroup("/" + StationGroup(number));
            continue;
        }
        config->Write(StationKey(number, StationRegion), extra->region);
        config->Write(StationKey(number, StationName), extra->station);
        config->Write(StationKey(number, StationCode), extra->stationId);
        config->Write(StationKey(number, StationSource), extra->source);
        // The forecast keys follow the same rule as those of station 1: written when set,
        // otherwise removed.
        if (!extra->municipality.empty())
            config->Write(StationKey(number, StationMunicipality), extra->municipality);
        else if (config->HasEntry(StationKey(number, StationMunicipality)))
            config->DeleteEntry(StationKey(number, StationMunicipality), false);
        if (!extra->warningZone.empty())
            config->Write(StationKey(number, StationWarningZone), extra->warningZone);
        else if (config->HasEntry(StationKey(number, StationWarningZone)))
            config->DeleteEntry(StationKey(number, StationWarningZone), false);
        config->Write(StationKey(number, StationExportEnable), extra->exportEnable);
        // An empty file stays empty: the default follows the number.
        if (!extra->exportFile.empty())
            config->Write(StationKey(number, StationExportFile), extra->exportFile);
        else if (config->HasEntry(StationKey(number, StationExportFile)))
            config->DeleteEntry(StationKey(number, StationExportFile), false);
    }
}
