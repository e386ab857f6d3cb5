#pragma once

#include <wx/string.h>

#include <vector>

class wxConfigBase;

// One extra file written after every update from a template: the group
// [outputN] of the store, N from 1 to 9. Values are kept as stored; the
// writer judges them and reports a wrong one.
struct OutputSettings {
    wxString templateName; // a template file, or a shipped one: text, json, xml, rds, spoken
    wxString file; // where to write; relative like the export file
    wxString encoding = "utf-8"; // utf-8, utf-8-bom, windows-1252
    wxString lineEnd = "crlf"; // crlf, lf
    int language = 0; // of the spoken text, numbered like general/lang; 0: the interface's
    // Where the text also goes, beside or instead of the file: tcp://host:port
    // or udp://host:port (an RDS encoder), icecast://host:port/mount or
    // icecasts:// (a stream's title). Empty: nowhere.
    wxString send {};
    wxString command = "TEXT="; // before the text, for tcp:// and udp://
    int maxLength = -1; // characters of the text sent; -1: 64 for tcp/udp, none for Icecast
    int repeat = 0; // minutes after which an unchanged text is sent again; 0: never
    wxString user = "source"; // Icecast
    wxString password {}; // Icecast; a secret: never logged nor shown

    bool operator==(const OutputSettings& other) const;
    bool operator!=(const OutputSettings& other) const { return !(*this == other); }
};

// A station after the first: the group [stationN] of the store, N from 2 to
// 9. The keys mean what the first station's city/* and export/* keys mean.
struct ExtraStation {
    int number = 2;
    wxString region;
    wxString station;
    wxString stationId;
    wxString source;
    wxString municipality; // INE code (5 digits) of its forecast; empty: none
    wxString warningZone; // the agency's warning zone (611402); empty: the whole province
    bool exportEnable = true;
    wxString exportFile; // empty: DefaultExportFile(number)

    // "weather2.ini" for station 2: never the first station's file.
    static wxString DefaultExportFile(int number);

    bool operator==(const ExtraStation& other) const;
    bool operator!=(const ExtraStation& other) const { return !(*this == other); }
};

// The options kept between runs. A plain value: the main frame owns one,
// every update worker gets its own copy (wxString keeps its text in a
// std::wstring, so a copy shares no buffer with its source).
struct Settings {
    bool autoUpdate = true;
    int frequency = 5; // minutes between automatic updates
    bool exportEnable = true;
    wxString exportFile = "weather.ini";
    wxString region;
    wxString station;
    // wxWidgets 3.1.3 numbering; 57 is English. 0, the system's language, is
    // also what start-up uses when none is stored.
    int language = 0;
    wxString units = "C";
    // Opt-in, off by default so that with default settings the export file
    // is the eleven lines its readers expect.
    int keepLastGood = 0; // minutes a failed update keeps the last good values; 0 = never
    bool extendedExport = false; // status lines after the eleven of the export file
    // The export files' bytes, as the outputs name them: "utf-8" (the
    // default, byte for byte as always), "utf-8-bom" or "windows-1252" for
    // a playout that reads ANSI.
    wxString exportEncoding = "utf-8";
    // Minutes: older data is a failed update ("stale") and is never kept;
    // 0 = no limit. Load gives a store without the key kStoreDefaultMaxAge,
    // so that hours-old values are not aired as current unless the user
    // turns the limit off with an explicit 0; a record made in code starts
    // without a limit.
    int maxAge = 0;
    // Closing the window hides it behind the tray icon and updates go on;
    // only Exit quits. Without a tray the window always quits on close.
    bool closeToTray = true;

    // Where the values come from. Empty: the region file, then the station's
    // own file when a station code is set, then OpenData when a key is set.
    // "region", "station" or "opendata": that source alone.
    wxString source;
    wxString stationId; // the agency's station code (3195, 9434P, C430E), the l= of its page
    wxString municipality; // INE code (5 digits) of station 1's forecast; empty: none
    // The agency's warning zone of station 1 (6 digits, a coastal one with a
    // trailing C); empty: the warnings of the municipality's whole province.
    wxString warningZone;
    wxString openDataKey; // a secret: never logged nor shown
    wxString openDataUrl = "https://opendata.aemet.es";
    std::vector<OutputSettings> outputs; // at most kMaxOutputs, in the groups' order

    // Stations 2 to 9, each present group in its number's order; station 1
    // is the fields above.
    std::vector<ExtraStation> stations;

    static constexpr int kStoreDefaultMaxAge = 180;
    static constexpr int kMaxOutputs = 9;
    static constexpr int kMaxStations = 9;

    // 1, then the numbers of the other stations.
    std::vector<int> StationNumbers() const;
    // The settings one station's update uses: these, with the station's
    // place, source and export file, and no outputs nor other stations
    // (outputs are written once for all). Station 1: these as they are.
    Settings ForStation(int number) const;

    // Reads the keys that exist; absent keys leave their field unchanged.
    void Load(wxConfigBase* config);
    // Writes all keys; does not flush. The outputs are written as
    // [output1].. in order, and groups of outputs no longer there are removed.
    void Save(wxConfigBase* config) const;

    // Every field, the outputs and the other stations included.
    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }
};

namespace SettingsKeys {
inline constexpr const char* ExportEnable = "export/enable";
inline constexpr const char* ExportFile = "export/file";
inline constexpr const char* Region = "city/region";
inline constexpr const char* Station = "city/station";
inline constexpr const char* AutoUpdate = "update/autoUpdate";
inline constexpr const char* Frequency = "update/frequency";
inline constexpr const char* Language = "general/lang";
inline constexpr const char* Units = "general/units";
inline constexpr const char* KeepLastGood = "export/keepLastGood";
inline constexpr const char* ExtendedExport = "export/extended";
inline constexpr const char* MaxAge = "export/maxAge";
inline constexpr const char* ExportEncoding = "export/encoding";
inline constexpr const char* CloseToTray = "general/closeToTray";
inline constexpr const char* Source = "city/source";
inline constexpr const char* StationId = "city/stationId";
inline constexpr const char* Municipality = "city/municipality";
inline constexpr const char* WarningZone = "city/warningZone";
inline constexpr const char* OpenDataKey = "opendata/apiKey";
inline constexpr const char* OpenDataUrl = "opendata/url";
// The group of output N (1 to 9) and its keys.
wxString OutputGroup(int number);
inline constexpr const char* OutputTemplate = "template";
inline constexpr const char* OutputFile = "file";
inline constexpr const char* OutputEncoding = "encoding";
inline constexpr const char* OutputLineEnd = "lineEnd";
inline constexpr const char* OutputLanguage = "language";
inline constexpr const char* OutputSend = "send";
inline constexpr const char* OutputCommand = "command";
inline constexpr const char* OutputMaxLength = "maxLength";
inline constexpr const char* OutputRepeat = "repeat";
inline constexpr const char* OutputUser = "user";
inline constexpr const char* OutputPassword = "password";
// The group of station N (2 to 9) and its keys.
wxString StationGroup(int number);
inline constexpr const char* StationRegion = "region";
inline constexpr const char* StationName = "station";
inline constexpr const char* StationCode = "stationId";
inline constexpr const char* StationMunicipality = "municipality";
inline constexpr const char* StationWarningZone = "warningZone";
inline constexpr const char* StationSource = "source";
inline constexpr const char* StationExportEnable = "exportEnable";
inline constexpr const char* StationExportFile = "exportFile";
} // namespace SettingsKeys
