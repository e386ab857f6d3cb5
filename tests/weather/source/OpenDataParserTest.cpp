/*
 * Gives hand-written JSON to the two functions that read the agency's OpenData service and
 * compares the results as text. ParseOpenDataEnvelope reads the first answer, which holds a status
 * and the address of the data; ParseOpenDataRecords reads the data found there, an array of hourly
 * records, picks the newest and puts its values into an Observation. Record wraps the fields of a
 * case into one record, and ExpectReading compares a whole reading, failures included. Bodies are
 * raw bytes, since decoding them belongs to the parser's work.
 */
#include "weather/source/OpenDataParser.h"

#include "support/ScopedNumericLocale.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Outcomes by name in failure messages; found by argument lookup, so not in
// the unnamed namespace.
static void PrintTo(EnvelopeOutcome outcome, std::ostream* out)
{
    // Indexed by the enumerator's value, so the names must stand in the order of the enumerators
    // and a new one needs its name here, or the index runs past the end.
    static const char* const names[]
        = { "Ok", "EmptyBody", "InvalidJson", "NotAnEnvelope", "AgencyStatus", "MissingData" };
    *out << names[static_cast<int>(outcome)];
}

static void PrintTo(DataOutcome outcome, std::ostream* out)
{
    // The same rule as above holds here: one name for each DataOutcome, in the order of their
    // values.
    static const char* const names[]
        = { "Ok", "EmptyBody", "InvalidJson", "NotARecordList", "NoRecords" };
    *out << names[static_cast<int>(outcome)];
}

