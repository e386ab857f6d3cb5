/*
 * Converts between the agency's written times and absolute UTC seconds. Parsing splits the text
 * into plain calendar fields, checks their ranges, turns them into seconds through a day count
 * since 1970, and then takes off the region's offset or the one written in the text. The way back
 * adds the offset first and splits the result into days and time of day. Summer time is decided
 * from a UTC moment in both directions, so the two share one rule.
 */
#include "weather/source/AgencyTime.h"

#include <wx/arrstr.h>
#include <wx/tokenzr.h>

#include <cstdint>

// Calendar arithmetic by hand rather than through mktime or wxDateTime: both
// go through the machine's time zone, which must not matter here.
namespace {

const wxString kCanaryRegion = "coo";
const wchar_t* const kWeekdays[7]
    = { L"domingo", L"lunes", L"martes", L"mi\u00E9rcoles", L"jueves", L"viernes", L"s\u00E1bado" };
const wchar_t* const kMonths[12] = { L"enero", L"febrero", L"marzo", L"abril", L"mayo", L"junio",
    L"julio", L"agosto", L"septiembre", L"octubre", L"noviembre", L"diciembre" };
const std::int64_t kDay = 86400;
const int kFirstYear = 1900;
const int kLastYear = 9999;

// Rounds down where C++ division rounds towards zero: -1 / 86400 is 0, but the second before 1970
// belongs to day -1.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar
// (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = FloorDivide(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // Days since 1 March: for 15 December the month index is 9, (153 * 9 + 2) / 5 gives the 275
    // days of March to November, and 14 more make 289.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 Gregorian years have 146097 days; 719468 is the day count from 0000-03-01 to 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil, with the same March-based year; a change to one must be matched in
// the other.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const std::int64_t era = FloorDivide(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. On the era's last day, 146096, this gives
    // (146096 - 100 + 4 - 1) / 365 = 399; without the corrections it would give year 400.
    const std::int64_t yearOfEra
        = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    // Day 289 of the March-based year gives month index 9 and 289 - 275 + 1 = 15, and the next
    // line turns index 9 into December.
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// 0 Sunday to 6 Saturday; 1970-01-01 was a Thursday.
int Weekday(std::int64_t days)
{
    // The second modulo keeps days before 1970 in range: for -5, -1 becomes 6, a Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Steps back from the month's last day by its weekday number. 31 March 2026 is a Tuesday (2), so
// the result is the 29th; a month ending on a Sunday steps back 0.
std::int64_t LastSunday(int year, int month)
{
    const std::int64_t last = DaysFromCivil(year, month, DaysInMonth(year, month));
    return last - Weekday(last);
}

// The start second is in summer time and the end second is not. In 2026 that is from 29 March
// 01:00 UTC up to 25 October 01:00 UTC. Taking the year from UTC is enough, since both changes lie
// far from New Year.
bool IsSummerTime(std::int64_t utc)
{
    int year, month, day;
    CivilFromDays(FloorDivide(utc, kDay), year, month, day);
    const std::int64_t start = LastSunday(year, 3) * kDay + 3600;
    const std::int64_t end = LastSunday(year, 10) * kDay + 3600;
    return utc >= start && utc < end;
}

int StandardOffsetSeconds(const wxString& regionCode)
{
    return IsCanaryRegion(regionCode) ? 0 : 3600;
}

// Digits only, between minDigits and maxDigits of them.
bool ReadNumber(const wxString& text, size_t minDigits, size_t maxDigits, int& value)
{
    if (text.length() < minDigits || text.length() > maxDigits)
        return false;
    // Written before the digits are checked, so a failed read can leave a partial number behind;
    // callers must go by the return value.
    value = 0;
    for (const wxUniChar c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<int>(c.GetValue() - '0');
    }
    return true;
}

// "DD/MM/YYYY"
bool ReadSlashDate(const wxString& text, int& year, int& month, int& day)
{
    // The '\0' turns off wxSplit's escape character, which is a backslash by default.
    const wxArrayString parts = wxSplit(text, '/', '\0');
    return parts.size() == 3 && ReadNumber(parts[0], 1, 2, day) && ReadNumber(parts[1], 1, 2, month)
        && ReadNumber(parts[2], 4, 4, year);
}

// "HH:MM" or "HH:MM:SS"
bool ReadClock(const wxString& text, int& hour, int& minute, int& second)
{
    const wxArrayString parts = wxSplit(text, ':', '\0');
    second = 0;
    return (parts.size() == 2 || parts.size() == 3) && ReadNumber(parts[0], 1, 2, hour)
        && ReadNumber(parts[1], 2, 2, minute)
        && (parts.size() == 2 || ReadNumber(parts[2], 2, 2, second));
}

// Ignores letter case and returns the position in the table, or -1 for a word not in it.
int IndexOf(const wchar_t* const* names, int count, const wxString& word)
{
    for (int i = 0; i < count; ++i) {
        if (word.IsSameAs(names[i], false))
            return i;
    }
    return -1;
}

// Words split at blanks, a comma after a word dropped.
std::vector<wxString> Words(const wxString& text)
{
    std::vector<wxString> words;
    // In this mode a run of blanks gives no empty tokens, so spacing around and between words does
    // not matter.
    wxStringTokenizer tokens(text, " \t", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens()) {
        wxString word = tokens.GetNextToken();
        if (word.EndsWith(","))
            word.RemoveLast();
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

// Fields as read, not yet checked for range: 31/02/2026 gets this far and is turned down by
// FieldsInRange.
struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The words after the clock: nothing, or "hora oficial".
bool OnlyOfficialAfter(const std::vector<wxString>& words, size_t next)
{
    return next == words.size()
        || (next + 2 == words.size() && words[next] == "hora" && words[next + 1] == "oficial");
}

bool ReadShortForm(const std::vector<wxString>& words, Fields& f)
{
    return words.size() >= 2 && ReadSlashDate(words[0], f.year, f.month, f.day)
        && ReadClock(words[1], f.hour, f.minute, f.second) && OnlyOfficialAfter(words, 2);
}

bool ReadLongForm(const std::vector<wxString>& words, Fields& f)
{
    size_t i = 0;
    // Gives an empty word past the end, so a text that stops early fails the next check instead of
    // reading outside the vector.
    auto word = [&words, &i]() { return i < words.size() ? words[i] : wxString(); };
    // The weekday is skipped without being compared with the date.
    if (IndexOf(kWeekdays, 7, word()) >= 0)
        ++i;
    if (!ReadNumber(word(), 1, 2, f.day))
        return false;
    ++i;
    if (word() == "de")
        ++i;
    // IndexOf's -1 becomes 0 for an unknown month, and "diciembre" at index 11 becomes 12.
    f.month = IndexOf(kMonths, 12, word()) + 1;
    if (f.month == 0)
        return false;
    ++i;
    if (word() == "de")
        ++i;
    if (!ReadNumber(word(), 4, 4, f.year))
        return false;
    ++i;
    if (word() != "a")
        return false;
    ++i;
    if (word() != "las")
        return false;
    ++i;
    if (!ReadClock(word(), f.hour, f.minute, f.second))
        return false;
    return OnlyOfficialAfter(words, i + 1);
}

// The month is tested before DaysInMonth, which uses it as an array index. 24:00 and a leap second
// 60 are out of range.
bool FieldsInRange(int year, int month, int day, int hour, int minute, int second)
{
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1
        && day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59
        && second >= 0 && second <= 59;
}

// Reads the fields as if they were UTC; callers subtract the offset. kDay is 64-bit, which keeps
// the product from overflowing an int.
std::int64_t SecondsOf(int year, int month, int day, int hour, int minute, int second)
{
    return DaysFromCivil(year, month, day) * kDay + hour * 3600 + minute * 60 + second;
}

// "+0000", "+00:00", "-0130", "Z" or nothing; the offset east of UTC.
bool ReadUtcOffset(const wxString& text, int& seconds)
{
    seconds = 0;
    if (text.empty() || text == "Z")
        return true;
    if (text[0] != '+' && text[0] != '-')
        return false;
    wxString digits = text.substr(1);
    if (digits.length() == 5 && digits[2] == ':')
        digits.erase(2, 1);
    int hours, minutes;
    if (digits.length() != 4 || !ReadNumber(digits.substr(0, 2), 2, 2, hours)
        || !ReadNumber(digits.substr(2), 2, 2, minutes) || hours > 23 || minutes > 59)
        return false;
    // "-0130" gives -(3600 + 1800) = -5400.
    seconds = (hours * 3600 + minutes * 60) * (text[0] == '-' ? -1 : 1);
    return true;
}

} // namespace

bool IsCanaryRegion(const wxString& regionCode)
{
    return regionCode.IsSameAs(kCanaryRegion, false);
}

std::optional<std::time_t> OfficialFieldsToUtc(
    int year, int month, int day, int hour, int minute, int second, const wxString& regionCode)
{
    if (!FieldsInRange(year, month, day, hour, minute, second))
        return std::nullopt;
    const std::int64_t local = SecondsOf(year, month, day, hour, minute, second);
    const int standard = StandardOffsetSeconds(regionCode);
    // Summer time is tried first, which settles both changes. On the peninsula, 25/10/2026 02:30
    // gives 00:30 UTC, still summer time, and is kept. 29/03/2026 02:30 also gives 00:30 UTC,
    // before the change, so the standard reading of 01:30 UTC is returned.
    const std::int64_t asSummer = local - standard - 3600;
    const std::int64_t asStandard = local - standard;
    // Both readings hold in the hour shown twice, neither in the hour skipped.
    if (IsSummerTime(asSummer))
        return static_cast<std::time_t>(asSummer);
    return static_cast<std::time_t>(asStandard);
}

std::optional<std::time_t> ParseOfficialTime(const wxString& text, const wxString& regionCode)
{
    const std::vector<wxString> words = Words(text);
    Fields f;
    // A failed short form may leave some fields set, but a successful long form writes all six
    // again.
    if (!ReadShortForm(words, f) && !ReadLongForm(words, f))
        return std::nullopt;
    return OfficialFieldsToUtc(f.year, f.month, f.day, f.hour, f.minute, f.second, regionCode);
}

std::optional<std::time_t> ParseOpenDataTime(const wxString& text)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    // "YYYY-MM-DD", a "T", then the clock up to the offset.
    if (trimmed.length() < 16 || trimmed[4] != '-' || trimmed[7] != '-' || trimmed[10] != 'T')
        return std::nullopt;
    Fields f;
    if (!ReadNumber(trimmed.substr(0, 4), 4, 4, f.year)
        || !ReadNumber(trimmed.substr(5, 2), 2, 2, f.month)
        || !ReadNumber(trimmed.substr(8, 2), 2, 2, f.day))
        return std::nullopt;
    // The search starts after the "T" so that the date's hyphens are not taken for the sign of an
    // offset.
    const size_t offsetStart = trimmed.find_first_of("Z+-", 11);
    int offset = 0;
    if (!ReadClock(
            trimmed.substr(11, offsetStart == wxString::npos ? wxString::npos : offsetStart - 11),
            f.hour, f.minute, f.second)
        || !ReadUtcOffset(
            offsetStart == wxString::npos ? wxString() : trimmed.substr(offsetStart), offset)
        || !FieldsInRange(f.year, f.month, f.day, f.hour, f.minute, f.second))
        return std::nullopt;
    // The offset is east of UTC, hence subtracted: 10:00:00+0100 is 09:00 UTC.
    return static_cast<std::time_t>(
        SecondsOf(f.year, f.month, f.day, f.hour, f.minute, f.second) - offset);
}

OfficialTime UtcToOfficial(std::time_t utc, const wxString& regionCode)
{
    const std::int64_t seconds = utc;
    OfficialTime official;
    official.summerTime = IsSummerTime(seconds);
    const int offset = StandardOffsetSeconds(regionCode) + (official.summerTime ? 3600 : 0);
    official.utcOffsetMinutes = offset / 60;
    const std::int64_t local = seconds + offset;
    // Rounding down keeps the time of day between 0 and 86399, also before 1970.
    const std::int64_t days = FloorDivide(local, kDay);
    const std::int64_t inDay = local - days * kDay;
    CivilFromDays(days, official.year, official.month, official.day);
    official.hour = static_cast<int>(inDay / 3600);
    official.minute = static_cast<int>(inDay % 3600 / 60);
    official.second = static_cast<int>(inDay % 60);
    official.weekday = Weekday(days);
    return official;
}

wxString FormatOfficialHour(const OfficialTime& time)
{
    return wxString::Format(
        "%02d/%02d/%04d %02d:%02d", time.day, time.month, time.year, time.hour, time.minute);
}

// The weekday and month index the name tables directly, so they must be 0 to 6 and 1 to 12, as
// UtcToOfficial fills them.
wxString FormatOfficialLongDate(const OfficialTime& time)
{
    return wxString::Format("%s, %d %s %04d a las %02d:%02d", kWeekdays[time.weekday], time.day,
        kMonths[time.month - 1], time.year, time.hour, time.minute);
}
