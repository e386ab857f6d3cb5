/*
 * Reads a template's bytes into a list of literal and field pieces, and words the errors found on
 * the way. Parsing checks the size, drops a byte-order mark, decodes the UTF-8 and then scans the
 * characters once, collecting literal text until a placeholder interrupts it. The first error ends
 * the parse and is returned with its line and column in place of a template. A placeholder's name
 * and station are both checked here, so the pieces of a parsed template name known fields and
 * stations that were in the given set.
 */
#include "weather/export/OutputTemplate.h"

#include "app/text/Utf8Text.h"

#include <wx/intl.h>

namespace {

struct FieldName {
    const char32_t* name;
    OutputField field;
};

// The names users write in templates. A field needs an entry here to be reachable, and renaming
// one makes existing templates fail as having an unknown placeholder.
const FieldName kFieldNames[] = {
    { U"location", OutputField::Location },
    { U"temperature", OutputField::Temperature },
    { U"temperatureDecimals", OutputField::TemperatureDecimals },
    { U"humidity", OutputField::Humidity },
    { U"wind", OutputField::Wind },
    { U"windDirection", OutputField::WindDirection },
    { U"observationTime", OutputField::ObservationTime },
    { U"observationPoint", OutputField::ObservationPoint },
    { U"observationHour", OutputField::ObservationHour },
    { U"observationAge", OutputField::ObservationAge },
    { U"status", OutputField::Status },
    { U"reason", OutputField::Reason },
    { U"source", OutputField::Source },
    { U"clip", OutputField::Clip },
    { U"spokenTemperature", OutputField::SpokenTemperature },
    { U"spokenHumidity", OutputField::SpokenHumidity },
    { U"spokenWind", OutputField::SpokenWind },
    { U"spoken", OutputField::Spoken },
    { U"forecastPlace", OutputField::ForecastPlace },
    { U"forecastIssued", OutputField::ForecastIssued },
    { U"todayMax", OutputField::TodayMax },
    { U"todayMin", OutputField::TodayMin },
    { U"todayRain", OutputField::TodayRain },
    { U"todaySky", OutputField::TodaySky },
    { U"tomorrowMax", OutputField::TomorrowMax },
    { U"tomorrowMin", OutputField::TomorrowMin },
    { U"tomorrowRain", OutputField::TomorrowRain },
    { U"tomorrowSky", OutputField::TomorrowSky },
    { U"spokenForecast", OutputField::SpokenForecast },
    { U"gust", OutputField::Gust },
    { U"gustDirection", OutputField::GustDirection },
    { U"precipitation", OutputField::Precipitation },
    { U"pressure", OutputField::Pressure },
    { U"pressureTrend", OutputField::PressureTrend },
    { U"observedMax", OutputField::ObservedMax },
    { U"observedMaxTime", OutputField::ObservedMaxTime },
    { U"observedMin", OutputField::ObservedMin },
    { U"observedMinTime", OutputField::ObservedMinTime },
    { U"warningLevel", OutputField::WarningLevel },
    { U"warnings", OutputField::Warnings },
    { U"spokenWarnings", OutputField::SpokenWarnings },
};

// The match is exact, case included: {Wind} is not {wind}. An empty name, from {}, matches
// nothing. `field` is left alone when the result is false.
bool FieldOfName(const std::u32string& name, OutputField& field)
{
    for (const FieldName& known : kFieldNames) {
        if (name == known.name) {
            field = known.field;
            return true;
        }
    }
    return false;
}

bool IsLineEnd(char32_t c)
{
    return c == U'\n' || c == U'\r';
}

// Where in the text a character stands, as an editor shows it. CR LF is
// one line end.
void LineAndColumn(const std::u32string& text, std::size_t at, int& line, int& column)
{
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        // The CR of a CR LF pair is passed over and its LF counts the line; a CR on its own counts
        // as a line end below.
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
            continue;
        if (IsLineEnd(text[i])) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

wxString FromCodePoints(const std::u32string& text)
{
    return wxString::FromUTF8(EncodeUtf8(text));
}

// `at` is an index into `text`, in characters. `parsed` stays empty, which is how the caller tells
// a failure.
OutputTemplateParse Failure(OutputTemplateError::Kind kind, const wxString& templateName,
    const std::u32string& text, std::size_t at, const std::u32string& placeholder)
{
    OutputTemplateParse result;
    result.error.kind = kind;
    result.error.templateName = templateName;
    LineAndColumn(text, at, result.error.line, result.error.column);
    result.error.placeholder = FromCodePoints(placeholder);
    return result;
}

} // namespace

OutputFormat OutputFormatOfName(const wxString& templateName)
{
    // Lower case makes "NOW.JSON" count as JSON. Only the ending matters, so "now.json.txt" is
    // plain text.
    const wxString lower = templateName.Lower();
    if (lower.EndsWith(".json"))
        return OutputFormat::Json;
    if (lower.EndsWith(".xml"))
        return OutputFormat::Xml;
    if (lower.EndsWith(".rds"))
        return OutputFormat::RadioText;
    return OutputFormat::Text;
}

wxString OutputTemplateErrorText(const OutputTemplateError& error)
{
    wxString what;
    switch (error.kind) {
    case OutputTemplateError::Kind::UnknownPlaceholder:
        // TRANSLATORS: an output template's error; %s is the placeholder as
        // written in the template, braces included, e.g. {temperatura}
        what = wxString::Format(_("unknown placeholder %s"), error.placeholder);
        break;
    case OutputTemplateError::Kind::NoSuchStation:
        // TRANSLATORS: an output template's error; %s is a placeholder with a
        // station number, e.g. {temperature@3}, when no third station is set up
        what = wxString::Format(_("%s names a station that is not set up"), error.placeholder);
        break;
    case OutputTemplateError::Kind::UnclosedBrace:
        // TRANSLATORS: an output template's error. Keep { and {{ unchanged;
        // "brace" is the character {
        what = _("\"{\" is not closed on its line (write \"{{\" for a brace)");
        break;
    case OutputTemplateError::Kind::NotUtf8:
        // TRANSLATORS: an output template's error: the file was saved in
        // another encoding
        what = _("the text is not UTF-8");
        break;
    // This kind and the next concern the whole template, so they return their own sentence instead
    // of the one below with a line and column.
    case OutputTemplateError::Kind::TooLarge:
        // TRANSLATORS: an output template's error; the first %s is the
        // template's file name
        return wxString::Format(_("Template %s: it is larger than 1 MB"), error.templateName);
    case OutputTemplateError::Kind::OutputTooLarge:
        // TRANSLATORS: an output template's error; the first %s is the
        // template's file name
        return wxString::Format(
            _("Template %s: filled in, it would be larger than 4 MB"), error.templateName);
    }
    return wxString::Format(
        // TRANSLATORS: an output template's error. The first %s is the
        // template's file name, the last one of the errors above
        _("Template %s, line %d, column %d: %s"), error.templateName, error.line, error.column,
        what);
}

OutputTemplateParse ParseOutputTemplate(
    const std::string& bytes, const wxString& templateName, const std::set<int>& stations)
{
    // Tested before decoding, so that an oversized file costs no further memory. Exactly 1,048,576
    // bytes still pass, and a byte-order mark counts towards them.
    if (bytes.size() > kMaxTemplateBytes) {
        OutputTemplateParse refused;
        refused.error.kind = OutputTemplateError::Kind::TooLarge;
        refused.error.templateName = templateName;
        return refused;
    }
    // The mark is cut off before decoding; otherwise it would be the first literal character and
    // shift the columns of the first line.
    const bool marked = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const std::string body = marked ? bytes.substr(3) : bytes;
    std::u32string text;
    std::size_t badAt = 0;
    if (!DecodeUtf8(body, text, badAt)) {
        // `badAt` is an offset in bytes, while positions are reported in characters. Decoding the
        // part before it again gives a text whose length is the column count wanted: after "añ"
        // the offset is 3 but the column is 3 as well, being the third character.
        std::u32string before;
        std::size_t unused = 0;
        DecodeUtf8(body.substr(0, badAt), before, unused);
        return Failure(OutputTemplateError::Kind::NotUtf8, templateName, before, before.size(),
            std::u32string());
    }

    OutputTemplate parsed;
    parsed.format = OutputFormatOfName(templateName);
    std::u32string literal;
    // Does nothing when no text is pending, so two adjacent placeholders have no empty piece
    // between them.
    const auto flushLiteral = [&] {
        if (literal.empty())
            return;
        OutputTemplatePiece piece;
        piece.literal = literal;
        parsed.pieces.push_back(piece);
        literal.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // True when the next character is the same one, which matters only for braces.
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        // A closing brace is literal whether single or doubled, an opening one only when doubled.
        // "{{{wind}}}" thus gives a brace, the field and a brace: the first pair is literal, the
        // third "{" opens the placeholder, the first "}" closes it and the last two make one.
        if (c == U'}' || (c == U'{' && doubled)) {
            literal += c;
            if (doubled)
                ++i;
            continue;
        }
        if (c != U'{') {
            literal += c;
            continue;
        }
        // The search stops at a line end, so a forgotten "}" is reported where it is missing and
        // does not swallow the following lines. A JSON template has to double its own opening
        // braces for the same reason.
        std::size_t close = i + 1;
        while (close < text.size() && text[close] != U'}' && !IsLineEnd(text[close]))
            ++close;
        if (close == text.size() || text[close] != U'}')
            return Failure(OutputTemplateError::Kind::UnclosedBrace, templateName, text, i,
                text.substr(i, close - i));
        // Kept with its braces for the error messages; `name` is the part between them.
        const std::u32string placeholder = text.substr(i, close - i + 1);
        std::u32string name = text.substr(i + 1, close - i - 1);
        OutputTemplatePiece piece;
        piece.isField = true;
        const std::size_t at = name.find(U'@');
        if (at != std::u32string::npos) {
            const std::u32string number = name.substr(at + 1);
            // Exactly one digit from 1 to 9 may follow the first "@". "@", "@0", "@12" and "@1@2"
            // are all refused as unknown placeholders.
            if (number.size() != 1 || number[0] < U'1' || number[0] > U'9')
                return Failure(OutputTemplateError::Kind::UnknownPlaceholder, templateName, text, i,
                    placeholder);
            // For {humidity@3} the station becomes 3 and the name is cut to "humidity" for the
            // lookup.
            piece.station = static_cast<int>(number[0] - U'0');
            name.erase(at);
        }
        if (!FieldOfName(name, piece.field))
            return Failure(
                OutputTemplateError::Kind::UnknownPlaceholder, templateName, text, i, placeholder);
        // A placeholder without "@" is tested too, as station 1, so the set needs 1 for plain
        // names to work.
        if (stations.count(piece.station) == 0)
            return Failure(
                OutputTemplateError::Kind::NoSuchStation, templateName, text, i, placeholder);
        // The text before the placeholder has to go in first, as the order of the pieces is the
        // order of the output.
        flushLiteral();
        parsed.pieces.push_back(piece);
        // Moves to the "}", which the loop's own increment then steps over.
        i = close;
    }
    // Text after the last placeholder is still pending here. An empty template ends with no
    // pieces, yet counts as parsed.
    flushLiteral();
    OutputTemplateParse result;
    result.parsed = std::move(parsed);
    return result;
}
