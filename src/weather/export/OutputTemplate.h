#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What a placeholder shows.
enum class OutputField {
    Location,
    Temperature,
    TemperatureDecimals,
    Humidity,
    Wind,
    WindDirection,
    ObservationTime,
    ObservationPoint,
    ObservationHour,
    ObservationAge,
    Status,
    Reason,
    Source,
    Clip,
    SpokenTemperature,
    SpokenHumidity,
    SpokenWind,
    Spoken,
    // The municipal forecast (see ForecastFields.h).
    ForecastPlace,
    ForecastIssued,
    TodayMax,
    TodayMin,
    TodayRain,
    TodaySky,
    TomorrowMax,
    TomorrowMin,
    TomorrowRain,
    TomorrowSky,
    SpokenForecast,
    Gust,
    GustDirection,
    Precipitation,
    Pressure,
    PressureTrend,
    ObservedMax,
    ObservedMaxTime,
    ObservedMin,
    ObservedMinTime,
    // The agency's warnings (see WarningFields.h).
    WarningLevel,
    Warnings,
    SpokenWarnings,
};

// How values are written into the text, chosen by the template's file name:
// ".json" and ".xml" escape every value for that format; ".rds" makes the
// whole output one line of at most 64 characters (RDS RadioText).
enum class OutputFormat { Text, Json, Xml, RadioText };

OutputFormat OutputFormatOfName(const wxString& templateName);

struct OutputTemplatePiece {
    std::u32string literal; // used when `isField` is false
    bool isField = false;
    OutputField field = OutputField::Location;
    int station = 1;
};

struct OutputTemplate {
    OutputFormat format = OutputFormat::Text;
    std::vector<OutputTemplatePiece> pieces;
};

struct OutputTemplateError {
    enum class Kind {
        UnknownPlaceholder, // {name} with a name no placeholder has
        NoSuchStation, // {name@N} where station N is not configured
        UnclosedBrace, // "{" without "}" before the line ends
        NotUtf8, // the bytes are not UTF-8
        TooLarge, // the template is over kMaxTemplateBytes
        OutputTooLarge, // filled in, it would be over kMaxOutputBytes
    };
    Kind kind = Kind::UnknownPlaceholder;
    wxString templateName;
    int line = 0; // from 1
    int column = 0; // from 1, in characters
    wxString placeholder; // as written, braces included; empty for NotUtf8
};

// No template or output file of a playout comes near these; beyond them a
// template would make a file (and a use of memory) with no end in sight.
inline constexpr std::size_t kMaxTemplateBytes = 1024 * 1024;
inline constexpr std::size_t kMaxOutputBytes = 4 * 1024 * 1024;

// One line for the user (translated): the template, where, and what is wrong.
wxString OutputTemplateErrorText(const OutputTemplateError& error);

struct OutputTemplateParse {
    std::optional<OutputTemplate> parsed;
    OutputTemplateError error; // when `parsed` is empty
};

// Reads a template: UTF-8, with or without a byte-order mark. Placeholders are
// {name} or {name@N} for station N (1 to 9; without it station 1), and
// `stations` holds the numbers that exist. "{{" and "}}" are literal braces;
// a lone "}" is literal too. `templateName` is the file name: it picks the
// format and names the template in errors.
OutputTemplateParse ParseOutputTemplate(
    const std::string& bytes, const wxString& templateName, const std::set<int>& stations);
