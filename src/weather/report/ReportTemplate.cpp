#include "weather/report/ReportTemplate.h"

#include <wx/intl.h>

#include <array>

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

// Something the agency measured: a value other than none and other than zero.
bool HasAmount(const wxString& value)
{
    const wxString trimmed = wxString(value).Trim().Trim(false);
    double number = 0;
    return !trimmed.empty() && trimmed != "N/A" && !(trimmed.ToCDouble(&number) && number == 0);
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

wxString FillReportTemplate(const wxString& page, const Observation& obs)
{
    const std::array<Placeholder, 10> placeholders { {
        { "[CITY]", EscapeHtml(obs.location) },
        { "[OBSERVATIONPOINT]", EscapeHtml(obs.observationPoint) },
        { "[OBSERVATIONTIME]", EscapeHtml(obs.observationTime) },
        // When the values were measured, as the agency's clock showed it.
        { "[OBSERVATIONHOUR]",
            obs.observationHour.empty() ? wxString("N/A") : EscapeHtml(obs.observationHour) },
        { "[TEMPERATURE]", EscapeHtml(obs.TemperatureText()) + DegreeMark },
        { "[HUMIDITY]", Measured(obs.HumidityText(), "%") },
        { "[SPEED]", Measured(obs.WindText(), " km/h") },
        { "[DIRECTION]", Measured(obs.windDirection, wxString()) },
        { "[GUST]", GustLine(obs) },
        { "[RAIN]", RainLine(obs) },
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
