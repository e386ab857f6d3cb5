#include "weather/source/SourceChoice.h"

#include "weather/state/SourceMemory.h"

#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A source that answers as told and notes that it was asked.
class FakeSource : public ObservationSource {
public:
    FakeSource(
        SourceKind kind, bool configured, FailureReason reason, std::vector<std::string>& asked)
        : m_kind(kind)
        , m_configured(configured)
        , m_reason(reason)
        , m_asked(asked)
    {
    }
    SourceKind Kind() const override { return m_kind; }
    bool IsConfigured(const Settings&) const override { return m_configured; }
    SourceResult Fetch(const SourceRequest&) const override
    {
        // Fetch is const, yet it can log its turn because m_asked is a reference to the test's own
        // list. Only a real call adds an entry, so a source passed over as not configured leaves
        // no trace.
        m_asked.push_back(SourceToken(m_kind).ToStdString());
        SourceResult result;
        result.status.reason = m_reason;
        return result;
    }

private:
    SourceKind m_kind;
    bool m_configured;
    FailureReason m_reason;
    // Shared by the sources of one list, so its order is the order of the turns. The list must
    // outlive the sources.
    std::vector<std::string>& m_asked;
};

// What one FakeSource is told to say. In a list of several sources the reason of an unconfigured
// one is never reached.
struct Answer {
    bool configured;
    FailureReason reason;
};

