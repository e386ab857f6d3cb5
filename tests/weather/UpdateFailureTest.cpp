#include "weather/UpdateFailure.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <set>

TEST(UpdateFailure, EveryReasonHasItsOwnText)
{
    const FailureReason reasons[] = { FailureReason::NoStation, FailureReason::HostNotFound,
        FailureReason::ConnectionFailed, FailureReason::TlsFailed, FailureReason::TimedOut,
        FailureReason::HttpStatus, FailureReason::NotAgencyData, FailureReason::StationMissing,
        FailureReason::NoValues, FailureReason::Cancelled, FailureReason::Stale,
        FailureReason::CaFileUnreadable, FailureReason::TlsNotAnswered,
        FailureReason::CompressedBody, FailureReason::RedirectRefused, FailureReason::KeyRejected,
        FailureReason::RateLimited, FailureReason::NoData, FailureReason::NoApiKey,
        FailureReason::ProxyFailed };
    std::set<wxString> texts;
    for (const FailureReason reason : reasons) {
        const wxString text = FailureReasonText(reason, 503);
        SCOPED_TRACE(static_cast<int>(reason));
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(texts.insert(text).second) << text;
    }
    EXPECT_EQ("", FailureReasonText(FailureReason::None, 0));
    EXPECT_EQ("HTTP 503", FailureReasonText(FailureReason::HttpStatus, 503));
    EXPECT_EQ("HTTP 404", FailureReasonText(FailureReason::HttpStatus, 404));
}
