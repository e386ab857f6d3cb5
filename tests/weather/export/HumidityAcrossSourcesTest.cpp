// One station reads the same whatever the source: the region file writes
// humidity as "71", the station's file and OpenData as "71.0"; the export
// file says "humidity=71" for all three, in any language.
#include "weather/export/ExportFormat.h"
#include "weather/http/LineSplitter.h"
#include "weather/source/ObservationParser.h"
#include "weather/source/OpenDataParser.h"
#include "weather/source/StationFileParser.h"
#include "weather/source/TextDecoding.h"

#include "support/ScopedNumericLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds the body to a parser line by line, as a download does.
template <typename Parser> void Feed(Parser& parser, const std::string& body)
{
    // The agency's bytes are not UTF-8 (0xF3 stands for ó), so each line is decoded before the
    // parser sees it. The parser's answer is passed back to the splitter.
    const LineSink sink
        = [&parser](const std::string& line) { return parser.Feed(DecodeAgencyLine(line)); };
    LineSplitter splitter;
    // Finish is called only if Feed returned true.
    if (splitter.Feed(body.data(), body.size(), sink))
        splitter.Finish(sink);
}

// The quoted name in the data row matches the one given to the parser. Only the humidity varies,
// so the other columns can't explain a difference between cases.
Observation FromRegionFile(const std::string& humidity)
{
    Observation observation;
    ObservationParser parser(observation, "Madrid, Retiro");
    Feed(parser,
        "\"Comunidad de Madrid\"\r\n"
        "Actualizado: 15/12/2026 11:00 hora oficial\r\n"
        "Fecha y hora: 15/12/2026 11:20\r\n"
        "\r\n"
        "\"Estaci\xF3n\",\"Fecha\",\"Temperatura\",\"Viento\",\"Direcci\xF3n\","
        "\"Racha\",\"Dir\",\"Prec\",\"Pres\",\"Tend\",\"Humedad\"\r\n"
        "\"Madrid, Retiro\",\"15/12/2026 11:00\",\"5.2\",\"9\",\"SO\",\"15\","
        "\"SO\",\"0.0\",\"942.7\",\"-0.2\",\""
            + humidity + "\"\r\n");
    return observation;
}

Observation FromStationFile(const std::string& humidity)
{
    Observation observation;
    StationFileParser parser(observation);
    // The literal is split after \xBA because the C that follows is a hex digit and would
    // otherwise be read as part of the escape.
    Feed(parser,
        "\"Madrid, Retiro\"\r\n"
        "Actualizado: 15/12/2026 11:00 hora oficial\r\n\r\n"
        "\"Fecha y hora oficial\",\"Temperatura (\xBA"
        "C)\",\"Velocidad del viento (km/h)\",\"Direcci\xF3n del viento\",\"Racha (km/h)\","
        "\"Direcci\xF3n de racha\",\"Precipitaci\xF3n (mm)\",\"Presi\xF3n (hPa)\","
        "\"Tendencia (hPa)\",\"Humedad (%)\"\r\n"
        "\"15/12/2026 11:00\",\"5.2\",\"9\",\"SO\",\"15\",\"SO\",\"0.0\",\"942.7\",\"-0.2\",\""
            + humidity + "\"\r\n");
    return observation;
}

// Humidity is inserted without quotes, so it arrives as a JSON number such as 23.0 and not as
// text. The record is from 10:00 UTC, twenty minutes before the time passed in, and matches 11:00
// official time in the other two sources.
Observation FromOpenData(const std::string& humidity)
{
    return ParseOpenDataRecords("[{\"idema\":\"3195\",\"fint\":\"2026-12-15T10:00:00+0000\","
                                "\"ubi\":\"MADRID RETIRO\",\"ta\":5.2,\"hr\":"
            + humidity + "}]",
        "mad", 1797330000 /* 2026-12-15T10:20:00 UTC */)
        .observation;
}

TEST(HumidityAcrossSources, IsAWholePercentInTheExportFile)
{
    // Set before the table is built, so parsing as well as writing runs under a decimal comma.
    // Values such as "50.5" must still be read with their point.
    ScopedNumericLocale spanish("es_ES");
    ASSERT_TRUE(spanish.IsOk()) << "Spanish locale is missing; run scripts/setup-debian.sh --test";
    // The fractions pin the rounding: 22.6 gives 23, and the half in 50.5 goes up to 51, where
    // rounding to even would give 50.
    const struct {
        const char* source;
        Observation observation;
        const char* expected;
    } cases[] = {
        { "region file", FromRegionFile("71"), "humidity=71\r\n" },
        { "station file", FromStationFile("51.0"), "humidity=51\r\n" },
        { "station file, a half", FromStationFile("50.5"), "humidity=51\r\n" },
        { "OpenData", FromOpenData("23.0"), "humidity=23\r\n" },
        { "OpenData, tenths", FromOpenData("22.6"), "humidity=23\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // The observation keeps the source's decimal point; the comma appears only in the exported
        // bytes.
        ASSERT_EQ("5.2", c.observation.temperatureDecimals); // the row was read
        const std::string bytes = ExportFileBytes(c.observation);
        // The line end in the expected text matters: without it "humidity=51" would also be found
        // in "humidity=51.0".
        EXPECT_NE(std::string::npos, bytes.find(c.expected)) << bytes;
        EXPECT_NE(std::string::npos, bytes.find("temperatureDecimals=5,2\r\n")) << bytes;
    }
}

} // namespace