struct ChoiceCase {
    const char* name;
    std::vector<Answer> answers; // region, station, opendata; or one chosen source
    std::vector<std::string> asked;
    FailureReason reason;
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

const FailureReason kOk = FailureReason::None;
// FakeSource fills in no HTTP status, so this stands for the reason alone and not for the number
// 404.
const FailureReason k404 = FailureReason::HttpStatus;

// With several sources, one that is not configured is skipped and a failure passes the turn on;
// even a time-out does, while a cancel stops at once. When all fail the last reason wins, so
// KeyRejected hides the 404 and the time-out. In NothingSet nobody is asked, and NoStation must
// come from FetchFromSources itself, since the scripted reasons are all None.
const ChoiceCase kChoiceCases[] = {
    { "RegionWorks", { { true, kOk }, { true, kOk }, { true, kOk } }, { "region" }, kOk },
    { "RegionFailsStationWorks", { { true, k404 }, { true, kOk }, { true, kOk } },
        { "region", "station" }, kOk },
    { "AllFailLastReasonStays",
        { { true, k404 }, { true, FailureReason::TimedOut }, { true, FailureReason::KeyRejected } },
        { "region", "station", "opendata" }, FailureReason::KeyRejected },
    { "OnlyAStationCode", { { false, kOk }, { true, kOk }, { false, kOk } }, { "station" }, kOk },
    { "NothingSet", { { false, kOk }, { false, kOk }, { false, kOk } }, {},
        FailureReason::NoStation },
    { "CancelEndsTheTurns", { { true, FailureReason::Cancelled }, { true, kOk }, { true, kOk } },
        { "region" }, FailureReason::Cancelled },
    // One source chosen: it says itself what it lacks.
    { "ChosenAndUnset", { { false, FailureReason::NoApiKey } }, { "region" },
        FailureReason::NoApiKey },
};

class SourceTurns : public ::testing::TestWithParam<ChoiceCase> { };

TEST_P(SourceTurns, AskTheNextWhenOneFails)
{
    const ChoiceCase& c = GetParam();
    std::vector<std::string> asked;
    // The position in answers picks the kind, so a case may hold at most three answers. A single
    // answer therefore becomes the region source, whatever its reason is about.
    const SourceKind kinds[] = { SourceKind::Region, SourceKind::Station, SourceKind::OpenData };
    SourceList sources;
    for (size_t i = 0; i < c.answers.size(); ++i)
        sources.push_back(std::make_unique<FakeSource>(
            kinds[i], c.answers[i].configured, c.answers[i].reason, asked));
    // The request is left at its defaults, because the fake sources read neither the settings nor
    // the memory.
    const SourceResult result = FetchFromSources(SourceRequest(), sources);
    EXPECT_EQ(c.asked, asked);
    EXPECT_EQ(c.reason, result.status.reason);
}

INSTANTIATE_TEST_SUITE_P(, SourceTurns, ::testing::ValuesIn(kChoiceCases),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// A source that brings values named as its file names the station.
class NamingSource : public ObservationSource {
public:
    NamingSource(SourceKind kind, const char* name)
        : m_kind(kind)
        , m_name(wxString::FromUTF8(name))
    {
    }
    SourceKind Kind() const override { return m_kind; }
    bool IsConfigured(const Settings&) const override { return true; }
    // Leaves the status at its default, which FetchFromSources takes as success, and puts the same
    // name in both fields so that the test can see both being replaced.
    SourceResult Fetch(const SourceRequest&) const override
    {
        SourceResult result;
        result.observation.stationFound = true;
        result.observation.location = m_name;
        result.observation.observationPoint = m_name;
        result.observation.source = SourceToken(m_kind);
        return result;
    }

private:
    SourceKind m_kind;
    wxString m_name;
};

// One station reads the same whatever the source: OpenData's own name is
// used only when neither the station's file (learnt in an earlier update),
// nor the region file's name chosen in the settings, gives one for the code.
TEST(SourceChoice, OpenDataTakesTheNameTheAgencyFilesGive)
{
    ScratchFolder folder;
    SourceMemory memory(folder.File("sources.state"));
    SourceRequest request;
    request.memory = &memory;
    request.settings.stationId = "3195";
    // Holds the request by reference, so the changes made to its settings and memory between the
    // steps below count in the next call. With one source in the list the name cannot come from a
    // fallback.
    const auto fetch = [&request](SourceKind kind, const char* name) {
        SourceList sources;
        sources.push_back(std::make_unique<NamingSource>(kind, name));
        return FetchFromSources(request, sources).observation;
    };

    // Nothing known yet: OpenData's name stands.
    EXPECT_EQ("MADRID RETIRO", fetch(SourceKind::OpenData, "MADRID RETIRO").location);
    // The region file's name chosen in the settings comes first.
    request.settings.station = "Madrid, Retiro";
    EXPECT_EQ("Madrid, Retiro", fetch(SourceKind::OpenData, "MADRID RETIRO").location);
    // The station's file names the code; that name is remembered across runs.
    request.settings.station.clear();
    // The chosen name was cleared just before, so from here on the name can come only from a
    // source or from the memory. This fetch is the step that stores it under 3195.
    EXPECT_EQ(
        "Madrid, Retiro (parque)", fetch(SourceKind::Station, "Madrid, Retiro (parque)").location);
    // A second object on the same file has to read the name back from disk, as the first object's
    // own copy is out of its reach.
    SourceMemory later(folder.File("sources.state"));
    request.memory = &later;
    EXPECT_EQ("Madrid, Retiro (parque)", later.StationName("3195"));
    const Observation named = fetch(SourceKind::OpenData, "MADRID RETIRO");
    EXPECT_EQ("Madrid, Retiro (parque)", named.location);
    EXPECT_EQ("Madrid, Retiro (parque)", named.observationPoint);
    // Another code's name is not this one's.
    request.settings.stationId = "9434P";
    EXPECT_EQ(
        "ZARAGOZA VALDESPARTERA", fetch(SourceKind::OpenData, "ZARAGOZA VALDESPARTERA").location);
}

TEST(SourceMemory, StationNamesAreOneLineAndKeyedByCode)
{
    ScratchFolder folder;
    SourceMemory memory(folder.File("sources.state"));
    // The name's line break comes back as a space, and a code stored as 9434p is found as 9434P.
    memory.SetStationName("9434p", wxString::FromUTF8("Zaragoza,\nValdespartera"));
    memory.SetStationName("a=b", "Nowhere"); // no code: passed over
    memory.SetStationName("3195", "N/A"); // no name: passed over
    SourceMemory again(folder.File("sources.state"));
    EXPECT_EQ("Zaragoza, Valdespartera", again.StationName("9434P"));
    EXPECT_EQ("", again.StationName("a=b"));
    EXPECT_EQ("", again.StationName("3195"));
}

// An empty setting means the same as automatic. The kinds are compared as a sequence, so the order
// is checked too: it is the order in which the sources get their turns.
TEST(SourceChoice, SettingPicksTheSources)
{
    const struct {
        const char* setting;
        std::vector<SourceKind> kinds;
    } cases[] = {
        { "", { SourceKind::Region, SourceKind::Station, SourceKind::OpenData } },
        { "automatic", { SourceKind::Region, SourceKind::Station, SourceKind::OpenData } },
        { "region", { SourceKind::Region } },
        { "station", { SourceKind::Station } },
        { "opendata", { SourceKind::OpenData } },
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.source = c.setting;
        std::vector<SourceKind> kinds;
        for (const auto& source : SourcesFor(settings))
            kinds.push_back(source->Kind());
        EXPECT_EQ(c.kinds, kinds) << c.setting;
    }
}

// The settings build up from step to step, so the order of the lines matters. A region alone is
// not enough; the station code makes the station's file available; choosing opendata shuts that
// way again until the key is there.
TEST(SourceChoice, SomethingToAsk)
{
    Settings settings;
    EXPECT_FALSE(HasSomethingToAsk(settings));
    settings.region = "mad";
    EXPECT_FALSE(HasSomethingToAsk(settings));
    settings.stationId = "3195"; // the station's file needs no station name
    EXPECT_TRUE(HasSomethingToAsk(settings));
    settings.source = "opendata"; // but OpenData needs its key
    EXPECT_FALSE(HasSomethingToAsk(settings));
    settings.openDataKey = "k";
    EXPECT_TRUE(HasSomethingToAsk(settings));
}

} // namespace
