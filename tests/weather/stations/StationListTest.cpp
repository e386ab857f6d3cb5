/*
 * Checks the station names of a region's CSV at two levels: parsing lines that are already
 * decoded, and the whole download from a loopback server. The download tests set the server's body
 * or route first, point `config.url` at it, then fetch and read the DownloadStatus filled in
 * through the pointer. Names and status are compared together, because a failed download can still
 * bring some names. Each of those tests starts its own server.
 */
#include "weather/stations/StationList.h"

#include "support/TestServer.h"
#include "support/WxStringPrinter.h"
#include "weather/http/ServerConfig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

const std::string Header = "\"Estación\",\"Fecha y hora oficial\",\"Temperatura (ºC)\"";

struct StationCase {
    const char* what;
    std::vector<std::string> lines; // UTF-8
    std::vector<std::string> expected;
};

// The parser takes lines that are already split and decoded, so this converts the UTF-8 rows on
// the way in and the names on the way out. Order, duplicates and blanks pass through untouched.
std::vector<std::string> Parse(const std::vector<std::string>& lines)
{
    std::vector<wxString> decoded;
    for (const std::string& line : lines)
        decoded.push_back(wxString::FromUTF8(line));
    std::vector<std::string> names;
    for (const wxString& name : ParseStationNames(decoded))
        names.push_back(name.utf8_string());
    return names;
}

} // namespace

TEST(StationList, NamesAreTheFirstFieldOfEachLineAfterTheHeader)
{
    // The name is what follows the first character, whatever that is, up to the next quote or the
    // end of the line. So "XPlain, name" gives "Plain, name", and a comma inside the quotes does
    // not split. With two leading quotes the name ends at once and is empty, and empty names are
    // dropped. Only the first header starts the list; a later one is read like any station.
    const StationCase cases[] = {
        { "quoted name, the rest ignored",
            { Header, "\"Madrid, Retiro\",\"13/05/2024 10:00\",\"18.2\"", "\"Getafe\"junk" },
            { "Madrid, Retiro", "Getafe" } },
        { "names kept unchanged", { Header, "\" Ávila \",\"1\"" }, { " Ávila " } },
        { "no quote at all: all but the first character", { Header, "XPlain, name" },
            { "Plain, name" } },
        { "no closing quote", { Header, "\"Open name" }, { "Open name" } },
        { "empty line, one character, two leading quotes",
            { Header, "", "\"", "x", "\"\"Name\",\"1\"" }, {} },
        { "a second header is a station", { Header, "\"A\"", Header }, { "A", "Estación" } },
        { "lines before the header never listed",
            { "\"Before\",\"1\"", "Actualizado: 13/05/2024 10:00 hora oficial", Header,
                "\"After\"" },
            { "After" } },
        { "no header", { "\"A\",\"1\"", "\"B\",\"2\"" }, {} },
        // The same rule as an update's: a byte-order mark before the header.
        { "header after a byte-order mark", { "\xEF\xBB\xBF" + Header, "\"A\"" }, { "A" } },
        { "header only from the first character, case as written",
            { " " + Header, "\"estación\"", "\"A\"" }, {} },
        { "duplicates kept in CSV order", { Header, "\"B\"", "\"A\"", "\"B\"" },
            { "B", "A", "B" } },
    };
    for (const StationCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, Parse(c.lines));
    }
}

// The download against the loopback server: what arrives, and why nothing
// (or not all) did.
TEST(StationList, FetchGivesTheNamesOrTheReason)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    // The byte F3 is ó in Latin-1 and not valid UTF-8 before an n, so the header is found only if
    // the body is decoded accordingly. The escape ends before the n because n is no hex digit; a
    // letter from a to f there would be swallowed.
    const std::string csv = "\"Estaci\xF3n\",\"Fecha y hora oficial\"\r\n"
                            "\"Madrid, Retiro\",\"13/05/2024 10:00\"\r\n"
                            "\"Getafe\",\"13/05/2024 10:00\"\r\n";
    ServerConfig config;
    config.url = wxString::FromUTF8(server.Url());
    // A region such as "status-503" makes the test server answer with that status. A page with
    // status 200 but no header is a failure, not an empty list. The last row differs from the
    // first only in the missing final CRLF: the unfinished Getafe line is left out, and the reason
    // is ConnectionFailed although the HTTP status is 200.
    const struct {
        const char* region;
        std::string body;
        std::vector<std::string> names;
        FailureReason reason;
        int httpStatus;
    } cases[] = {
        { "mad", csv, { "Madrid, Retiro", "Getafe" }, FailureReason::None, 200 },
        { "status-503", csv, {}, FailureReason::HttpStatus, 503 },
        { "mad", "<html><body>Maintenance</body></html>\r\n", {}, FailureReason::NotAgencyData,
            200 },
        // The body is cut after its first line: what came is listed.
        { "mad", csv.substr(0, csv.size() - 2), { "Madrid, Retiro" },
            FailureReason::ConnectionFailed, 200 },
    };
    for (const auto& c : cases) {
        // The inner parentheses build a std::string first; without them two char pointers would be
        // added, which does not compile. The region is part of the trace because the first two
        // rows have the same body.
        SCOPED_TRACE(c.region + (" " + c.body.substr(0, 20)));
        // The server is shared by the rows, so the body must be replaced before each fetch.
        ASSERT_TRUE(server.SetBody(c.body));
        DownloadStatus status;
        std::vector<std::string> names;
        for (const wxString& name : FetchStationNames(config, c.region, &status))
            names.push_back(name.utf8_string());
        EXPECT_EQ(c.names, names);
        EXPECT_EQ(c.reason, status.reason);
        EXPECT_EQ(c.httpStatus, status.httpStatus);
    }
}

TEST(StationList, CancelledFetchGivesNothing)
{
    TestServer server;
    ServerConfig config;
    config.url = wxString::FromUTF8(server.Url());
    // Set before the call, so the flag has to be looked at before the first request goes out; the
    // count of zero below proves it.
    const std::atomic<bool> cancel { true };
    DownloadStatus status;
    EXPECT_TRUE(FetchStationNames(config, "mad", &status, &cancel).empty());
    EXPECT_EQ(FailureReason::Cancelled, status.reason);
    EXPECT_EQ(0, server.RequestCount());
}

// The list comes through the region file's addresses as an update's values
// do: the named one when the plain one is gone.
TEST(StationList, FetchTriesTheNamedAddress)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody("\"Estaci\xF3n\",\"Fecha y hora oficial\"\r\n\"Getafe\",\"1\"\r\n"));
    // Only the plain address fails, so the names can come only from the next one tried.
    ASSERT_TRUE(server.Route("plain", "status-404"));
    ServerConfig config;
    config.url = wxString::FromUTF8(server.Url());
    DownloadStatus status;
    const std::vector<wxString> names = FetchStationNames(config, "mad", &status);
    // The 404 of the first try must not remain in the status once a later address has worked.
    EXPECT_EQ(FailureReason::None, status.reason);
    EXPECT_EQ(std::vector<wxString>({ "Getafe" }), names);
    const std::vector<std::string> lines = server.RequestLines();
    // Stops before `lines[1]` if the second request never came. Exactly two also means that the
    // plain address was not asked again.
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(
        std::string::npos, lines[1].find("ultimosdatos_comunidad-de-madrid_datos-horarios.csv"));
}