namespace {

// The region decides which official clock applies. In December 10:00 UTC is 11:00 on the peninsula
// but 10:00 in the Canary Islands.
const char* const kPeninsula = "mad";
const char* const kCanary = "coo";

// One record of the hour ending 10:00 UTC on 15 December 2026, with the
// given fields after its station and time.
std::string Record(const std::string& fields, const std::string& fint = "2026-12-15T10:00:00+0000")
{
    // The comma is written only when fields follow, because a trailing one would make the JSON
    // invalid. Nothing is escaped, so the fields have to be valid JSON members unless a case wants
    // otherwise, and an empty time gives a record with an empty "fint".
    return "{\"idema\":\"3195\",\"fint\":\"" + fint + "\"" + (fields.empty() ? "" : ",") + fields
        + "}";
}

const std::string kFull = "\"lon\":-3.678,\"prec\":0.0,\"alt\":667.0,\"vmax\":4.1,\"vv\":2.5,"
                          "\"dv\":225.0,\"lat\":40.411,\"dmax\":230.0,\"ubi\":\"MADRID RETIRO\","
                          "\"pres\":942.7,\"hr\":78.0,\"tamin\":4.9,\"ta\":5.2,\"tamax\":5.6";

struct Expected {
    DataOutcome outcome;
    // False for a record that has a usable time but no reading. The outcome is still Ok then, so
    // the two have to be checked separately.
    bool tookValues;
    const char* location; // UTF-8
    // For Ok it must be written "15/12/2026 11:00", in official time, because ExpectReading cuts
    // the year and the hour out of it by position. For a failure it is compared whole.
    const char* time;
    const char* temperatureDecimals;
    const char* temperature;
    const char* humidity;
    const char* wind;
    const char* windDirection;
};

void ExpectReading(const Expected& expected, const OpenDataReading& actual)
{
    const Observation& obs = actual.observation;
    EXPECT_EQ(expected.outcome, actual.outcome);
    EXPECT_EQ(expected.tookValues, actual.TookValues());
    // The station counts as found exactly when the outcome is Ok, even if its record held no
    // values.
    EXPECT_EQ(expected.outcome == DataOutcome::Ok, obs.stationFound);
    EXPECT_EQ(wxString::FromUTF8(expected.location), obs.location);
    EXPECT_EQ(obs.location, obs.observationPoint);
    // The time written out in words, "martes, 15 diciembre 2026 a las 11:00".
    if (expected.outcome == DataOutcome::Ok) {
        // From "15/12/2026 11:00", substr(11) leaves "11:00", so the text has to end in " a las
        // 11:00". Weekday and month are not compared here; the full date is checked through
        // observationHour further down.
        EXPECT_TRUE(obs.observationTime.EndsWith(" a las " + wxString(expected.time).substr(11)))
            << obs.observationTime;
        // Four characters from position 6 are the year, "2026".
        EXPECT_TRUE(obs.observationTime.Contains(wxString(expected.time).substr(6, 4)))
            << obs.observationTime;
    } else {
        EXPECT_EQ(wxString(expected.time), obs.observationTime);
    }
    // The same official hour as the agency's CSV files give it.
    EXPECT_EQ(
        wxString(expected.outcome == DataOutcome::Ok ? expected.time : ""), obs.observationHour);
    // The temperature is rounded to one decimal and always has one: 12.25 is expected as "12.3"
    // and 12.0 as "12.0".
    EXPECT_EQ(wxString(expected.temperatureDecimals), obs.temperatureDecimals);
    EXPECT_EQ(wxString(expected.temperature), obs.temperature);
    EXPECT_EQ(wxString(expected.humidity), obs.humidity);
    EXPECT_EQ(wxString(expected.wind), obs.wind);
    EXPECT_EQ(wxString(expected.windDirection), obs.windDirection);
}

// What an Observation holds when no record was used: "N/A" throughout, except for the whole
// degree, which is empty.
const Expected kNothing
    = { DataOutcome::NoRecords, false, "N/A", "N/A", "N/A", "", "N/A", "N/A", "N/A" };

Expected Failed(DataOutcome outcome)
{
    // Works on a copy, so kNothing stays as it is for the other cases. A failure may differ from
    // it in the outcome alone; no value may slip through from a body that was refused.
    Expected expected = kNothing;
    expected.outcome = outcome;
    return expected;
}

struct RecordsCase {
    const char* what;
    std::string body;
    const char* region;
    Expected expected;
};

// Times without an offset are taken as UTC. On 25 October 2026 the peninsula shows 02:00 twice,
// and 01:00 UTC is the second of the two. Halves round up: -0.05 gives "0.0" and 1.5 gives "2",
// and a rounded zero has no minus sign. Speed 0 reads "Calma" whatever the direction says, while a
// missing speed leaves the direction standing. Numbers written as text are accepted, so "vv" of
// "1" is 3.6 km/h and reads 4. Of two records for one hour the first wins.
const RecordsCase kRecordsCases[] = {
    { "a full record", "[" + Record(kFull) + "]", kPeninsula,
        { DataOutcome::Ok, true, "MADRID RETIRO", "15/12/2026 11:00", "5.2", "5", "78.0", "9",
            "Sudoeste" } },
    { "time without offset, Canary Islands", "[" + Record(kFull, "2026-12-15T10:00:00") + "]",
        kCanary,
        { DataOutcome::Ok, true, "MADRID RETIRO", "15/12/2026 10:00", "5.2", "5", "78.0", "9",
            "Sudoeste" } },
    { "Canary summer time", "[" + Record(kFull, "2026-07-15T10:00:00+0000") + "]", kCanary,
        { DataOutcome::Ok, true, "MADRID RETIRO", "15/07/2026 11:00", "5.2", "5", "78.0", "9",
            "Sudoeste" } },
    { "peninsula, hour shown twice at the autumn change",
        "[" + Record(kFull, "2026-10-25T01:00:00+0000") + "]", kPeninsula,
        { DataOutcome::Ok, true, "MADRID RETIRO", "25/10/2026 02:00", "5.2", "5", "78.0", "9",
            "Sudoeste" } },
    { "records out of order: the newest hour",
        "[" + Record("\"ta\":8.1", "2026-12-15T08:00:00+0000") + ","
            + Record("\"ta\":10.4", "2026-12-15T10:00:00+0000") + ","
            + Record("\"ta\":9.6", "2026-12-15T09:00:00") + ","
            + Record("\"ta\":3.0", "2026-12-14T23:00:00") + "]",
        kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "10.4", "10", "N/A", "N/A", "N/A" } },
    { "records without a usable time are passed over",
        "[" + Record("\"ta\":7.7", "2026-12-15T09:00:00") + "," + Record("\"ta\":1.0", "yesterday")
            + ",{\"idema\":\"3195\",\"ta\":2.0},"
            + "{\"idema\":\"3195\",\"fint\":null,\"ta\":2.5},42,\"text\",null]",
        kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 10:00", "7.7", "8", "N/A", "N/A", "N/A" } },
    { "two records of the same hour: the first",
        "[" + Record("\"ta\":1.5") + "," + Record("\"ta\":2.5") + "]", kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "1.5", "2", "N/A", "N/A", "N/A" } },
    { "no wind fields", "[" + Record("\"ubi\":\"A\",\"ta\":12.0,\"hr\":50") + "]", kPeninsula,
        { DataOutcome::Ok, true, "A", "15/12/2026 11:00", "12.0", "12", "50.0", "N/A", "N/A" } },
    { "calm", "[" + Record("\"ta\":12.0,\"vv\":0.0,\"dv\":0.0") + "]", kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "12.0", "12", "N/A", "0", "Calma" } },
    { "calm without a direction", "[" + Record("\"ta\":12.0,\"vv\":0") + "]", kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "12.0", "12", "N/A", "0", "Calma" } },
    { "direction without a speed", "[" + Record("\"ta\":12.0,\"dv\":90") + "]", kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "12.0", "12", "N/A", "N/A", "Este" } },
    { "just below zero is never -0", "[" + Record("\"ta\":-0.04,\"hr\":-0.01") + "]", kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "0.0", "0", "0.0", "N/A", "N/A" } },
    { "a half below zero rounds up", "[" + Record("\"ta\":-0.05") + "]", kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "0.0", "0", "N/A", "N/A", "N/A" } },
    { "below zero", "[" + Record("\"ta\":-0.06") + "]", kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "-0.1", "0", "N/A", "N/A", "N/A" } },
    { "a whole degree and a half below zero", "[" + Record("\"ta\":-2.5") + "]", kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "-2.5", "-2", "N/A", "N/A", "N/A" } },
    { "more decimals than one", "[" + Record("\"ta\":12.25,\"hr\":78.04") + "]", kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "12.3", "12", "78.0", "N/A", "N/A" } },
    { "values written as text", "[" + Record("\"ta\":\"12.3\",\"hr\":\"61\",\"vv\":\"1\"") + "]",
        kPeninsula,
        { DataOutcome::Ok, true, "N/A", "15/12/2026 11:00", "12.3", "12", "61.0", "4", "N/A" } },
    { "only station and time", "[" + Record("") + "]", kPeninsula,
        { DataOutcome::Ok, false, "N/A", "15/12/2026 11:00", "N/A", "", "N/A", "N/A", "N/A" } },
    { "nulls and values that are no numbers",
        "[" + Record("\"ubi\":null,\"ta\":null,\"hr\":\"n/d\",\"vv\":true,\"dv\":[1]") + "]",
        kPeninsula,
        { DataOutcome::Ok, false, "N/A", "15/12/2026 11:00", "N/A", "", "N/A", "N/A", "N/A" } },
    { "empty array", "[]", kPeninsula, kNothing },
    { "no record has a time", "[" + Record("\"ta\":1.0", "") + "]", kPeninsula, kNothing },
    { "empty body", "", kPeninsula, Failed(DataOutcome::EmptyBody) },
    { "blank body", " \r\n", kPeninsula, Failed(DataOutcome::EmptyBody) },
    { "invalid JSON", "[" + Record(kFull), kPeninsula, Failed(DataOutcome::InvalidJson) },
    { "a web page", "<html><body>Error</body></html>", kPeninsula,
        Failed(DataOutcome::InvalidJson) },
    { "an envelope instead of the records",
        "{\"descripcion\":\"exito\",\"estado\":200,\"datos\":\"https://example.invalid/d\"}",
        kPeninsula, Failed(DataOutcome::NotARecordList) },
};

} // namespace

