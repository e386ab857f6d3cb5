#pragma once

#include <wx/string.h>

#include "weather/UpdateFailure.h"

#include <atomic>
#include <vector>

struct ServerConfig;

// Collects the station names of a region's observation CSV, one decoded line
// at a time. Names are listed from the first field of each line after the
// header line, in CSV order, unchanged: no trimming, duplicates kept.
class StationNameCollector {
public:
    void AddLine(const wxString& line);
    const std::vector<wxString>& Names() const { return m_names; }
    bool HeaderSeen() const { return m_headerSeen; }

private:
    bool m_headerSeen = false;
    std::vector<wxString> m_names;
};

std::vector<wxString> ParseStationNames(const std::vector<wxString>& lines);

// Downloads the region's observation CSV (no Accept-Language) and lists its
// stations. status->reason says why the list is empty or may be incomplete
// (a body cut off lists what arrived); a body without the CSV's header line
// gives NotAgencyData. Runs on the calling thread; setting cancel stops it
// within about a second, with an empty list.
std::vector<wxString> FetchStationNames(const ServerConfig& server, const wxString& regionCode,
    DownloadStatus* status = nullptr, const std::atomic<bool>* cancel = nullptr);
