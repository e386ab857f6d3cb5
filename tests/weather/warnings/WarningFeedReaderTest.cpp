/*
 * Checks the RSS reader alone, with bytes in and items or a problem word out, and the reading of a
 * level from an item's title. Refusals are as much a part of the contract as good feeds: a refused
 * feed gives no items at all and a fixed word that names the cause.
 */
#include "weather/warnings/WarningFeedReader.h"

#include "WarningFixture.h"

#include <gtest/gtest.h>

TEST(WarningFeedReader, ReadsTheItemsOfAProvince)
{
    const WarningFeedRead read = ReadWarningFeed(WarningFixture("feed-cordoba.xml"));
    ASSERT_TRUE(read.ok) << read.problem;
    ASSERT_EQ(2u, read.items.size());
    EXPECT_EQ(wxString::FromUTF8("Estado completo de avisos para Córdoba"), read.items[0].title);
    // The archive's item is returned like the others; the reader does not filter, so its callers
    // must tell archive links from CAP links.
    EXPECT_TRUE(read.items[0].link.EndsWith(".tar.gz"));
    EXPECT_EQ(wxString::FromUTF8("Aviso. Nivel naranja. Temperaturas máximas. Campiña cordobesa"),
        read.items[1].title);
    EXPECT_TRUE(read.items[1].link.EndsWith("AFAZ611402ATTA3119.xml"));

    const WarningFeedRead none = ReadWarningFeed(WarningFixture("feed-none.xml"));
    ASSERT_TRUE(none.ok);
    // A feed without warnings still has one item, so the number of items is not the number of
    // warnings.
    EXPECT_EQ(1u, none.items.size());
}

TEST(WarningFeedReader, RefusesBrokenAndHostileFeeds)
{
    const std::string good = WarningFixture("feed-cordoba.xml");
    std::string manyItems = "<rss><channel>";
    for (int i = 0; i < 5000; ++i)
        manyItems += "<item><title>Aviso</title><link>x.xml</link></item>";
    manyItems += "</channel></rss>";
    // These elements are never closed, so the text is not well-formed either. The answer
    // "too-deep" shows that depth is checked during parsing, before the missing end tags are
    // noticed.
    std::string deep = "<rss><channel>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    std::string huge = "<rss><channel><item><title>";
    // The title alone fills the limit, so the tags around it take the feed over.
    huge += std::string(kMaxWarningFeedBytes, 'x');
    huge += "</title></item></channel></rss>";
    const struct {
        // A std::string and not a C string, because one case ends in a NUL byte that must reach
        // the reader.
        std::string bytes;
        const char* problem;
    } cases[] = {
        { "", "not-xml" },
        { good.substr(0, good.size() / 2), "not-xml" },
        { "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [<!ENTITY a \"aaaa\"><!ENTITY b "
          "\"&a;&a;&a;&a;\">]>\n<rss><channel><item><title>&b;</title></item></channel></rss>",
            "doctype" },
        { std::string("<rss><channel><item><title>x</title></item></channel></rss>") + '\0',
            "not-xml" },
        { deep, "too-deep" },
        { huge, "too-large" },
        { manyItems, "too-many" },
        { "<html><body>Not found</body></html>", "not-feed" },
        { "<rss><item><title>no channel</title></item></rss>", "not-feed" },
    };
    for (const auto& c : cases) {
        const WarningFeedRead read = ReadWarningFeed(c.bytes);
        EXPECT_FALSE(read.ok) << c.problem;
        // Items read before the problem must not leak out as a partial list.
        EXPECT_TRUE(read.items.empty()) << c.problem;
        EXPECT_EQ(c.problem, read.problem);
    }
}

TEST(WarningFeedReader, LevelOfAnItemsTitle)
{
    // Capitals make no difference, and "verde" is a known None, whereas a title without a level
    // gives Unknown. Callers must keep these two apart.
    const struct {
        const char* title;
        WarningLevel level;
    } cases[] = {
        { "Aviso. Nivel amarillo. Vientos. Sierra cordobesa", WarningLevel::Yellow },
        { "Aviso. Nivel naranja. Temperaturas máximas. Campiña cordobesa", WarningLevel::Orange },
        { "AVISO. NIVEL ROJO. Lluvias. Litoral", WarningLevel::Red },
        { "Aviso. Nivel verde. Vientos. Sierra", WarningLevel::None },
        { "Aviso. Vientos. Sierra", WarningLevel::Unknown },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.level, WarningLevelOfTitle(wxString::FromUTF8(c.title))) << c.title;
}
