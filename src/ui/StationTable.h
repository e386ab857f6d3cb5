#pragma once

#include "weather/UpdateOutcome.h"

#include <wx/listctrl.h>

#include <vector>

// The stations at a glance, one row each in station order: a state icon
// (the tray's), name, temperature, humidity, wind, today's forecast high and
// low, data hour and age of the values the export holds, and the level of
// the agency's warnings beside its colour. The window shows it only with
// several stations.
class StationTable : public wxListCtrl {
public:
    enum Column {
        NameColumn,
        TemperatureColumn,
        HumidityColumn,
        WindColumn,
        TodayColumn,
        HourColumn,
        AgeColumn,
        WarningColumn
    };

    explicit StationTable(wxWindow* parent);

    // The rows for these outcomes; the selected station stays selected, the
    // first row when it is gone.
    void ShowOutcomes(const std::vector<UpdateOutcome>& outcomes);
    // The width that shows every column whole.
    int WidthNeeded() const;
    // The station number of the selected row; 1 when there is none.
    int SelectedStation() const;
    // A row's image index: its TrayState.
    int RowImage(long row) const;
    // The image index of a row's warning cell: its level's colour; -1 for
    // none.
    int WarningImage(long row) const;

private:
    // Columns as wide as their widest text, header included; the table as
    // high as its rows.
    void FitToRows();

    std::vector<int> m_numbers; // each row's station number
};
