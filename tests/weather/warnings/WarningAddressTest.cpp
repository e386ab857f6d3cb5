/*
 * Checks two steps that work on text alone: from a municipality code to the path of its warning
 * feed, and from a link in a feed to the path, name and zone of a CAP file. Neither sends a
 * request. Bad input shows in the return value, an empty path or false.
 */
#include "weather/warnings/WarningAddress.h"

#include <gtest/gtest.h>

TEST(WarningAddress, FeedOfTheMunicipalitysProvinceAndCommunity)
{
    // The last two digits of the feed number are the province, taken from the start of the code:
    // 28079 gives 28 and so 7228. The two before them stand for the community, which the code does
    // not contain and which must be looked up by province.
    const struct {
        const char* municipality;
        const char* feed;
    } cases[] = {
        { "14021", "CAP_AFAP6114_RSS.xml" }, // Córdoba, Andalucía
        { "28079", "CAP_AFAP7228_RSS.xml" }, // Madrid
        { "01059", "CAP_AFAP7501_RSS.xml" }, // Vitoria-Gasteiz, País Vasco
        { "07040", "CAP_AFAP6407_RSS.xml" }, // Palma, Illes Balears
        { "38038", "CAP_AFAP6538_RSS.xml" }, // Santa Cruz de Tenerife
        { "15030", "CAP_AFAP7115_RSS.xml" }, // A Coruña, Galicia
        { "46250", "CAP_AFAP7746_RSS.xml" }, // València
        { "51001", "CAP_AFAP7851_RSS.xml" }, // Ceuta
        { "52001", "CAP_AFAP7952_RSS.xml" }, // Melilla
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string("/documentos_d/eltiempo/prediccion/avisos/rss/") + c.feed,
            WarningFeedPath(c.municipality))
            << c.municipality;
    // Refused are an empty code, provinces outside 01 to 52, four digits, and a letter O in place
    // of a zero.
    for (const char* bad : { "", "53001", "00001", "2807", "28O79" })
        EXPECT_EQ("", WarningFeedPath(bad)) << bad;
}

TEST(WarningAddress, CapLinksAreFetchedByTheirPathOnly)
{
    CapLink link;
    // The scheme and host are dropped. After the 14-digit time comes the name, without ".xml", and
    // the six digits after AFAZ are the zone.
    ASSERT_TRUE(ParseCapLink("https://www.aemet.es/documentos_d/eltiempo/prediccion/avisos/cap/"
                             "Z_CAP_C_LEMM_20260830090212_AFAZ611402ATTA3119.xml",
        link));
    EXPECT_EQ("/documentos_d/eltiempo/prediccion/avisos/cap/"
              "Z_CAP_C_LEMM_20260830090212_AFAZ611402ATTA3119.xml",
        link.path);
    EXPECT_EQ("AFAZ611402ATTA3119", link.name);
    EXPECT_EQ("611402", link.zone);
    // Another host names the same file on the configured server.
    CapLink other;
    ASSERT_TRUE(ParseCapLink("http://mirror.example/documentos_d/eltiempo/prediccion/avisos/cap/"
                             "Z_CAP_C_LEMM_20260901000000_AFAZ611402ATTA3119.xml",
        other));
    // The two links differ in their time, so the file names differ while the name stays equal: a
    // newer issue of a warning can be matched to the older one by name.
    EXPECT_EQ(link.name, other.name);
    EXPECT_NE(link.fileName, other.fileName);

    const std::string folder = "https://www.aemet.es/documentos_d/eltiempo/prediccion/avisos/";
    // Each entry departs from the accepted form in one place, such as the folder, an extra path
    // step, a query, a 13-digit time or a four-digit zone. The last one is wrapped in std::string
    // because all elements of the braced list must have the same type for the loop to compile.
    for (const std::string& bad : {
             folder + "rss/Z_CAP_C_LEMM_20260830090212_AFAZ611402ATTA3119.xml",
             folder + "cap/../../../../etc/Z_CAP_C_LEMM_20260830090212_AFAZ611402ATTA3119.xml",
             folder + "cap/sub/Z_CAP_C_LEMM_20260830090212_AFAZ611402ATTA3119.xml",
             folder + "cap/Z_CAP_C_LEMM_20260830090212_AFAZ611402ATTA3119.xml?x=1",
             folder + "cap/Z_CAP_C_LEMM_2026083009021_AFAZ611402ATTA3119.xml",
             folder + "cap/Z_CAP_C_LEMM_20260830090212_AFAZ6114ATTA3119.xml",
             folder + "cap/Z_CAP_C_LEMM_20260830090212_AFAZ611402AT%20A.xml",
             folder + "cap/other.xml",
             std::string("https://www.aemet.es"),
         })
        EXPECT_FALSE(ParseCapLink(bad, link)) << bad;
}
