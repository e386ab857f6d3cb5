/*
 * Turns a parsed template into the bytes of an output. The pieces are taken in order: literals are
 * copied, while a field is looked up for its station, escaped for the template's format and
 * appended. Radio text is then folded into one line, and the whole text is encoded last. The size
 * limit is tested both while the text grows and on the final bytes, since encoding can make it
 * longer. StationTexts lives for one rendering and keeps the spoken words it has already made.
 */
#include "weather/export/OutputRenderer.h"

#include "weather/export/ForecastFields.h"
#include "weather/export/OutputEscaping.h"
#include "weather/export/WarningFields.h"
#include "weather/export/TemperatureClip.h"
#include "app/text/Utf8Text.h"
#include "weather/export/spoken/SpokenWeather.h"

namespace {

// Each station's words are made once per output, and only when asked for.
class StationTexts {
public:
    // Keeps a reference to the stations, not a copy, so the map has to outlive this object.
    StationTexts(const OutputStations& stations, SpokenLanguage language)
        : m_stations(stations)
        , m_language(language)
    {
    }

    std::u32string Text(OutputField field, int station)
    {
        // A station missing from the map is no error: its fields are read from `m_unknown`.
        const auto found = m_stations.find(station);
        const OutputValues& values = found == m_stations.end() ? m_unknown : found->second;
        switch (field) {
        case OutputField::Location:
            return ToCodePoints(values.location);
        case OutputField::Temperature:
            return ToCodePoints(values.temperature);
        case OutputField::TemperatureDecimals:
            return ToCodePoints(values.temperatureDecimals);
        case OutputField::Humidity:
            return ToCodePoints(values.humidity);
        case OutputField::Wind:
            return ToCodePoints(values.wind);
        case OutputField::WindDirection:
            return ToCodePoints(values.windDirection);
        case OutputField::ObservationTime:
            return ToCodePoints(values.observationTime);
        case OutputField::ObservationPoint:
            return ToCodePoints(values.observationPoint);
        case OutputField::ObservationHour:
            return ToCodePoints(values.observationHour);
        case OutputField::ObservationAge:
            return ToCodePoints(values.observationAge);
        case OutputField::Status:
            return ToCodePoints(values.status);
        case OutputField::Reason:
            return ToCodePoints(values.reason);
        case OutputField::Source:
            return ToCodePoints(values.source);
        case OutputField::Clip:
            // The clip is derived from the whole-degree temperature, not from the one with
            // decimals.
            return ToCodePoints(TemperatureClip(values.temperature));
        case OutputField::SpokenTemperature:
            // Spoken words are UTF-8 strings, unlike the wxString values above, so they need their
            // own decoding.
            return DecodeUtf8Lenient(Spoken(station, values).temperature);
        case OutputField::SpokenHumidity:
            return DecodeUtf8Lenient(Spoken(station, values).humidity);
        case OutputField::SpokenWind:
            return DecodeUtf8Lenient(Spoken(station, values).wind);
        case OutputField::Spoken:
            return DecodeUtf8Lenient(Spoken(station, values).sentence);
        // Forecast fields share one call: the field itself tells ForecastFieldText what to return.
        case OutputField::ForecastPlace:
        case OutputField::ForecastIssued:
        case OutputField::TodayMax:
        case OutputField::TodayMin:
        case OutputField::TodayRain:
        case OutputField::TodaySky:
        case OutputField::TomorrowMax:
        case OutputField::TomorrowMin:
        case OutputField::TomorrowRain:
        case OutputField::TomorrowSky:
        case OutputField::SpokenForecast:
            return ToCodePoints(ForecastFieldText(field, values.forecast, m_language));
        case OutputField::Gust:
            return ToCodePoints(values.gust);
        case OutputField::GustDirection:
            return ToCodePoints(values.gustDirection);
        case OutputField::Precipitation:
            return ToCodePoints(values.precipitation);
        case OutputField::Pressure:
            return ToCodePoints(values.pressure);
        case OutputField::PressureTrend:
            return ToCodePoints(values.pressureTrend);
        case OutputField::ObservedMax:
            return ToCodePoints(values.observedMax);
        case OutputField::ObservedMaxTime:
            return ToCodePoints(values.observedMaxTime);
        case OutputField::ObservedMin:
            return ToCodePoints(values.observedMin);
        case OutputField::ObservedMinTime:
            return ToCodePoints(values.observedMinTime);
        case OutputField::WarningLevel:
        case OutputField::Warnings:
        case OutputField::SpokenWarnings:
            return ToCodePoints(WarningFieldText(field, values.warnings, m_language));
        }
        // The switch has no default; a value outside the enumeration shows nothing.
        return std::u32string();
    }

private:
    const SpokenWeather& Spoken(int station, const OutputValues& values)
    {
        const auto found = m_spoken.find(station);
        if (found != m_spoken.end())
            return found->second;
        // A template with both {spokenWind} and {spoken} for station 2 calls SpeakWeather once.
        // Returning a reference is sound because later insertions into a std::map do not move its
        // elements.
        return m_spoken.emplace(station, SpeakWeather(values, m_language)).first->second;
    }

