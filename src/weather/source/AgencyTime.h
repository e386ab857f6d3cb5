#pragma once

#include <wx/string.h>

#include <ctime>
#include <optional>

// The agency writes times in Spain's official time: CET/CEST on the
// peninsula and the Balearic Islands, WET/WEST in the Canary Islands. Summer
// time runs from the last Sunday of March to the last Sunday of October,
// changing at 01:00 UTC both times (the EU rule, in force since 1996; earlier
// dates are read with it too). The machine's own time zone is never used, so
// the result is the same on every computer.
//
// Absolute times are std::time_t seconds since 1970-01-01 00:00 UTC.

// One moment as the official clock of a region shows it.
struct OfficialTime {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4; // 0 Sunday to 6 Saturday
    int utcOffsetMinutes = 0; // 0, 60 or 120
    bool summerTime = false;
};

// The region file's code of the Canary Islands, the one region on WET/WEST.
// Letter case does not matter.
bool IsCanaryRegion(const wxString& regionCode);

// The absolute time of a date and time on the region's official clock, or
// nothing when a field is out of range. At the autumn change the hour shown
// twice is read as its first pass, still in summer time; at the spring change
// the hour that never shows is read with the offset in force before the change
// (standard time), so 02:30 on the peninsula gives 01:30 UTC, the moment the
// clock showed 03:30.
std::optional<std::time_t> OfficialFieldsToUtc(
    int year, int month, int day, int hour, int minute, int second, const wxString& regionCode);

// Reads an official time as the agency's files write it and gives its
// absolute time:
//   "DD/MM/YYYY HH:MM" (rows, "Fecha y hora:", "Actualizado:"), seconds
//   optional, with or without a trailing " hora oficial";
//   "martes, 15 diciembre 2026 a las 11:00", the weekday optional and "de"
//   allowed between day, month and year.
// Blanks around it do not matter. Nothing when the text is neither.
std::optional<std::time_t> ParseOfficialTime(const wxString& text, const wxString& regionCode);

// Reads OpenData's "fint": "2026-12-15T10:00:00" in UTC, optionally followed
// by "Z", "+0000", "+00:00" or another offset from UTC, which is applied.
std::optional<std::time_t> ParseOpenDataTime(const wxString& text);

// The region's official clock at an absolute time.
OfficialTime UtcToOfficial(std::time_t utc, const wxString& regionCode);

// "15/12/2026 11:00": the form of the agency's rows, of the region file's
// "Fecha y hora:" line and of its "Actualizado:" line.
wxString FormatOfficialHour(const OfficialTime& time);

// "martes, 15 diciembre 2026 a las 11:00": lower-case Spanish weekday and
// month, no "de".
wxString FormatOfficialLongDate(const OfficialTime& time);
