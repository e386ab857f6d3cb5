/*
 * Fills a Settings object with fixed values, and prints any Settings by saving it into a
 * configuration held in memory. The printed text therefore comes from the same Save that a real
 * store uses.
 */
#include "support/SampleSettings.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

Settings SampleSettingsOfEveryKey()
{
    // A field added to Settings needs a value here that differs from its default; otherwise a key
    // forgotten in saving or loading would go unnoticed.
    Settings s;
    s.autoUpdate = false;
    s.frequency = 42;
    s.exportEnable = false;
    s.exportFile = "/srv/playout/tiempo.ini";
    s.region = "and";
    s.station = wxString::FromUTF8("Almería, Aeropuerto");
    s.language = 179;
    s.units = "F";
    s.keepLastGood = 90;
    s.extendedExport = true;
    s.maxAge = 120;
    s.exportEncoding = "windows-1252";
    s.closeToTray = false;
    s.source = "station";
    s.stationId = "6325O";
    s.municipality = "04013";
    s.warningZone = "610401C";
    s.openDataKey = "sample-key";
    s.openDataUrl = "https://mirror.example/opendata";

    OutputSettings json;
    json.templateName = "json";
    json.file = "out/tiempo.json";
    json.encoding = "windows-1252";
    json.lineEnd = "lf";
    json.language = 43;
    OutputSettings spoken;
    spoken.templateName = "spoken";
    spoken.file = "/srv/playout/spoken.txt";
    spoken.encoding = "utf-8-bom";
    spoken.lineEnd = "lf";
    spoken.language = 33;
    s.outputs = { json, spoken };

    ExtraStation second;
    // The numbers 2 and 5 leave a gap, so code that numbered stations by position would turn 5
    // into 3 and be caught.
    second.number = 2;
    second.region = "mad";
    second.station = "Getafe";
    second.stationId = "3200";
    second.source = "region";
    second.municipality = "28065";
    second.warningZone = "722802";
    second.exportEnable = false;
    second.exportFile = "getafe.ini";
    ExtraStation fifth;
    fifth.number = 5;
    fifth.region = "gal";
    fifth.station = wxString::FromUTF8("A Coruña");
    fifth.stationId = "1387";
    fifth.source = "opendata";
    fifth.municipality = "15030";
    fifth.exportEnable = true;
    fifth.exportFile = "coruna.ini";
    s.stations = { second, fifth };
    return s;
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Settings.
void PrintTo(const Settings& settings, std::ostream* os)
{
    // An empty stream gives a configuration with no file behind it and no entries, so the text
    // holds only what Save wrote.
    wxStringInputStream empty(wxString {});
    wxFileConfig config(empty);
    settings.Save(&config);
    wxStringOutputStream out;
    config.Save(out);
    *os << "\n" << out.GetString().utf8_string();
}