TEST(OpenDataParser, Records)
{
    for (const RecordsCase& c : kRecordsCases) {
        SCOPED_TRACE(c.what);
        // The optional third argument, the current time, is left out;
        // ARecordFromTheFutureIsNotTheNewest is the one test that passes it.
        ExpectReading(c.expected, ParseOpenDataRecords(c.body, c.region));
    }
}

TEST(OpenDataParser, GustPrecipitationAndPressure)
{
    // These fields are empty when missing, not "N/A" like wind and humidity. The gust direction
    // depends on the gust: without "vmax", or with a gust of 0, the 230 degrees are dropped. One
    // decimal is kept with halves going up, so 1.25 gives 1.3 and the text "1013.25" gives 1013.3.
    const struct {
        const char* what;
        std::string fields;
        const char* gust;
        const char* gustDirection;
        const char* precipitation;
        const char* pressure;
    } cases[] = {
        // 4.1 m/s is 14.76 km/h; "dmax" 230 degrees.
        { "full record", kFull, "15", "Sudoeste", "0.0", "942.7" },
        { "without vmax", "\"ta\":5.2,\"dmax\":230.0,\"prec\":1.25", "", "", "1.3", "" },
        { "calm gust", "\"ta\":5.2,\"vmax\":0,\"dmax\":230.0,\"pres\":\"1013.25\"", "0", "", "",
            "1013.3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Observation obs
            = ParseOpenDataRecords("[" + Record(c.fields) + "]", kPeninsula).observation;
        EXPECT_EQ(wxString(c.gust), obs.gust);
        EXPECT_EQ(wxString(c.gustDirection), obs.gustDirection);
        EXPECT_EQ(wxString(c.precipitation), obs.precipitation);
        EXPECT_EQ(wxString(c.pressure), obs.pressure);
        EXPECT_EQ("", obs.pressureTrend); // OpenData gives none
    }
}

// The day is the newest record's date on the station's official clock: the
// peninsula's midnight is 23:00 UTC in winter, the Canary Islands' 00:00.
TEST(OpenDataParser, DaysHighAndLowOnTheOfficialClock)
{
    // The records are out of order on purpose. The newest, 01:00 UTC on the 16th, makes that the
    // day in both regions. On the peninsula 23:00 UTC is already 00:00 of the 16th and its 4.0
    // counts, while 22:00 UTC with 9.0 is still the day before. The same 4.0 comes again at 01:00
    // local time, and the earlier time is the one reported. In the Canary Islands the day starts
    // with the record of 00:00 UTC. The 23:30 record has no temperature and must not disturb
    // either value.
    const std::string body = "[" + Record("\"ta\":4.0", "2026-12-16T00:00:00") + ","
        + Record("\"ta\":3.0", "2026-12-16T01:00:00") + ","
        + Record("\"hr\":80.0", "2026-12-15T23:30:00") + ","
        + Record("\"ta\":4.0", "2026-12-15T23:00:00") + ","
        + Record("\"ta\":9.0", "2026-12-15T22:00:00") + ","
        + Record("\"ta\":-1.0", "2026-12-15T06:00:00") + "]";
    const struct {
        const char* region;
        const char* max;
        const char* maxTime;
        const char* min;
        const char* minTime;
    } cases[] = {
        { kPeninsula, "4.0", "00:00", "3.0", "02:00" },
        { kCanary, "4.0", "00:00", "3.0", "01:00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        const Observation obs = ParseOpenDataRecords(body, c.region).observation;
        // Both regions share the newest record; only the day around it and the written times
        // differ.
        EXPECT_EQ("3.0", obs.temperatureDecimals);
        EXPECT_EQ(wxString(c.max), obs.observedMax);
        EXPECT_EQ(wxString(c.maxTime), obs.observedMaxTime);
        EXPECT_EQ(wxString(c.min), obs.observedMin);
        EXPECT_EQ(wxString(c.minTime), obs.observedMinTime);
    }
}

TEST(OpenDataParser, WindSpeedAndDirection)
{
    struct Case {
        const char* fields;
        const char* wind;
        const char* direction;
    };
    // Each of the eight names covers 45 degrees around its own direction, with the lower edge
    // included: 22.4 is still "Norte", 22.5 is "Nordeste", and from 337.5 it is "Norte" again. 360
    // is accepted, 360.1 and -1 are not. Speed and direction are judged apart, so a bad one leaves
    // the other in place. A speed of 0.1 rounds to "0" but is not calm and keeps its direction.
    const Case cases[] = {
        { "\"vv\":0.7,\"dv\":0", "3", "Norte" }, // 2.52 km/h
        { "\"vv\":1.25,\"dv\":22.4", "5", "Norte" }, // 4.5 km/h: a half rounds up
        { "\"vv\":0.1,\"dv\":22.5", "0", "Nordeste" },
        { "\"vv\":10,\"dv\":67.4", "36", "Nordeste" },
        { "\"vv\":10,\"dv\":67.5", "36", "Este" },
        { "\"vv\":3.3,\"dv\":135", "12", "Sudeste" },
        { "\"vv\":3.3,\"dv\":180", "12", "Sur" },
        { "\"vv\":3.3,\"dv\":225", "12", "Sudoeste" },
        { "\"vv\":3.3,\"dv\":270", "12", "Oeste" },
        { "\"vv\":3.3,\"dv\":337.4", "12", "Noroeste" },
        { "\"vv\":3.3,\"dv\":337.5", "12", "Norte" },
        { "\"vv\":3.3,\"dv\":360", "12", "Norte" },
        { "\"vv\":3.3,\"dv\":360.1", "12", "N/A" },
        { "\"vv\":3.3,\"dv\":-1", "12", "N/A" },
        { "\"vv\":-1,\"dv\":90", "N/A", "Este" },
        { "\"vv\":45.2", "163", "N/A" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const Observation obs
            = ParseOpenDataRecords("[" + Record(c.fields) + "]", kPeninsula).observation;
        EXPECT_EQ(wxString(c.wind), obs.wind);
        EXPECT_EQ(wxString(c.direction), obs.windDirection);
    }
}

// The place name in the data's two encodings: ISO-8859-15 has the euro sign
// where ISO-8859-1 has the currency sign.
TEST(OpenDataParser, PlaceNameEncodings)
{
    struct Case {
        const char* what;
        std::string ubi; // raw bytes
        const char* expected; // UTF-8
    };
    // A byte such as \xD1 followed by a plain letter is not valid UTF-8, and the text is then read
    // as ISO-8859-15, where \xA4 is the euro sign. In the last case \xC3 would start a two-byte
    // character but the closing quote follows, so it becomes "Ã". The literals are split because
    // the "A" after an escape is a hexadecimal digit and would be read as part of it.
    const Case cases[] = {
        { "ISO-8859-15",
            "A CORU\xD1"
            "A \xA4",
            "A CORUÑA €" },
        { "UTF-8",
            "A CORU\xC3\x91"
            "A \xE2\x82\xAC",
            "A CORUÑA €" },
        { "ISO-8859-15 letters beyond Latin-1", "\xA6\xA8\xB4\xB8\xBC\xBD\xBE",
            "\xC5\xA0\xC5\xA1\xC5\xBD\xC5\xBE\xC5\x92\xC5\x93\xC5\xB8" },
        { "UTF-8 cut inside a character is read as ISO-8859-15", "ESPA\xC3", "ESPAÃ" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bytes go into the JSON as they are, so the body itself is not valid UTF-8 in some
        // cases and has to be decoded before it can be read as JSON.
        const OpenDataReading reading = ParseOpenDataRecords(
            "[" + Record("\"ubi\":\"" + c.ubi + "\",\"ta\":1") + "]", kCanary);
        EXPECT_EQ(DataOutcome::Ok, reading.outcome);
        EXPECT_EQ(wxString::FromUTF8(c.expected), reading.observation.location);
    }
}

TEST(OpenDataParser, DecimalCommaLocale)
{
    ScopedNumericLocale spanish("es_ES");
    // Ends the test when the locale is missing, as the expected commas could not appear without
    // it.
    ASSERT_TRUE(spanish.IsOk()) << "Spanish locale is missing; run scripts/setup-debian.sh --test";

    struct Case {
        const char* fields;
        const char* decimals;
        const char* temperature;
        const char* humidity;
    };
    const Case cases[] = {
        // Humidity goes out as a whole percent, as the region file writes it.
        { "\"ta\":5.2,\"hr\":78", "5,2", "5", "78" },
        { "\"ta\":-0.04,\"hr\":100", "0,0", "0", "100" },
        { "\"ta\":12.5,\"hr\":9.5", "12,5", "13", "10" },
        { "\"ta\":-12.5", "-12,5", "-12", "N/A" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const Observation obs
            = ParseOpenDataRecords("[" + Record(c.fields) + "]", kPeninsula).observation;
        // Kept with a full stop; the separator comes on the way out.
        EXPECT_FALSE(obs.temperatureDecimals.Contains(","));
        // TemperatureText turns the stored "5.2" into "5,2", so the stored form stays the same in
        // every locale.
        EXPECT_EQ(wxString(c.decimals), obs.TemperatureText());
        EXPECT_EQ(wxString(c.temperature), obs.temperature);
        // HumidityText rounds the stored value to a whole percent with halves going up, so 9.5
        // gives "10". A missing humidity still reads "N/A".
        EXPECT_EQ(wxString(c.humidity), obs.HumidityText());
    }
}

TEST(OpenDataParser, Envelopes)
{
    struct Case {
        const char* what;
        std::string body;
        EnvelopeOutcome outcome;
        int status;
        const char* dataUrl;
        const char* description; // UTF-8
    };
    // The status is judged before the address: 401 gives AgencyStatus even with an address there,
    // and the address is still handed over. Without any status an address is enough for Ok, and
    // the status is then 0. An address that is missing, empty or not a text gives MissingData.
    // Bodies that are blank, not JSON or not an object leave the status at 0 and both texts empty.
    const Case cases[] = {
        { "data to fetch",
            "{\n  \"descripcion\" : \"exito\",\n  \"estado\" : 200,\n  \"datos\" : "
            "\"https://opendata.example.invalid/opendata/sh/4a1b\",\n  \"metadatos\" : "
            "\"https://opendata.example.invalid/opendata/sh/9c2d\"\n}",
            EnvelopeOutcome::Ok, 200, "https://opendata.example.invalid/opendata/sh/4a1b",
            "exito" },
        { "no data for the station",
            "{\"descripcion\":\"No hay datos que satisfagan esos criterios\",\"estado\":404}",
            EnvelopeOutcome::AgencyStatus, 404, "", "No hay datos que satisfagan esos criterios" },
        { "a status other than 200 wins over an address",
            "{\"descripcion\":\"API key invalido\",\"estado\":401,\"datos\":\"https://x.invalid\"}",
            EnvelopeOutcome::AgencyStatus, 401, "https://x.invalid", "API key invalido" },
        { "status written as text", "{\"estado\":\"200\",\"datos\":\"https://x.invalid/d\"}",
            EnvelopeOutcome::Ok, 200, "https://x.invalid/d", "" },
        { "no status, an address", "{\"datos\":\"https://x.invalid/d\"}", EnvelopeOutcome::Ok, 0,
            "https://x.invalid/d", "" },
        { "no address", "{\"descripcion\":\"exito\",\"estado\":200}", EnvelopeOutcome::MissingData,
            200, "", "exito" },
        { "empty address", "{\"estado\":200,\"datos\":\"\"}", EnvelopeOutcome::MissingData, 200, "",
            "" },
        { "address not a text", "{\"estado\":200,\"datos\":7}", EnvelopeOutcome::MissingData, 200,
            "", "" },
        { "description in ISO-8859-15",
            "{\"descripcion\":\"Petici\xF3n con clave err\xF3nea \xA4\",\"estado\":401}",
            EnvelopeOutcome::AgencyStatus, 401, "", "Petición con clave errónea €" },
        { "empty body", "", EnvelopeOutcome::EmptyBody, 0, "", "" },
        { "blank body", "\r\n", EnvelopeOutcome::EmptyBody, 0, "", "" },
        { "invalid JSON", "{\"estado\":200,", EnvelopeOutcome::InvalidJson, 0, "", "" },
        { "a web page", "<html><body>503</body></html>", EnvelopeOutcome::InvalidJson, 0, "", "" },
        { "an array", "[]", EnvelopeOutcome::NotAnEnvelope, 0, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OpenDataEnvelope envelope = ParseOpenDataEnvelope(c.body);
        EXPECT_EQ(c.outcome, envelope.outcome);
        EXPECT_EQ(c.status, envelope.status);
        EXPECT_EQ(c.dataUrl, envelope.dataUrl);
        // The description is for people to read, so its accents must survive from ISO-8859-15, as
        // in "Petición".
        EXPECT_EQ(wxString::FromUTF8(c.description), envelope.description);
    }
}

// What a hostile or broken server may send: values no weather gives, numbers
// in forms the agency never writes, and a record from the future. Each such
// value reads N/A and is named for the log; the rest of the record stands.
TEST(OpenDataParser, ValuesBeyondTheWeatherReadAsMissing)
{
    struct Case {
        const char* fields;
        const char* decimals;
        const char* humidity;
        const char* wind;
        const char* pressure;
        // The refused values as name=value, compared with their order and number. Numbers appear
        // as JSON writes them, so 1e12 becomes 1000000000000.0, and a value given as text keeps
        // its quotes.
        std::vector<wxString> refused;
    };
    // The last case sits at or just inside the limits and must pass whole: -60 degrees, 100
    // percent, 1100 hPa, and 138.8 m/s, which is 499.68 km/h and reads 500. The texts "0x10" and
    // "1e3" are not accepted as numbers at all, so they are missing without being listed as
    // refused. A refused pressure is empty, like a missing one.
    const Case cases[] = {
        { "\"ta\":5.2,\"hr\":1e12", "5.2", "N/A", "N/A", "", { "hr=1000000000000.0" } },
        { "\"ta\":999,\"hr\":50", "N/A", "50.0", "N/A", "", { "ta=999" } },
        { "\"ta\":\"0x10\",\"hr\":\"1e3\"", "N/A", "N/A", "N/A", "", {} },
        { "\"ta\":\"-61\"", "N/A", "N/A", "N/A", "", { "ta=\"-61\"" } },
        { "\"ta\":5,\"vv\":1e11,\"pres\":200", "5.0", "N/A", "N/A", "",
            { "vv=100000000000.0", "pres=200" } },
        { "\"ta\":-60,\"hr\":100,\"vv\":138.8,\"pres\":1100", "-60.0", "100.0", "500", "1100.0",
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const OpenDataReading reading
            = ParseOpenDataRecords("[" + Record(c.fields) + "]", kPeninsula);
        EXPECT_EQ(wxString(c.decimals), reading.observation.temperatureDecimals);
        EXPECT_EQ(wxString(c.humidity), reading.observation.humidity);
        EXPECT_EQ(wxString(c.wind), reading.observation.wind);
        EXPECT_EQ(wxString(c.pressure), reading.observation.pressure);
        // An empty list matters as much as a filled one: it shows that nothing acceptable was
        // reported as refused.
        EXPECT_EQ(c.refused, reading.refused);
    }
}

TEST(OpenDataParser, ARecordFromTheFutureIsNotTheNewest)
{
    // A fixed time, so the result does not depend on the day the test runs.
    const std::time_t now = 1797332400; // 15 December 2026, 11:00 UTC
    // The last record is just 20 minutes ahead of now and on the same day, so it tests the limit
    // more closely than the one in the year 9999. Both are warmer than the valid one and would
    // show at once if they were used.
    const std::string body = "[" + Record("\"ta\":5.2", "2026-12-15T10:00:00+0000") + ","
        + Record("\"ta\":30.0", "9999-12-31T00:00:00+0000") + ","
        + Record("\"ta\":31.0", "2026-12-15T11:20:00+0000") + "]";
    const OpenDataReading reading = ParseOpenDataRecords(body, kPeninsula, now);
    EXPECT_EQ(DataOutcome::Ok, reading.outcome);
    EXPECT_EQ(wxString("5.2"), reading.observation.temperatureDecimals);
    EXPECT_EQ(wxString("5.2"), reading.observation.observedMax); // the future's 31 is no high
}

// An "estado" no int holds is no status, never undefined behaviour.
TEST(OpenDataParser, HugeStatusIsNoStatus)
{
    // 1e11 is valid JSON but far beyond the 2147483647 that a 32-bit int can hold, so it must be
    // checked before it is converted.
    const OpenDataEnvelope envelope
        = ParseOpenDataEnvelope("{\"estado\":1e11,\"datos\":\"https://opendata.aemet.es/x\"}");
    // A missing status together with an address gives Ok, but one that is there and unusable does
    // not. Both leave the status at 0, so a caller has to go by the outcome and not by the number.
    EXPECT_EQ(EnvelopeOutcome::AgencyStatus, envelope.outcome);
    EXPECT_EQ(0, envelope.status);
}
