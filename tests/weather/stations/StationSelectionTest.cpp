// Which station the options dialog shows selected, and what it says, when a
// region's list arrives: no display needed.
#include "weather/stations/StationSelection.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Leaves `httpStatus` at 0 for failures that have no HTTP answer, such as a timeout. Rows with
// `{}` use a default DownloadStatus instead, which counts as success.
DownloadStatus Status(FailureReason reason, int httpStatus = 0)
{
    DownloadStatus status;
    status.reason = reason;
    status.httpStatus = httpStatus;
    return status;
}

} // namespace

// A wanted station is never lost: if the list lacks it, it is added at the end and selected.
// "Closed Station" after two names therefore gets index 2.
TEST(StationSelection, ListArrivalKeepsTheWantedStationAndSaysWhy)
{
    using P = StationListProblem;
    const std::vector<wxString> madrid { "Madrid, Retiro", "Getafe" };
    // The problem follows from status and names together. A failure without names is Failed; with
    // names it is Incomplete, even when the wanted station is among them. A success without names
    // is Empty, and StoredMissing is left for a full list that lacks the station. Retrying is
    // offered for the first three, not when a complete list has arrived.
    const struct {
        const char* what;
        const char* wanted;
        std::vector<wxString> names;
        DownloadStatus status;
        std::vector<wxString> entries;
        int selected;
        P problem;
        bool canRetry;
    } cases[] = {
        { "found: selected where the list has it", "Getafe", madrid, {}, madrid, 1, P::None,
            false },
        { "found without regard to case, spelt as listed", "madrid, RETIRO", madrid, {}, madrid, 0,
            P::None, false },
        { "nothing wanted: nothing selected", "", madrid, {}, madrid, -1, P::None, false },
        { "stored name missing: kept as an extra last entry", "Closed Station", madrid, {},
            { "Madrid, Retiro", "Getafe", "Closed Station" }, 2, P::StoredMissing, false },
        { "empty list keeps the wanted station", "Getafe", {}, {}, { "Getafe" }, 0, P::Empty,
            true },
        { "empty list, nothing wanted", "", {}, {}, {}, -1, P::Empty, true },
        { "failed download keeps the wanted station", "Getafe", {},
            Status(FailureReason::HttpStatus, 500), { "Getafe" }, 0, P::Failed, true },
        { "failed download, nothing wanted", "", {}, Status(FailureReason::TimedOut), {}, -1,
            P::Failed, true },
        // A cut list lacks the station because of the cut: the cut is the news.
        { "cut list without the wanted station", "Getafe", { "Madrid, Retiro" },
            Status(FailureReason::ConnectionFailed), { "Madrid, Retiro", "Getafe" }, 1,
            P::Incomplete, true },
        { "cut list with the wanted station", "Madrid, Retiro", madrid,
            Status(FailureReason::ConnectionFailed), madrid, 0, P::Incomplete, true },
        { "same name twice: the first", "Getafe", { "Getafe", "Getafe" }, {},
            { "Getafe", "Getafe" }, 0, P::None, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The match ignores case, but the entry keeps the list's spelling: "madrid, RETIRO"
        // selects entry 0 and adds nothing.
        const StationSelection got = StationsFromList(c.wanted, c.names, c.status);
        EXPECT_EQ(c.entries, got.entries);
        // An index into `entries`, or -1 for no selection, the value wxWidgets controls use for
        // it.
        EXPECT_EQ(c.selected, got.selected);
        EXPECT_EQ(c.problem, got.problem);
        EXPECT_EQ(c.canRetry, got.canRetry);
    }
}

TEST(StationSelection, BeforeTheListOnlyTheStoredRegionShowsItsStation)
{
    // The stored station belongs to the stored region, so it is shown only while that region is.
    // In the last row both regions are empty and thus equal, yet nothing is shown: equality alone
    // is not enough, the region must also be set.
    const struct {
        const char* what;
        const char* region;
        const char* storedRegion;
        const char* storedStation;
        std::vector<wxString> entries;
        int selected;
    } cases[] = {
        { "stored region", "mad", "mad", "Getafe", { "Getafe" }, 0 },
        { "another region picked", "tol", "mad", "Getafe", {}, -1 },
        { "no station stored", "mad", "mad", "", {}, -1 },
        { "no region shown", "", "", "Getafe", {}, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StationSelection got = StationsBeforeList(c.region, c.storedRegion, c.storedStation);
        EXPECT_EQ(c.entries, got.entries);
        EXPECT_EQ(c.selected, got.selected);
        // Nothing has been downloaded at this point, so there is no problem to report, even with
        // no entries.
        EXPECT_EQ(StationListProblem::None, got.problem);
    }
}
