#pragma once

#include "weather/Warning.h"

#include <wx/string.h>

#include <ctime>
#include <optional>
#include <string>

// One CAP 1.2 message of the agency, reduced to what is aired: its status
// and the Spanish <info> block (the first one when there is none).
struct CapMessage {
    wxString status; // "Actual", "Test", "Exercise", ...
    wxString msgType; // "Alert", "Update"
    wxString severity; // "Minor", "Moderate", "Severe", "Extreme"
    wxString levelWord; // parameter "AEMET-Meteoalerta nivel": amarillo, naranja, rojo
    wxString event;
    wxString phenomenonCode; // "AT" of eventCode "AEMET-Meteoalerta fenomeno" "AT;..."
    wxString phenomenon; // "Temperaturas máximas"
    wxString headline;
    wxString description;
    wxString zone; // geocode "AEMET-Meteoalerta zona"
    wxString zoneName; // areaDesc
    std::time_t effective = 0;
    std::time_t onset = 0; // effective when the message has none
    std::time_t expires = 0;

    // The level its severity gives: None for Minor, Unknown for none known.
    WarningLevel Level() const;
    // A message whose expires is its effective withdraws the warning.
    bool Withdrawn() const { return expires == effective; }
};

struct CapRead {
    std::optional<CapMessage> message;
    // Why there is none, a stable word for the log: "too-large", "doctype",
    // "too-deep", "not-xml", "not-cap".
    wxString problem;
};

// Reads a CAP file. It is untrusted like the feed: refused when larger than
// kMaxCapBytes, hostile, cut, not a CAP 1.2 alert, or without the times
// (effective, expires) a warning is judged by.
CapRead ReadCapMessage(const std::string& bytes);
