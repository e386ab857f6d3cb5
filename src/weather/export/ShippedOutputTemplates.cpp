#include "weather/export/ShippedOutputTemplates.h"

namespace {

struct Shipped {
    const char* name;
    const char* fileName;
    const char* text;
};

// Values go in as text everywhere: the temperature keeps the locale's
// decimal separator and any value can be "N/A".
const Shipped kShipped[] = {
    { "text", "text.txt",
        "{location}\n"
        "{temperatureDecimals} \xC2\xB0"
        "C\n"
        "{humidity} %\n"
        "{wind} km/h {windDirection}\n"
        "{observationTime}\n" },
    { "json", "weather.json",
        "{{\n"
        "  \"location\": \"{location}\",\n"
        "  \"temperature\": \"{temperature}\",\n"
        "  \"temperatureDecimals\": \"{temperatureDecimals}\",\n"
        "  \"humidity\": \"{humidity}\",\n"
        "  \"wind\": \"{wind}\",\n"
        "  \"windDirection\": \"{windDirection}\",\n"
        "  \"observationTime\": \"{observationTime}\",\n"
        "  \"observationPoint\": \"{observationPoint}\",\n"
        "  \"observationHour\": \"{observationHour}\",\n"
        "  \"observationAge\": \"{observationAge}\",\n"
        "  \"status\": \"{status}\",\n"
        "  \"reason\": \"{reason}\",\n"
        "  \"source\": \"{source}\",\n"
        "  \"clip\": \"{clip}\",\n"
        "  \"spoken\": \"{spoken}\"\n"
        "}}\n" },
    { "xml", "weather.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<weather>\n"
        "  <location>{location}</location>\n"
        "  <temperature>{temperature}</temperature>\n"
        "  <temperatureDecimals>{temperatureDecimals}</temperatureDecimals>\n"
        "  <humidity>{humidity}</humidity>\n"
        "  <wind>{wind}</wind>\n"
        "  <windDirection>{windDirection}</windDirection>\n"
        "  <observationTime>{observationTime}</observationTime>\n"
        "  <observationPoint>{observationPoint}</observationPoint>\n"
        "  <observationHour>{observationHour}</observationHour>\n"
        "  <observationAge>{observationAge}</observationAge>\n"
        "  <status>{status}</status>\n"
        "  <reason>{reason}</reason>\n"
        "  <source>{source}</source>\n"
        "  <clip>{clip}</clip>\n"
        "  <spoken>{spoken}</spoken>\n"
        "</weather>\n" },
    { "rds", "radiotext.rds",
        "{location} {temperature}\xC2\xB0"
        "C {humidity}% {wind}km/h {windDirection}" },
    { "spoken", "spoken.txt", "{spoken}\n" },
};

} // namespace

wxArrayString ShippedOutputTemplateNames()
{
    wxArrayString names;
    for (const Shipped& shipped : kShipped)
        names.push_back(shipped.name);
    return names;
}

bool FindShippedOutputTemplate(const wxString& name, ShippedOutputTemplate& found)
{
    for (const Shipped& shipped : kShipped) {
        if (name == shipped.name) {
            found.fileName = shipped.fileName;
            found.text = shipped.text;
            return true;
        }
    }
    return false;
}
