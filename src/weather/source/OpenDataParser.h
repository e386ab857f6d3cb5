#pragma once

#include "weather/Observation.h"

#include <wx/string.h>

#include <ctime>
#include <string>
#include <vector>

// The agency's OpenData API answers in two steps: an envelope that gives the
// address of the data, then the data, a JSON array of hourly records of one
// station. Both bodies are ISO-8859-15 unless they are valid UTF-8.

enum class EnvelopeOutcome {
    Ok, // estado 200 and an address to fetch
    EmptyBody,
    InvalidJson,
    NotAnEnvelope, // valid JSON, but not an object
    AgencyStatus, // the agency's own status is not 200 (404: no data, 401: bad key, ...)
    MissingData, // estado 200 without an address
};

struct OpenDataEnvelope {
    EnvelopeOutcome outcome = EnvelopeOutcome::EmptyBody;
    int status = 0; // "estado"; 0 when absent or not a number
    std::string dataUrl; // "datos", as UTF-8
    wxString description; // "descripcion"; empty when absent
};

OpenDataEnvelope ParseOpenDataEnvelope(const std::string& body);

enum class DataOutcome {
    Ok, // a record was taken
    EmptyBody,
    InvalidJson,
    NotARecordList, // valid JSON, but not an array
    NoRecords, // no record with a time: an empty array, say
};

struct OpenDataReading {
    DataOutcome outcome = DataOutcome::EmptyBody;
    Observation observation; // filled when a record was taken
    std::time_t time = 0; // the record's "fint"
    // Values the record gave that no weather on Earth gives, each as
    // "ta=999" (the name and the value as sent), for the log: they read N/A.
    std::vector<wxString> refused;
    // The record gave a temperature, the value the export cannot do without.
    bool TookValues() const
    {
        return outcome == DataOutcome::Ok && !observation.temperature.empty();
    }
};

// Takes the newest record by "fint" and writes its values as the region
// file's would read: "ta" and "hr" with one decimal and the locale's decimal
// separator, the whole-degree temperature, "vv" in whole km/h, "dv" as one of
// eight Spanish compass points ("Calma" without wind), the place name "ubi",
// and "fint" on the official clock of the region (the region file's code:
// "coo" is the Canary Islands): the observation hour as "15/12/2026 11:00",
// the observation time as "martes, 15 diciembre 2026 a las 11:00". A missing
// value reads "N/A". "vmax" becomes the gust as "vv" the wind, "dmax" its
// direction, "prec" and "pres" one decimal (empty when missing); the records
// of the newest record's official date give the day's observed high and low.
//
// Only decimal numbers count (a text such as "0x10" or "1e3" is no value),
// and only within what the Earth's weather gives: temperature -60 to 60 C,
// humidity 0 to 100 %, wind and gust 0 to 500 km/h, pressure 500 to 1100
// hPa; anything else is missing and named in `refused`. A record dated more
// than 10 minutes after `now` is not the newest: it is left out.
OpenDataReading ParseOpenDataRecords(
    const std::string& body, const wxString& regionCode, std::time_t now = std::time(nullptr));

// The body as UTF-8: unchanged when it is valid UTF-8, else read as
// ISO-8859-15. The JSON reader takes UTF-8 only.
std::string OpenDataBodyAsUtf8(const std::string& body);
