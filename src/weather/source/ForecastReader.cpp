/*
 * Parses a municipal forecast file into days and picks the ones to air. The bytes pass the guarded
 * XML loader first, then the tree is walked by element name, and a missing optional element leaves
 * an empty value instead of failing the read. Dates stay "YYYY-MM-DD" text throughout, so the
 * picking compares strings, with today's date worked out on the municipality's own clock.
 */
#include "weather/source/ForecastReader.h"

#include "weather/source/AgencyTime.h"
#include "weather/source/UntrustedXml.h"

#include <wx/datetime.h>
#include <wx/xml/xml.h>

namespace {

// The agency's layout is five levels deep; a little room for a wrapper.
constexpr int kMaxDepth = 16;

// Finds the first direct child element of that name. A null parent gives null, so lookups can be
// chained without checks between them.
const wxXmlNode* Child(const wxXmlNode* parent, const char* name)
{
    for (const wxXmlNode* node = parent ? parent->GetChildren() : nullptr; node;
         node = node->GetNext()) {
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name)
            return node;
    }
    return nullptr;
}

wxString TextOf(const wxXmlNode* node)
{
    return node ? node->GetNodeContent().Strip(wxString::both) : wxString();
}

// A whole number as the agency writes it ("17", "-3"); none when empty.
std::optional<int> NumberOf(const wxString& text)
{
    long value = 0;
    // ToLong must use up the whole text, so "17x" is refused, and the range check keeps the cast
    // to int from losing anything.
    if (text.empty() || !text.ToLong(&value) || value < -1000 || value > 1000)
        return std::nullopt;
    return static_cast<int>(value);
}

// "12-24" lasts 12 hours, "00-24" 24; a day without periods is one of 24.
int PeriodHours(const wxXmlNode* node)
{
    wxString period;
    if (!node->GetAttribute("periodo", &period))
        return 24;
    long from = 0;
    long to = 0;
    // A malformed or reversed period such as "24-12" counts as 0 hours, so a well-formed longer
    // one wins over it.
    if (period.length() != 5 || period[2] != '-' || !period.Left(2).ToLong(&from)
        || !period.Mid(3).ToLong(&to) || to < from)
        return 0;
    return static_cast<int>(to - from);
}

ForecastDay ReadDay(const wxXmlNode* dia)
{
    ForecastDay day;
    day.date = dia->GetAttribute("fecha").Strip(wxString::both);
    // Below 0, so that even a description with a 0-hour period is taken when there is no better
    // one.
    int skyHours = -1;
    for (const wxXmlNode* node = dia->GetChildren(); node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (node->GetName() == "prob_precipitacion") {
            // An empty period is no data, never 0.
            const std::optional<int> chance = NumberOf(TextOf(node));
            // Keeps the highest chance of the day's periods: "20", "" and "65" give 65.
            if (chance && (!day.rainChance || *chance > *day.rainChance))
                day.rainChance = chance;
        } else if (node->GetName() == "estado_cielo") {
            const wxString description = node->GetAttribute("descripcion").Strip(wxString::both);
            const int hours = PeriodHours(node);
            // The longest period with a description; the first on a tie.
            if (!description.empty() && hours > skyHours) {
                // Hours, description and code change together, so the code belongs to the
                // description shown. Of "00-12", "00-24" and "12-24", the second stays.
                skyHours = hours;
                day.skyDescription = description;
                day.skyCode = TextOf(node);
            }
        } else if (node->GetName() == "temperatura") {
            day.maxTemperature = NumberOf(TextOf(Child(node, "maxima")));
            day.minTemperature = NumberOf(TextOf(Child(node, "minima")));
        }
    }
    return day;
}

} // namespace

ForecastRead ReadForecast(const std::string& bytes)
{
    ForecastRead read;
    wxXmlDocument document;
    read.problem = LoadUntrustedXml(bytes, kMaxForecastBytes, kMaxDepth, document);
    // An empty problem is the loader's sign of success; the root is used only after it.
    if (!read.problem.empty())
        return read;
    const wxXmlNode* root = document.GetRoot();
    const wxXmlNode* prediction = Child(root, "prediccion");
    if (!prediction) {
        read.problem = "not-forecast";
        return read;
    }
    Forecast forecast;
    forecast.place = TextOf(Child(root, "nombre"));
    forecast.province = TextOf(Child(root, "provincia"));
    forecast.issued = TextOf(Child(root, "elaborado"));
    for (const wxXmlNode* node = prediction->GetChildren(); node; node = node->GetNext()) {
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "dia")
            forecast.days.push_back(ReadDay(node));
    }
    // A prediction without a single day is refused, so a forecast that is returned has at least
    // one.
    if (forecast.days.empty()) {
        read.problem = "not-forecast";
        return read;
    }
    read.forecast = std::move(forecast);
    read.problem.clear();
    return read;
}

ForecastPick PickForecastDays(const Forecast& forecast, const wxString& todayDate)
{
    ForecastPick pick;
    // Empty when todayDate is malformed; the check in the loop then keeps a day without a date
    // from matching as tomorrow.
    const wxString tomorrowDate = NextDate(todayDate);
    for (const ForecastDay& day : forecast.days) {
        if (!pick.today && day.date == todayDate)
            pick.today = day;
        else if (!pick.tomorrow && !tomorrowDate.empty() && day.date == tomorrowDate)
            pick.tomorrow = day;
    }
    if (!pick.today)
        pick.tomorrow.reset(); // stale: nothing of it is aired
    return pick;
}

wxString MunicipalityDate(const wxString& municipality, std::time_t utc)
{
    // IsCanaryRegion's code: the one clock of the Canary Islands.
    const bool canary = municipality.StartsWith("35") || municipality.StartsWith("38");
    // The clock can change the date: at 23:30 UTC in winter the peninsula is already on the next
    // day, the islands are not.
    const OfficialTime time = UtcToOfficial(utc, canary ? "coo" : "");
    return wxString::Format("%04d-%02d-%02d", time.year, time.month, time.day);
}

wxString NextDate(const wxString& date)
{
    wxDateTime day;
    wxString::const_iterator end;
    // The length check refuses short forms such as "2025-1-5", and the end check refuses text left
    // over after the date.
    if (date.length() != 10 || !day.ParseFormat(date, "%Y-%m-%d", &end) || end != date.end())
        return wxString();
    day.SetHour(12); // away from any change of summer time
    // Adds a calendar day, so months and years roll over: "2024-12-31" gives "2025-01-01".
    day += wxDateSpan::Day();
    return day.Format("%Y-%m-%d");
}
