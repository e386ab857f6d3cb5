/*
 * Checks how the region file is fetched and read without a network: a made-up fetcher is handed to
 * RegionFileSource and plays the server, feeding lines to the sink and filling in the download
 * status. The fallback table runs one request per row and compares the addresses asked, the
 * reason, the values and the address form that SourceMemory keeps. The later tests look at the
 * request targets, the observation time in two regions, values and dates that must be refused, and
 * the catalogue's address names. Requests read a small catalogue written to a ScratchFolder; the
 * last test reads the shipped one.
 */
#include "weather/source/RegionFileSource.h"

#include "support/SampleData.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"
#include "weather/source/AgencyTime.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/state/SourceMemory.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <map>
#include <string>
#include <vector>

namespace {

const std::string& kCsv = kMadridRegionCsv;
// PageAtPlain sends this with status 200, so the body alone has to tell the source that it is not
// the region file.
const std::string kPage = "<!DOCTYPE html>\r\n<html><body>No encontrado</body></html>\r\n";
// The region x61 is listed but has no entry under [address], so no named address can be built for
// it; NoNameNoSecondAddress rests on that gap.
const std::string kCatalogue = "mad=Comunidad de Madrid\r\nx61=Sin nombre\r\n"
                               "[address]\r\nmad=comunidad-de-madrid\r\n";

// How the fake server answers one address of the region file.
struct Answer {
    // These defaults also answer a form that a test never set: the map lookup in Fetcher() then
    // creates an entry with success, status 200 and an empty body.
    FailureReason reason = FailureReason::None;
    int status = 200;
    std::string body;
};

Answer Ok(const std::string& body = kCsv)
{
    return { FailureReason::None, 200, body };
}

Answer Status(int status)
{
    return { FailureReason::HttpStatus, status, "" };
}

Answer Fails(FailureReason reason)
{
    return { reason, 0, "" };
}

// Answers by the address's form and lists the forms asked, in order.
class FakeServer {
public:
    std::map<std::string, Answer> answers;
    std::vector<std::string> asked;

