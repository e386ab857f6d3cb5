// The warnings feed and CAP files as their readers take them: any bytes,
// read as a feed and as a CAP message. Each gives its result or a problem,
// never both, and a message read is counted without fault.
#include "FuzzSupport.h"

#include "weather/warnings/CapReader.h"
#include "weather/warnings/WarningCount.h"
#include "weather/warnings/WarningFeedReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSetUp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const WarningFeedRead feed = ReadWarningFeed(bytes);
    FuzzCheck(feed.ok == feed.problem.empty(), "a feed comes without a problem");
    FuzzCheck(feed.items.size() <= kMaxWarningItems, "the items are bounded");
    for (const WarningFeedItem& item : feed.items)
        WarningLevelOfTitle(item.title);

    const CapRead cap = ReadCapMessage(bytes);
    FuzzCheck(cap.message.has_value() == cap.problem.empty(),
        "a message comes without a problem, a problem without a message");
    if (!cap.message)
        return 0;
    FeedWarning warning;
    warning.name = "AFAZ611402ATTA3119";
    warning.nameZone = "611402";
    warning.message = cap.message;
    StationWarnings station;
    CountWarnings({ warning }, "14", cap.message->zone, cap.message->effective, station);
    FuzzCheck(station.counted.size() <= 1, "one message counts once at most");
    FuzzCheck(station.level != WarningLevel::None || station.counted.empty(),
        "a counted warning is never none");
    return 0;
}
