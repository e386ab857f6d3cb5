#include "ui/StationTable.h"

#include "ui/AppIcon.h"
#include "ui/TrayStatus.h"
#include "weather/export/spoken/WarningWords.h"
#include "weather/report/ReportWarnings.h"
#include "weather/words/StationsSummaryText.h"
#include "weather/words/StatusLineText.h"
#include "weather/words/UpdateOutcomeText.h"
#include "weather/words/WindDirectionText.h"

#include <wx/imaglist.h>
#include <wx/intl.h>

#include <algorithm>

namespace {

constexpr int kIconSize = 16;

// Image indices follow TrayState's order.
wxImageList* StateImages()
{
    auto* images = new wxImageList(kIconSize, kIconSize, true);
    const wxImage icon = AppIcon::Get(AppIcon::Name, wxSize(kIconSize, kIconSize)).IsOk()
        ? wxBitmap(AppIcon::Get(AppIcon::Name, wxSize(kIconSize, kIconSize))).ConvertToImage()
        : wxImage(kIconSize, kIconSize);
    for (const TrayState state : { TrayState::Fresh, TrayState::Stale, TrayState::Failed })
        images->Add(wxBitmap(MarkTrayImage(icon, state)));
    // Then a square of each warning level's colour, from yellow to unknown.
    for (const WarningLevel level :
        { WarningLevel::Yellow, WarningLevel::Orange, WarningLevel::Red, WarningLevel::Unknown }) {
        wxImage square(kIconSize, kIconSize);
        const wxColour colour(WarningLevelColour(level));
        square.SetRGB(
            wxRect(0, 0, kIconSize, kIconSize), colour.Red(), colour.Green(), colour.Blue());
        images->Add(wxBitmap(square));
    }
    return images;
}

constexpr int kFirstWarningImage = 3;

// The image of a warning level: -1 for none (and no warnings asked for).
int WarningImageOf(const StationWarnings& warnings)
{
    if (!warnings.Asked() || warnings.level == WarningLevel::None)
        return -1;
    return kFirstWarningImage + static_cast<int>(warnings.level) - 1;
}

// "Orange warning"; "-" for none; nothing when none is asked for.
wxString WarningText(const StationWarnings& warnings)
{
    if (!warnings.Asked())
        return wxString();
    if (warnings.level == WarningLevel::None)
        return "-";
    const SpokenLanguage language
        = SpokenLanguageOfLocale(wxGetLocale() ? wxGetLocale()->GetName() : wxString());
    return WarningLevelWords(warnings.level, language);
}

// A measurement as the table shows it: "N/A" and empty read as "-".
wxString Value(const wxString& value, const wxString& unit = wxString())
{
    if (value.empty() || value == "N/A")
        return "-";
    return unit.empty() ? value : value + " " + unit;
}

// "9 km/h SO": the speed, then where the wind comes from when known.
wxString WindText(const Observation& values)
{
    const wxString speed = Value(values.WindText(), "km/h");
    const wxString direction = Value(WindDirectionText(values.windDirection));
    return direction == "-" ? speed : speed + " " + direction;
}

// "17 / 8 ºC": today's forecast high and low, "-" for one the agency left
// empty; nothing without today's forecast.
wxString TodayText(const StationForecast& forecast)
{
    if (!forecast.Available())
        return wxString();
    const auto degrees = [](const std::optional<int>& value) {
        return value ? wxString::Format("%d", *value) : wxString("-");
    };
    return degrees(forecast.today->maxTemperature) + " / " + degrees(forecast.today->minTemperature)
        + wxString::FromUTF8(" ºC");
}

} // namespace

StationTable::StationTable(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL,
        wxDefaultValidator, "stationTable")
{
    AssignImageList(StateImages(), wxIMAGE_LIST_SMALL);
    // TRANSLATORS: column of the stations table: the station's name
    AppendColumn(_("Station"));
    // TRANSLATORS: column of the stations table
    AppendColumn(_("Temperature"), wxLIST_FORMAT_RIGHT);
    // TRANSLATORS: column of the stations table
    AppendColumn(_("Humidity"), wxLIST_FORMAT_RIGHT);
    // TRANSLATORS: column of the stations table: wind speed and direction
    AppendColumn(_("Wind"), wxLIST_FORMAT_LEFT);
    // TRANSLATORS: column of the stations table: today's forecast high and
    // low, "17 / 8 ºC"
    AppendColumn(_("Today"), wxLIST_FORMAT_RIGHT);
    // TRANSLATORS: column of the stations table: when the agency measured
    // the values, "13:00"
    AppendColumn(_("Data hour"), wxLIST_FORMAT_LEFT);
    // TRANSLATORS: column of the stations table: how old the values are,
    // "42 min", or why there are none
    AppendColumn(_("Age"));
    // TRANSLATORS: column of the stations table: the level of the agency's
    // warnings, "Orange warning"
    AppendColumn(_("Warnings"));
}