    // The returned function keeps a pointer to this server, so the server must outlive the source
    // that calls it. Each call adds to asked, which is how the tests see both the number and the
    // order of requests.
    ObservationFetcher Fetcher()
    {
        return [this](const ObservationRequest& request, const LineSink& sink,
                   DownloadStatus* status) {
            // The named address continues with an underscore after "ultimosdatos", so the text
            // with ".csv?" directly behind it matches the plain address alone.
            const std::string form = request.target.find("/ultimosdatos.csv?") != std::string::npos
                ? "plain"
                : "named";
            asked.push_back(form);
            const Answer& answer = answers[form];
            status->reason = answer.reason;
            status->httpStatus = answer.status;
            std::string line;
            // Hands over a line at each LF and drops CR, so the sink sees bare lines. Text after
            // the last LF is never handed over, and a sink that returns false ends the body early.
            for (char c : answer.body) {
                if (c == '\n') {
                    if (!sink(line))
                        break;
                    line.clear();
                } else if (c != '\r') {
                    line += c;
                }
            }
            // The result follows the scripted reason even when the sink stopped the lines, so a
            // reader that has seen enough does not look like a failed download.
            return answer.reason == FailureReason::None;
        };
    }
};

struct FallbackCase {
    const char* name;
    const char* region;
    const char* remembered; // the form that worked before
    Answer plain;
    Answer named;
    std::vector<std::string> asked;
    FailureReason reason;
    // Empty means that no form may be stored, as when both addresses fail or the station is
    // missing.
    const char* rememberedAfter;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct as raw bytes.
void PrintTo(const FallbackCase& c, std::ostream* os)
{
    *os << c.name;
}

// A 404, a refused redirect or a web page in place of the file leads on to the other address,
// while a time-out or a proper file without the station ends the search after one request. In
// RememberedNamedNowGone the stored named form is asked first and gives 404, then the plain form
// works and replaces it in the memory.
const FallbackCase kFallbackCases[] = {
    { "PlainWorks", "mad", "", Ok(), Ok(), { "plain" }, FailureReason::None, "plain" },
    { "NotFoundAtPlain", "mad", "", Status(404), Ok(), { "plain", "named" }, FailureReason::None,
        "named" },
    { "PageAtPlain", "mad", "", Ok(kPage), Ok(), { "plain", "named" }, FailureReason::None,
        "named" },
    { "RedirectRefusedAtPlain", "mad", "", Fails(FailureReason::RedirectRefused), Ok(),
        { "plain", "named" }, FailureReason::None, "named" },
    { "BothFail", "mad", "", Status(404), Status(410), { "plain", "named" },
        FailureReason::HttpStatus, "" },
    // A wrong name costs one request, and the plain address still serves.
    { "WrongNameAfterWorkingPlain", "mad", "plain", Ok(), Status(404), { "plain" },
        FailureReason::None, "plain" },
    { "RememberedNamedFirst", "mad", "named", Status(404), Ok(), { "named" }, FailureReason::None,
        "named" },
    { "RememberedNamedNowGone", "mad", "named", Ok(), Status(404), { "named", "plain" },
        FailureReason::None, "plain" },
    // The server itself is out of reach: the other address would be too.
    { "TimeOutEndsIt", "mad", "", Fails(FailureReason::TimedOut), Ok(), { "plain" },
        FailureReason::TimedOut, "" },
    // The agency's own file without the station: the other address has the same.
    { "StationMissing", "mad", "", Ok(kCsv.substr(0, kCsv.rfind("\"Madrid"))), Ok(), { "plain" },
        FailureReason::StationMissing, "" },
    { "NoNameNoSecondAddress", "x61", "", Status(404), Ok(), { "plain" }, FailureReason::HttpStatus,
        "" },
};

class RegionFallback : public ::testing::TestWithParam<FallbackCase> { };

TEST_P(RegionFallback, TriesTheAddressesInTurn)
{
    const FallbackCase& c = GetParam();
    ScratchFolder folder;
    SourceMemory memory(folder.File("sources.state"));
    // An empty string leaves the memory untouched, which is the state of a first run: the plain
    // address is then expected first.
    if (*c.remembered)
        memory.SetRegionForm(c.region, c.remembered);
    FakeServer server;
    server.answers["plain"] = c.plain;
    server.answers["named"] = c.named;

    SourceRequest request;
    request.settings.region = c.region;
    request.settings.station = "Madrid, Retiro";
    request.memory = &memory;
    request.regionCatalogue = folder.Write("regions.ini", kCatalogue);
    const SourceResult result = RegionFileSource(server.Fetcher()).Fetch(request);

    EXPECT_EQ(c.asked, server.asked);
    EXPECT_EQ(c.reason, result.status.reason);
    EXPECT_EQ(wxString(c.rememberedAfter), memory.RegionForm(c.region));
    if (c.reason == FailureReason::None) {
        EXPECT_EQ("21", result.observation.temperature);
        EXPECT_EQ("region", result.observation.source);
    }
    // Across runs too: a new memory on the same file.
    EXPECT_EQ(wxString(c.rememberedAfter), SourceMemory(memory.Path()).RegionForm(c.region));
}

// The generated names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(, RegionFallback, ::testing::ValuesIn(kFallbackCases),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

TEST(RegionFileSource, NamedAddressCarriesTheRegionsName)
{
    ScratchFolder folder;
    std::vector<std::string> targets;
    // Refuses each request with 404 and records its target, so the source goes through both
    // addresses and the test can compare them in full.
    ObservationFetcher fetch
        = [&targets](const ObservationRequest& request, const LineSink&, DownloadStatus* status) {
              targets.push_back(request.target);
              status->reason = FailureReason::HttpStatus;
              status->httpStatus = 404;
              return false;
          };
    SourceRequest request;
    request.settings.region = "mad";
    request.settings.station = "Madrid, Retiro";
    request.regionCatalogue = folder.Write("regions.ini", kCatalogue);
    RegionFileSource(fetch).Fetch(request);
    // Both targets end in the same query, with the region's code in k. The file name differs: the
    // second carries the hyphenated name from the catalogue's [address] section.
    const std::string query = "?k=mad&datos=det&w=0&f=temperatura&x=h24";
    EXPECT_EQ(std::vector<std::string>({ "/es/eltiempo/observacion/ultimosdatos.csv" + query,
                  "/es/eltiempo/observacion/ultimosdatos_comunidad-de-madrid_datos-horarios.csv"
                      + query }),
        targets);
}

TEST(RegionFileSource, ObservationHourOnTheRegionsClock)
{
    ScratchFolder folder;
    // Both regions get the same body, so the 3600 seconds between the two expected times can come
    // only from the region code. The code coo is not in this catalogue, but the plain address
    // answers and needs no name.
    for (const char* region : { "mad", "coo" }) {
        SCOPED_TRACE(region);
        FakeServer server;
        server.answers["plain"] = Ok();
        SourceRequest request;
        request.settings.region = region;
        request.settings.station = "Madrid, Retiro";
        request.regionCatalogue = folder.Write("regions.ini", kCatalogue);
        const SourceResult result = RegionFileSource(server.Fetcher()).Fetch(request);
        // 14:20 in May: CEST (UTC+2) on the peninsula, WEST (UTC+1) in the Canaries.
        const std::time_t expected = std::string(region) == "coo" ? 1716643200 : 1716639600;
        EXPECT_EQ(expected, result.observation.observedAt);
    }
}

// A row no weather gives: each such value reads N/A with a note; without
// a temperature, or dated ahead of the clock, the file gives no values.
TEST(RegionFileSource, ValuesBeyondTheWeatherAndTheFutureAreRefused)
{
    const std::string row = "\"Madrid, Retiro\",\"25/05/2024 14:00\",";
    // Keeps the sample up to the station's row, then writes that row with other fields and drops
    // what followed. The row's opening text must occur in the sample; otherwise find gives npos
    // and the whole sample stays in front.
    const auto body = [&](const std::string& fields) {
        return kCsv.substr(0, kCsv.find(row)) + row + fields + "\r\n";
    };
    const std::time_t may2024 = 1716639600 + 3600; // an hour after the file's 14:20
    // A refused file still leaves what was read in the observation: humidity stays 62 beside
    // NoValues, so callers must go by the reason. The clock of the third case is 1716639600 + 3600
    // - 86400, which is 82800 seconds or 23 hours behind the file's time and too far; 600 seconds
    // behind is accepted.
    const struct {
        const char* what;
        std::string body;
        std::time_t now;
        FailureReason reason;
        const char* humidity;
        std::vector<std::string> notes; // the notes about values
    } cases[] = {
        { "humidity 1e12",
            body("\"21.4\",\"15\",\"SO\",\"24\",\"SO\",\"0.0\",\"1015.2\",\"-0.4\",\"1e12\""),
            may2024, FailureReason::None, "N/A",
            { "region file value beyond the weather's range, read as N/A: humidity=1e12" } },
        { "temperature 999",
            body("\"999\",\"15\",\"SO\",\"24\",\"SO\",\"0.0\",\"1015.2\",\"-0.4\",\"62\""), may2024,
            FailureReason::NoValues, "62",
            { "region file value beyond the weather's range, read as N/A: temperature=999" } },
        { "dated a day ahead of the clock", kCsv, may2024 - 86400, FailureReason::NoValues, "62",
            { "region file dated ahead of the clock, not read: 25/05/2024 14:20" } },
        { "ten minutes ahead is the clock's slack", kCsv, 1716639600 - 600, FailureReason::None,
            "62", {} },
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServer server;
        server.answers["plain"] = Ok(c.body);
        SourceRequest request;
        request.settings.region = "mad";
        request.settings.station = "Madrid, Retiro";
        request.regionCatalogue = folder.Write("regions.ini", kCatalogue);
        // Replaces the clock for this request, so what counts as the future depends on the case
        // and not on the day the test runs.
        request.now = [&c] { return c.now; };
        std::vector<std::string> notes;
        // Drops the notes that begin "region file," with the comma. The notes under test go on
        // with "value" or "dated" instead and are kept.
        request.note = [&notes](const wxString& line) {
            if (!line.StartsWith("region file,"))
                notes.push_back(line.utf8_string());
        };
        const SourceResult result = RegionFileSource(server.Fetcher()).Fetch(request);
        EXPECT_EQ(c.reason, result.status.reason);
        EXPECT_EQ(wxString(c.humidity), result.observation.humidity);
        EXPECT_EQ(c.notes, notes);
    }
}

TEST(RegionCatalogue, AddressNamesOfTheShippedCatalogue)
{
    wxFileName shipped(CALYRA_TEST_DATA_DIR "/../../data/regions.ini");
    shipped.Normalize(wxPATH_NORM_DOTS);
    const wxString path = shipped.GetFullPath();
    // The names the agency's own addresses confirm.
    EXPECT_EQ("comunidad-de-madrid", RegionAddressName("mad", path));
    // The code is given in capitals here, so the lookup has to ignore case.
    EXPECT_EQ("comunitat-valenciana", RegionAddressName("VAL", path));
    EXPECT_EQ("principado-de-asturias", RegionAddressName("ast", path));
    // Every region of the list has one, in the agency's form.
    for (const Region& region : ReadRegionCatalogue(path)) {
        const wxString name = RegionAddressName(region.code, path);
        EXPECT_FALSE(name.empty()) << region.code;
        // The name goes into the request target as it stands, so a space, a capital or an accented
        // letter would give a different or malformed address.
        EXPECT_TRUE(name.IsAscii() && name == name.Lower() && !name.Contains(" ")) << name;
    }
    // An unknown code gives an empty name, not an error.
    EXPECT_EQ("", RegionAddressName("zzz", path));
}

} // namespace
