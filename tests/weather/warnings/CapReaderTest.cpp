/*
 * Runs the agency's sample file and generated messages through ReadCapMessage, then checks the
 * fields, the warning level or the reason for refusal. The result holds either a message or a
 * problem word, so a test asserts the message before it looks inside. CapXml turns a CapCase into
 * bytes, which lets a test start from a valid message and change one thing.
 */
#include "weather/warnings/CapReader.h"

#include "weather/source/AgencyTime.h"

#include "WarningFixture.h"

#include <gtest/gtest.h>

TEST(CapReader, ReadsTheSpanishInfoOfTheAgencysFile)
{
    const CapRead read = ReadCapMessage(WarningFixture("cap-orange.xml"));
    ASSERT_TRUE(read.message) << read.problem;
    const CapMessage& message = *read.message;
    EXPECT_EQ("Actual", message.status);
    EXPECT_EQ("Alert", message.msgType);
    EXPECT_EQ("Severe", message.severity);
    EXPECT_EQ(WarningLevel::Orange, message.Level());
    EXPECT_EQ("naranja", message.levelWord);
    EXPECT_EQ("AT", message.phenomenonCode);
    EXPECT_EQ(wxString::FromUTF8("Temperaturas máximas"), message.phenomenon);
    EXPECT_EQ("611402", message.zone);
    EXPECT_EQ(wxString::FromUTF8("Campiña cordobesa"), message.zoneName);
    // The times end in Z, so they are compared as UTC moments whatever the machine's time zone.
    // The literals must parse, since the results are dereferenced.
    EXPECT_EQ(*ParseOpenDataTime("2026-08-31T11:00:00Z"), message.onset);
    EXPECT_EQ(*ParseOpenDataTime("2026-08-31T18:59:59Z"), message.expires);
    EXPECT_EQ(*ParseOpenDataTime("2026-08-30T07:02:12Z"), message.effective);
    EXPECT_FALSE(message.Withdrawn());

    // The Spanish block wins wherever it stands.
    std::string english = WarningFixture("cap-orange.xml");
    // Cuts the file at both `<info>` tags and at `</alert>`, then joins it with the second block
    // first. The search for the second tag starts one character on, or it would find the first
    // again. This relies on the fixture having its Spanish block first.
    const std::size_t spanish = english.find("<info>");
    const std::size_t second = english.find("<info>", spanish + 1);
    const std::size_t end = english.find("</alert>");
    english = english.substr(0, spanish) + english.substr(second, end - second)
        + english.substr(spanish, second - spanish) + english.substr(end);
    const CapRead swapped = ReadCapMessage(english);
    ASSERT_TRUE(swapped.message) << swapped.problem;
    EXPECT_EQ(wxString::FromUTF8("Temperaturas máximas"), swapped.message->phenomenon);
}

TEST(CapReader, SeverityGivesTheLevel)
{
    // A known severity gives the level; "Unknown" falls back on the level word, and without a word
    // the level is Unknown too. Minor gives None, which is a readable message that carries no
    // warning, not a failure.
    const struct {
        const char* severity;
        const char* level;
        WarningLevel expected;
    } cases[] = {
        { "Minor", "verde", WarningLevel::None },
        { "Moderate", "amarillo", WarningLevel::Yellow },
        { "Severe", "naranja", WarningLevel::Orange },
        { "Extreme", "rojo", WarningLevel::Red },
        { "Unknown", "naranja", WarningLevel::Orange },
        { "Unknown", "", WarningLevel::Unknown },
    };
    for (const auto& c : cases) {
        CapCase cap;
        cap.severity = c.severity;
        cap.level = c.level;
        const CapRead read = ReadCapMessage(CapXml(cap));
        ASSERT_TRUE(read.message) << read.problem;
        EXPECT_EQ(c.expected, read.message->Level()) << c.severity;
    }
}

TEST(CapReader, RefusesWhatIsNoCapMessage)
{
    CapCase noExpiry;
    noExpiry.expires = "";
    CapCase badTime;
    badTime.effective = "mañana";
    std::string otherNamespace = CapXml(CapCase());
    // The text replaced is seven characters long, like its replacement. Only the namespace version
    // changes, so nothing else can cause the refusal.
    otherNamespace.replace(otherNamespace.find("cap:1.2"), 7, "cap:1.1");
    std::string huge = CapXml(CapCase());
    // Blanks before the closing tag keep the XML well formed, and the limit's worth of them on top
    // of the message is sure to exceed it. Size is thus the only reason to refuse.
    huge.insert(huge.find("</alert>"), std::string(kMaxCapBytes, ' '));
    // The words tell the stages apart: a message cut at 300 bytes is "not-xml", while a
    // well-formed feed is "not-cap". The empty alert with a DOCTYPE also lacks every field, yet
    // the answer is "doctype", so that check comes first.
    const struct {
        std::string bytes;
        const char* problem;
    } cases[] = {
        { CapXml(noExpiry), "not-cap" },
        { CapXml(badTime), "not-cap" },
        { otherNamespace, "not-cap" },
        { WarningFixture("feed-cordoba.xml"), "not-cap" },
        { "<!DOCTYPE alert SYSTEM \"file:///etc/passwd\"><alert/>", "doctype" },
        { huge, "too-large" },
        { CapXml(CapCase()).substr(0, 300), "not-xml" },
    };
    for (const auto& c : cases) {
        const CapRead read = ReadCapMessage(c.bytes);
        EXPECT_FALSE(read.message) << c.problem;
        EXPECT_EQ(c.problem, read.problem);
    }
}
