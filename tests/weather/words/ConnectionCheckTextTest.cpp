/*
 * Checks the sentence shown after a connection test, from the region's name, the stations found
 * and the download's status. Success needs both a status without a failure reason and at least one
 * station; if either is missing, the text says that the file did not arrive.
 */
#include "weather/words/ConnectionCheckText.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/translation.h>

namespace {

DownloadStatus Failed(FailureReason reason, int httpStatus = 0)
{
    DownloadStatus status;
    status.reason = reason;
    status.httpStatus = httpStatus;
    return status;
}

TEST(ConnectionCheckText, SaysWhetherTheRegionFileCameThrough)
{
    // This setting is global to the process and stays in place after the test.
    wxTranslations::Set(nullptr); // the English texts
    // Two entries, though one has a comma in its name: the text counts entries.
    const std::vector<wxString> two { "Getafe", "Madrid, Retiro" };
    const struct {
        const char* what;
        std::vector<wxString> names;
        DownloadStatus status;
        // The beginning of the expected text, not all of it. The empty-file case stops at the
        // opening bracket and leaves the reason's wording free.
        const char* text;
    } cases[] = {
        { "arrived", two, DownloadStatus(),
            "It works: the region file of Comunidad de Madrid arrived, with 2 stations." },
        { "one station", { "Getafe" }, DownloadStatus(),
            "It works: the region file of Comunidad de Madrid arrived, with 1 station." },
        { "error status", {}, Failed(FailureReason::HttpStatus, 503),
            "It does not work: the region file of Comunidad de Madrid did not arrive (HTTP 503)." },
        // Cut short: some names, and a reason.
        { "cut short", two, Failed(FailureReason::ConnectionFailed),
            "It does not work: the region file of Comunidad de Madrid did not arrive (connection "
            "to the server failed)." },
        { "empty file", {}, DownloadStatus(),
            "It does not work: the region file of Comunidad de "
            "Madrid did not arrive (" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(
            ConnectionCheckText("Comunidad de Madrid", c.names, c.status).StartsWith(c.text))
            << ConnectionCheckText("Comunidad de Madrid", c.names, c.status);
    }
}

} // namespace
