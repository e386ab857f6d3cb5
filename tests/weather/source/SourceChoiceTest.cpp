#include "weather/source/SourceChoice.h"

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
        m_asked.push_back(SourceToken(m_kind).ToStdString());
        SourceResult result;
        result.status.reason = m_reason;
        return result;
    }

private:
    SourceKind m_kind;
    bool m_configured;
    FailureReason m_reason;
    std::vector<std::string>& m_asked;
};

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
const FailureReason k404 = FailureReason::HttpStatus;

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
    const SourceKind kinds[] = { SourceKind::Region, SourceKind::Station, SourceKind::OpenData };
    SourceList sources;
    for (size_t i = 0; i < c.answers.size(); ++i)
        sources.push_back(std::make_unique<FakeSource>(
            kinds[i], c.answers[i].configured, c.answers[i].reason, asked));
    const SourceResult result = FetchFromSources(SourceRequest(), sources);
    EXPECT_EQ(c.asked, asked);
    EXPECT_EQ(c.reason, result.status.reason);
}

INSTANTIATE_TEST_SUITE_P(, SourceTurns, ::testing::ValuesIn(kChoiceCases),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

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
