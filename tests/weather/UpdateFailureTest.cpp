/*
 * Checks that the reasons in kEveryFailureReason have non-empty texts, no two alike, and that None
 * has an empty one.
 */
#include "weather/UpdateFailure.h"

#include "support/SampleData.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <set>

TEST(UpdateFailure, EveryReasonHasItsOwnText)
{
    std::set<wxString> texts;
    for (const FailureReason reason : kEveryFailureReason) {
        const wxString text = FailureReasonText(reason, 503);
        SCOPED_TRACE(static_cast<int>(reason));
        EXPECT_FALSE(text.empty());
        // insert() reports false in second when an earlier reason already gave this text.
        EXPECT_TRUE(texts.insert(text).second) << text;
    }
    EXPECT_EQ("", FailureReasonText(FailureReason::None, 0));
    EXPECT_EQ("HTTP 503", FailureReasonText(FailureReason::HttpStatus, 503));
    EXPECT_EQ("HTTP 404", FailureReasonText(FailureReason::HttpStatus, 404));
}