void StationTable::ShowOutcomes(const std::vector<UpdateOutcome>& outcomes)
{
    const int selected = SelectedStation();
    DeleteAllItems();
    m_numbers.clear();
    for (const UpdateOutcome& outcome : outcomes) {
        const long row = GetItemCount();
        const Observation& values = outcome.Exported();
        const bool hasValues = outcome.state != UpdateState::Failed;
        InsertItem(row, OutcomeStationName(outcome), static_cast<int>(TrayStateOf(outcome)));
        if (hasValues) {
            SetItem(
                row, TemperatureColumn, Value(values.TemperatureText(), wxString::FromUTF8("ºC")));
            SetItem(row, HumidityColumn, Value(values.HumidityText(), "%"));
            SetItem(row, WindColumn, WindText(values));
            SetItem(row, HourColumn, Value(ObservationHourText(outcome)));
        }
        // The forecast stands apart from the observation: a failed download
        // still has today's.
        SetItem(row, TodayColumn, TodayText(outcome.forecast));
        wxString age;
        if (outcome.state == UpdateState::Failed)
            age = ShortFailureText(outcome);
        else if (outcome.observationAge)
            age = AgeText(*outcome.observationAge);
        if (outcome.state == UpdateState::Kept)
            age += (age.empty() ? "" : ", ") + ShortFailureText(outcome);
        SetItem(row, AgeColumn, age);
        SetItem(
            row, WarningColumn, WarningText(outcome.warnings), WarningImageOf(outcome.warnings));
        m_numbers.push_back(outcome.stationNumber);
    }
    FitToRows();
    const auto it = std::find(m_numbers.begin(), m_numbers.end(), selected);
    const long row = it == m_numbers.end() ? 0 : it - m_numbers.begin();
    if (row < GetItemCount())
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void StationTable::FitToRows()
{
    for (int column = 0; column < GetColumnCount(); ++column) {
        // The heading measured, not wxLIST_AUTOSIZE_USEHEADER: on Windows that
        // stretches the last column over the whole control, which then
        // grows the window a little more at every update.
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        GetColumn(column, heading);
        const int header = GetTextExtent(heading.GetText()).x + FromDIP(12);
        SetColumnWidth(column, wxLIST_AUTOSIZE);
        SetColumnWidth(column, std::max(header, GetColumnWidth(column)) + FromDIP(8));
    }
    // Row rectangles count from the top of the client area, the header
    // included, on every platform; the header's height differs by platform
    // (Windows' is taller than a row), so it is measured, not guessed.
    wxRect first, last;
    int clientHeight = FromDIP(80);
    if (GetItemCount() > 0 && GetItemRect(0, first) && GetItemRect(GetItemCount() - 1, last)) {
        const int header = GetTopItem() == 0 ? first.y : first.height + FromDIP(6);
        clientHeight = header + last.GetBottom() - first.GetTop() + 1 + FromDIP(2);
    }
    const int height = clientHeight + GetWindowBorderSize().y;
    SetMinSize(wxSize(-1, height));
    // Wide enough at once: a table that was ever too narrow keeps Windows'
    // scroll bars, each one making room for the other.
    SetSize(wxSize(std::max(GetSize().x, WidthNeeded()), height));
}

int StationTable::WidthNeeded() const
{
    int width = GetWindowBorderSize().x + FromDIP(2);
    for (int column = 0; column < GetColumnCount(); ++column)
        width += GetColumnWidth(column);
    return width;
}

int StationTable::SelectedStation() const
{
    const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row >= 0 && row < static_cast<long>(m_numbers.size()) ? m_numbers[row] : 1;
}

int StationTable::RowImage(long row) const
{
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    return GetItem(item) ? item.GetImage() : -1;
}

int StationTable::WarningImage(long row) const
{
    wxListItem item;
    item.SetId(row);
    item.SetColumn(WarningColumn);
    item.SetMask(wxLIST_MASK_IMAGE);
    return GetItem(item) ? item.GetImage() : -1;
}
