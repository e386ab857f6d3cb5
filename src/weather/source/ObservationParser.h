#pragma once

#include "weather/Observation.h"

#include <wx/string.h>

// Reads the agency's observation CSV one decoded line at a time and fills the
// observation of one station. The station is matched against the first field
// exactly: same length, same characters, same case.
class ObservationParser {
public:
    ObservationParser(Observation& target, const wxString& station);

    // Handles one line without its line end. Returns false once the station's
    // row has been handled: the caller stops reading there.
    bool Feed(const wxString& line);

    // The column header line of the agency's CSV went by: the body is the
    // agency's file, not some other page.
    bool SawHeader() const { return m_sawHeader; }
    // A line of markup went by: the body is a web page, even if cut short.
    bool SawMarkup() const { return m_sawMarkup; }
    // The station's row was met and gave usable values: at least eleven
    // fields and a temperature that is a number.
    bool TookValues() const { return m_target.stationFound && !m_target.temperature.empty(); }

private:
    void TakeUpdateTime(const wxString& line);
    void TakeStationRow(const wxString& line, const wxString& name);

    Observation& m_target;
    wxString m_station;
    bool m_done = false;
    bool m_sawHeader = false;
    bool m_sawMarkup = false;
};

// The whole-degree temperature of the agency's temperature text (a full
// stop before the decimals): its leading number rounded half up, printed
// with "%d". Empty when the text does not begin with a number, so that no
// made-up value reaches the playout.
wxString WholeDegrees(const wxString& temperature);
