/*
 * Keeps the built-in output templates in one constant table and answers two questions about it:
 * which names exist, and which file name and text belong to a name. Both functions walk the same
 * table, so a row added there is listed and can be found with no other change. The rows hold only
 * string literals, and a lookup copies them into the caller's struct, so nothing here changes at
 * run time and no call has to come first. The placeholders in braces are handed out as they stand;
 * no value is filled in here.
 */
#include "weather/export/ShippedOutputTemplates.h"

namespace {

// One row of the table. All three pointers must be set: a lookup builds strings from them, and a
// null pointer cannot be turned into a std::string.
struct Shipped {
    // The key of the row. It must be unique, since the lookup stops at the first match and a
    // second row of the same name would be listed but never found.
    const char* name;
    // Like the name, plain ASCII, so turning it into a wxString gives the same result in every
    // locale.
    const char* fileName;
    // UTF-8 bytes, with the degree sign written as \xC2\xB0. The literal is split before a
    // following "C" because a hex escape takes every hex digit after it: "\xB0C" would be read as
    // one number too large for a char. The json and xml rows carry the same placeholders, so a
    // value added to one belongs in the other too; in the json row the last member has no comma
    // after it.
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
        "  \"spoken\": \"{spoken}\",\n"
        "  \"gust\": \"{gust}\",\n"
        "  \"gustDirection\": \"{gustDirection}\",\n"
        "  \"precipitation\": \"{precipitation}\",\n"
        "  \"pressure\": \"{pressure}\",\n"
        "  \"pressureTrend\": \"{pressureTrend}\",\n"
        "  \"observedMax\": \"{observedMax}\",\n"
        "  \"observedMaxTime\": \"{observedMaxTime}\",\n"
        "  \"observedMin\": \"{observedMin}\",\n"
        "  \"observedMinTime\": \"{observedMinTime}\",\n"
        "  \"forecastPlace\": \"{forecastPlace}\",\n"
        "  \"forecastIssued\": \"{forecastIssued}\",\n"
        "  \"todayMax\": \"{todayMax}\",\n"
        "  \"todayMin\": \"{todayMin}\",\n"
        "  \"todayRain\": \"{todayRain}\",\n"
        "  \"todaySky\": \"{todaySky}\",\n"
        "  \"tomorrowMax\": \"{tomorrowMax}\",\n"
        "  \"tomorrowMin\": \"{tomorrowMin}\",\n"
        "  \"tomorrowRain\": \"{tomorrowRain}\",\n"
        "  \"tomorrowSky\": \"{tomorrowSky}\",\n"
        "  \"spokenForecast\": \"{spokenForecast}\",\n"
        "  \"warningLevel\": \"{warningLevel}\",\n"
        "  \"warnings\": \"{warnings}\",\n"
        "  \"spokenWarnings\": \"{spokenWarnings}\"\n"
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
        "  <gust>{gust}</gust>\n"
        "  <gustDirection>{gustDirection}</gustDirection>\n"
        "  <precipitation>{precipitation}</precipitation>\n"
        "  <pressure>{pressure}</pressure>\n"
        "  <pressureTrend>{pressureTrend}</pressureTrend>\n"
        "  <observedMax>{observedMax}</observedMax>\n"
        "  <observedMaxTime>{observedMaxTime}</observedMaxTime>\n"
        "  <observedMin>{observedMin}</observedMin>\n"
        "  <observedMinTime>{observedMinTime}</observedMinTime>\n"
        "  <forecastPlace>{forecastPlace}</forecastPlace>\n"
        "  <forecastIssued>{forecastIssued}</forecastIssued>\n"
        "  <todayMax>{todayMax}</todayMax>\n"
        "  <todayMin>{todayMin}</todayMin>\n"
        "  <todayRain>{todayRain}</todayRain>\n"
        "  <todaySky>{todaySky}</todaySky>\n"
        "  <tomorrowMax>{tomorrowMax}</tomorrowMax>\n"
        "  <tomorrowMin>{tomorrowMin}</tomorrowMin>\n"
        "  <tomorrowRain>{tomorrowRain}</tomorrowRain>\n"
        "  <tomorrowSky>{tomorrowSky}</tomorrowSky>\n"
        "  <spokenForecast>{spokenForecast}</spokenForecast>\n"
        "  <warningLevel>{warningLevel}</warningLevel>\n"
        "  <warnings>{warnings}</warnings>\n"
        "  <spokenWarnings>{spokenWarnings}</spokenWarnings>\n"
        "</weather>\n" },
    { "rds", "radiotext.rds",
        "{location} {temperature}\xC2\xB0"
        "C {humidity}% {wind}km/h {windDirection}" },
    { "spoken", "spoken.txt", "{spoken}\n" },
    // Today's and tomorrow's forecast: high / low, chance of rain, sky;
    // then the same read aloud.
    { "forecast", "forecast.txt",
        "{forecastPlace}\n"
        "{todayMax} \xC2\xB0"
        "C / {todayMin} \xC2\xB0"
        "C, {todayRain} %, {todaySky}\n"
        "{tomorrowMax} \xC2\xB0"
        "C / {tomorrowMin} \xC2\xB0"
        "C, {tomorrowRain} %, {tomorrowSky}\n"
        "{spokenForecast}\n" },
};

} // namespace

// The names come in table order, which begins with "text" and ends with "forecast"; moving a row
// changes the order callers see.
wxArrayString ShippedOutputTemplateNames()
{
    wxArrayString names;
    for (const Shipped& shipped : kShipped)
        names.push_back(shipped.name);
    return names;
}

// Compares the name with each row in turn, case included: "rds" passes over text, json and xml and
// yields radiotext.rds, while "RDS" finds nothing.
bool FindShippedOutputTemplate(const wxString& name, ShippedOutputTemplate& found)
{
    for (const Shipped& shipped : kShipped) {
        if (name == shipped.name) {
            // Both fields are set together, so a caller never gets the file name of one template
            // with the text of another.
            found.fileName = shipped.fileName;
            found.text = shipped.text;
            return true;
        }
    }
    // `found` has not been touched here: it still holds whatever the caller had in it, so the
    // return value must be checked first.
    return false;
}
