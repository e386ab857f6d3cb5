#include "weather/report/ReportTemplate.h"

#include "weather/report/ReportWarnings.h"

#include "app/text/DecimalSeparator.h"
#include "weather/export/spoken/SkyWords.h"
#include "weather/export/spoken/SpokenLanguage.h"
#include "weather/words/WindDirectionText.h"

#include <wx/intl.h>

#include <array>
#include <optional>

namespace {

struct Placeholder {
    const wxString name;
    wxString value;
};

// U+00BA, the masculine ordinal indicator: the degree mark the report's
// readers (and the playouts that show it) expect, as in "21º".
const wxUniChar DegreeMark(0x00BA);

// A value with its unit; "N/A" alone when the station gives none, so that a
// station without wind reads "N/A", not a bare "km/h".
wxString Measured(const wxString& value, const wxString& unit)
{
    const wxString trimmed = wxString(value).Trim().Trim(false);
    if (trimmed.empty() || trimmed == "N/A")
        return "N/A";
    return EscapeHtml(trimmed) + unit;
}

// A forecast's whole degrees, or "N/A" for a period the agency left empty.
wxString Degrees(const std::optional<int>& value)
{
    return value ? wxString::Format("%d", *value) + DegreeMark : wxString("N/A");
}

wxString Percent(const std::optional<int>& value)
{
    return value ? wxString::Format("%d%%", *value) : wxString("N/A");
}

wxString Sky(const std::optional<ForecastDay>& day, SpokenLanguage language)
{
    const wxString text = day ? SkyText(day->skyCode, day->skyDescription, language) : wxString();
    return text.empty() ? wxString("N/A") : EscapeHtml(text);
}

// "2026-03-14T08:00:00" as the report writes times, "14/03/2026 08:00";
// anything else as it came.
wxString IssuedText(const wxString& issued)
{
    if (issued.length() >= 16 && issued[4] == '-' && issued[7] == '-' && issued[10] == 'T')
        return EscapeHtml(issued.substr(8, 2) + "/" + issued.substr(5, 2) + "/"
            + issued.substr(0, 4) + " " + issued.substr(11, 5));
    return EscapeHtml(issued);
}

template <typename Value>
std::optional<Value> Of(
    const std::optional<ForecastDay>& day, std::optional<Value> ForecastDay::*field)
{
    return day ? (*day).*field : std::nullopt;
}

// Something the agency measured: a value other than none and other than zero.
bool HasAmount(const wxString& value)
{
    const wxString trimmed = wxString(value).Trim().Trim(false);
    const auto number = ParseAgencyNumber(trimmed);
    return !trimmed.empty() && trimmed != "N/A" && !(number && *number == 0);
}

// The gust and the rain are shown only when there are any.
wxString GustLine(const Observation& obs)
{
    if (!HasAmount(obs.gust))
        return wxString();
    // TRANSLATORS: the report's line of the strongest gust; %s is its speed,
    // the direction follows after a space
    wxString line = wxString::Format(_("Gust: %s km/h"), obs.GustText());
    if (!obs.gustDirection.empty())
        line += " " + obs.gustDirection;
    return EscapeHtml(line);
}

wxString RainLine(const Observation& obs)
{
    if (!HasAmount(obs.precipitation))
        return wxString();
    // TRANSLATORS: the report's line of the precipitation; %s is the amount
    return EscapeHtml(wxString::Format(_("Rain: %s mm"), obs.PrecipitationText()));
}

} // namespace

wxString ShowReportSection(const wxString& page, const wxString& name, bool shown)
{
    const wxString open = "[" + name + "]";
    const wxString close = "[/" + name + "]";
    wxString out;
    size_t copied = 0;
    for (size_t start = page.find(open); start != wxString::npos; start = page.find(open, copied)) {
        out.append(page, copied, start - copied);
        const size_t end = page.find(close, start + open.length());
        if (end == wxString::npos) {
            copied = start + open.length();
            continue;
        }
        if (shown)
            out.append(page, start + open.length(), end - start - open.length());
        copied = end + close.length();
    }
    out.append(page, copied, wxString::npos);
    // An end marker whose start was cut or missing.
    out.Replace(close, wxString());
    return out;
}

wxString EscapeHtml(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

wxString FillReportTemplate(const wxString& templatePage, const Observation& obs,
    const StationForecast& forecast, const wxString& localeName, const StationWarnings& warnings)
{
    const SpokenLanguage language = SpokenLanguageOfLocale(localeName);
    // Sections go first, from the template alone: a value can never open or
    // close one. (The observed high and low will be a section of their own.)
    const wxString page = ShowReportSection(templatePage, "FORECAST", forecast.Available());
    const std::optional<ForecastDay>& today = forecast.today;
    const std::optional<ForecastDay>& tomorrow = forecast.tomorrow;
    const std::array<Placeholder, 21> placeholders { {
        { "[CITY]", EscapeHtml(obs.location) },
        { "[OBSERVATIONPOINT]", EscapeHtml(obs.observationPoint) },
        { "[OBSERVATIONTIME]", EscapeHtml(obs.observationTime) },
        // When the values were measured, as the agency's clock showed it.
        { "[OBSERVATIONHOUR]",
            obs.observationHour.empty() ? wxString("N/A") : EscapeHtml(obs.observationHour) },
        { "[TEMPERATURE]", EscapeHtml(obs.MarkedTemperatureText()) },
        { "[HUMIDITY]", Measured(obs.HumidityText(), "%") },
        { "[SPEED]", Measured(obs.WindText(), " km/h") },
        { "[DIRECTION]", Measured(WindDirectionText(obs.windDirection), wxString()) },
        { "[FORECASTPLACE]", EscapeHtml(forecast.place) },
        { "[FORECASTISSUED]", IssuedText(forecast.issued) },
        { "[TODAYMAX]", Degrees(Of(today, &ForecastDay::maxTemperature)) },
        { "[TODAYMIN]", Degrees(Of(today, &ForecastDay::minTemperature)) },
        { "[TODAYRAIN]", Percent(Of(today, &ForecastDay::rainChance)) },
        { "[TODAYSKY]", Sky(today, language) },
        { "[TOMORROWMAX]", Degrees(Of(tomorrow, &ForecastDay::maxTemperature)) },
        { "[TOMORROWMIN]", Degrees(Of(tomorrow, &ForecastDay::minTemperature)) },
        { "[TOMORROWRAIN]", Percent(Of(tomorrow, &ForecastDay::rainChance)) },
        { "[TOMORROWSKY]", Sky(tomorrow, language) },

        { "[GUST]", GustLine(obs) },
        { "[RAIN]", RainLine(obs) },
        { "[WARNINGS]", ReportWarningsHtml(warnings, language) },
    } };

    wxString out;
    out.reserve(page.length() + 256);
    size_t copied = 0; // page[0, copied) is in out already
    size_t pos = page.find('[');
    while (pos != wxString::npos) {
        const Placeholder* match = nullptr;
        for (const Placeholder& p : placeholders) {
            if (page.compare(pos, p.name.length(), p.name) == 0) {
                match = &p;
                break;
            }
        }
        if (match) {
            out.append(page, copied, pos - copied);
            out += match->value;
            copied = pos + match->name.length();
            pos = page.find('[', copied);
        } else {
            pos = page.find('[', pos + 1);
        }
    }
    out.append(page, copied, wxString::npos);
    return out;
}
