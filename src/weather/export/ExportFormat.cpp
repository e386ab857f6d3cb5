/*
 * Builds the export file's text in memory, in the style of an INI file with one section. Each
 * variable value passes through ExportLineValue before it is encoded as UTF-8, so it cannot add
 * lines; keys and units are fixed text.
 */
#include "weather/export/ExportFormat.h"

namespace {

bool BreaksTheLine(wxUniChar::value_type c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

// A line break or another control character inside a value would start a key
// of its own, or cut the value, for some readers.
wxString ExportLineValue(const wxString& value)
{
    wxString clean;
    clean.reserve(value.length());
    // One character in, one out: "a\r\nb" becomes "a", two spaces and "b".
    for (const wxUniChar c : value)
        clean += BreaksTheLine(c.GetValue()) ? wxUniChar(' ') : c;
    return clean;
}

std::string ExportFileBytes(const Observation& obs, const ExportStatusLines* extra)
{
    std::string out;
    const auto line = [&out](const char* key, const wxString& value) {
        out += key;
        out += ExportLineValue(value).utf8_string();
        out += "\r\n";
    };
    out += "[weather]\r\n";
    line("location=", obs.location);
    // Written as fixed text, so the observation must already hold Celsius and km/h.
    out += "degreeType=C\r\n";
    out += "windSpeedUnits=km/h\r\n";
    line("temperatureDecimals=", obs.TemperatureText());
    line("temperature=", obs.temperature);
    line("humidity=", obs.HumidityText());
    line("wind=", obs.WindText());
    line("windDirection=", obs.windDirection);
    line("observationTime=", obs.observationTime);
    line("observationPoint=", obs.observationPoint);
    if (extra) {
        // An empty value still writes its key, as in "reason=", so the number of lines stays the
        // same.
        line("status=", extra->status);
        line("lastSuccess=", extra->lastSuccess);
        line("observationHour=", extra->observationHour);
        line("reason=", extra->reason);
        line("observationAge=", extra->observationAge);
        line("source=", extra->source);
    }
    return out;
}