    const OutputStations& m_stations;
    SpokenLanguage m_language;
    // Stays as constructed: "N/A" for the fields that default to it, empty for the other strings.
    OutputValues m_unknown;
    std::map<int, SpokenWeather> m_spoken;
};

bool IsBlank(char32_t c)
{
    // Takes in the C0 and C1 controls, the space, DEL and the Unicode line and paragraph
    // separators. The no-break space U+00A0 is not a blank here and is kept.
    return c <= 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// One line, blanks of any kind folded into single spaces, cut to what an RDS
// receiver shows.
std::u32string AsRadioText(const std::u32string& text)
{
    std::u32string line;
    for (const char32_t c : text) {
        // A blank is written only after a non-blank, which drops leading blanks and folds runs: "
        // 18\r\n N" becomes "18 N".
        if (!IsBlank(c))
            line += c;
        else if (!line.empty() && line.back() != U' ')
            line += U' ';
    }
    if (line.size() > kRadioTextLength)
        line.resize(kRadioTextLength);
    // A run of blanks at the end leaves one space, and so can the cut: if the 64th character is a
    // space, the line ends up with 63. Trimming has to come after the cut for this reason.
    while (!line.empty() && line.back() == U' ')
        line.pop_back();
    return line;
}

} // namespace

EncodedOutput RenderOutput(
    const OutputTemplate& parsed, const OutputStations& stations, const OutputOptions& options)
{
    StationTexts texts(stations, options.language);
    // Both UTF-8 forms can hold any character. For the other encodings JSON and XML values are
    // escaped down to ASCII, so the encoder has nothing to replace in them.
    const bool asciiOnly
        = options.encoding != OutputEncoding::Utf8 && options.encoding != OutputEncoding::Utf8Bom;
    std::u32string text;
    // Holds no bytes, just the flag, so an oversized output is never handed back in part.
    EncodedOutput tooLarge;
    tooLarge.tooLarge = true;
    for (const OutputTemplatePiece& piece : parsed.pieces) {
        // Every character is at least one byte: past the limit already.
        if (text.size() > kMaxOutputBytes)
            return tooLarge;
        if (!piece.isField) {
            // Literals are not escaped: they are the template's own markup.
            text += piece.literal;
            continue;
        }
        const std::u32string value = texts.Text(piece.field, piece.station);
        switch (parsed.format) {
        case OutputFormat::Json:
            text += EscapeForJson(value, asciiOnly);
            break;
        case OutputFormat::Xml:
            text += EscapeForXml(value, asciiOnly);
            break;
        case OutputFormat::Text:
        case OutputFormat::RadioText:
            text += value;
            break;
        }
    }
    // Done on the whole text, because literals and values can both bring line ends and the length
    // limit counts them together.
    if (parsed.format == OutputFormat::RadioText)
        text = AsRadioText(text);
    EncodedOutput encoded = EncodeOutput(text, options.encoding, options.lineEnd);
    // Needed besides the test in the loop: that one counts characters before the last piece is
    // added, and a character can take several bytes.
    return encoded.bytes.size() > kMaxOutputBytes ? tooLarge : encoded;
}
