#pragma once

#include "weather/Observation.h"
#include "weather/source/DayExtremes.h"

#include <wx/string.h>

#include <functional>

// Reads the agency's file of one station, one decoded line at a time: its
// name in quotes on the first line, the "Actualizado:" line, the column
// header ("Fecha y hora oficial", ...) and up to 24 hourly rows, newest
// first. The values come from the newest row that has all ten fields and a
// temperature that is a number; its date and hour become the observation
// hour ("DD/MM/YYYY HH:MM" official time, see AgencyTime for its absolute
// time). The rows of the newest row's date that have a temperature give the
// day's observed high and low.
class StationFileParser {
public:
    // A row whose hour `fromTheFuture` says is ahead of the clock is passed
    // over, for its values and the day's high and low alike.
    explicit StationFileParser(
        Observation& target, std::function<bool(const wxString& hour)> fromTheFuture = {});

    // Handles one line without its line end. Returns false once a row has
    // given the values and the newest row's date has ended: the caller stops
    // reading there.
    bool Feed(const wxString& line);

    // The column header went by: the body is the agency's station file, and
    // the station is found even if no row has values.
    bool SawHeader() const { return m_sawHeader; }
    // A line of markup went by before the header: a web page, even if cut.
    bool SawMarkup() const { return m_sawMarkup; }
    // A row gave the values.
    bool TookValues() const { return m_done; }

private:
    void TakeName(const wxString& line);
    void TakeRow(const wxString& line);
    void TakeDayReading(const wxString& hour, const wxString& decimals, bool noTemperature);

    Observation& m_target;
    std::function<bool(const wxString& hour)> m_fromTheFuture;
    wxString m_name;
    bool m_firstLine = true;
    bool m_done = false;
    bool m_sawHeader = false;
    bool m_sawMarkup = false;
    wxString m_newestDate; // "DD/MM/YYYY" of the first dated row
    bool m_pastNewestDay = false;
    DayExtremes m_extremes;
};
