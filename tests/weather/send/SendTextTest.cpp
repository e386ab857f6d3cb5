#include "weather/send/SendAddress.h"
#include "weather/send/SendText.h"

#include "app/text/Utf8Text.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(SendAddress, ReadsTheFourForms)
{
    struct Case {
        const char* setting;
        bool ok;
        SendScheme scheme;
        const char* host;
        int port;
        const char* mount;
    };
    const Case cases[] = {
        { "tcp://192.168.1.20:10001", true, SendScheme::Tcp, "192.168.1.20", 10001, "" },
        { " UDP://encoder.local:5000 ", true, SendScheme::Udp, "encoder.local", 5000, "" },
        { "tcp://[::1]:7000", true, SendScheme::Tcp, "::1", 7000, "" },
        { "icecast://radio.example:8000/live.mp3", true, SendScheme::Icecast, "radio.example", 8000,
            "/live.mp3" },
        { "icecast://radio.example/live", true, SendScheme::Icecast, "radio.example", 8000,
            "/live" },
        { "icecasts://radio.example:8443/live", true, SendScheme::Icecasts, "radio.example", 8443,
            "/live" },
        { "tcp://host", false, SendScheme::Tcp, "", 0, "" }, // an encoder needs its port
        { "tcp://host:0", false, SendScheme::Tcp, "", 0, "" },
        { "tcp://host:70000", false, SendScheme::Tcp, "", 0, "" },
        { "tcp://host:10x", false, SendScheme::Tcp, "", 0, "" },
        { "tcp://host:1000/path", false, SendScheme::Tcp, "", 0, "" },
        { "icecast://radio.example:8000", false, SendScheme::Tcp, "", 0, "" }, // no mount
        { "icecast://source:secret@radio.example:8000/live", false, SendScheme::Tcp, "", 0, "" },
        { "http://radio.example/live", false, SendScheme::Tcp, "", 0, "" },
        { "tcp://", false, SendScheme::Tcp, "", 0, "" },
        { "", false, SendScheme::Tcp, "", 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        SendAddress address;
        ASSERT_EQ(c.ok, ParseSendAddress(c.setting, address));
        if (!c.ok)
            continue;
        EXPECT_EQ(c.scheme, address.scheme);
        EXPECT_EQ(c.host, address.host);
        EXPECT_EQ(c.port, address.port);
        EXPECT_EQ(c.mount, address.mount);
    }
    SendAddress address;
    ASSERT_TRUE(ParseSendAddress("tcp://[::1]:7000", address));
    EXPECT_EQ(wxString("tcp://[::1]:7000"), address.Shown());
}

TEST(SendText, CutsAtAWordBoundary)
{
    struct Case {
        const char* text;
        std::size_t limit;
        const char* kept;
    };
    const Case cases[] = {
        { "Madrid 15 C", 64, "Madrid 15 C" },
        { "Madrid 15 C", 0, "Madrid 15 C" }, // 0: no cut
        { "Madrid 15 C", 9, "Madrid 15" }, // a space right after the limit
        { "Madrid 15 C", 8, "Madrid" },
        { "Madrid 15 C", 6, "Madrid" },
        { "Villanueva", 5, "Villa" }, // one word longer than the limit
        { "a bc", 1, "a" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.limit));
        EXPECT_EQ(DecodeUtf8Lenient(c.kept), CutAtWord(DecodeUtf8Lenient(c.text), c.limit));
    }
    EXPECT_EQ(U"a b c", AsOneLine(U"  a\r\n b\t\tc \n"));
}

TEST(SendText, EncoderLineIsCommandTextAndCrLf)
{
    SendAddress tcp;
    ASSERT_TRUE(ParseSendAddress("tcp://127.0.0.1:9", tcp));
    OutputSettings output;
    output.command = "RT1=";
    const SendPayload payload
        = MakeSendPayload(U"Le\u00f3n 15\u00b0C\n", output, tcp, OutputEncoding::Rds);
    EXPECT_EQ(std::string("RT1=Le\x86n 15\xBB"
                          "C\r\n"),
        payload.bytes);

    // 70 characters of words: cut to the last whole word within 64.
    const std::u32string longText
        = U"Castell\u00f3 de la Plana 21\u00b0C 65% viento NE 12 km/h rachas 30 km/h ma\u00f1ana";
    const SendPayload cut = MakeSendPayload(longText, OutputSettings(), tcp, OutputEncoding::Rds);
    EXPECT_EQ(
        U"Castell\u00f3 de la Plana 21\u00b0C 65% viento NE 12 km/h rachas 30 km/h", cut.text);
    EXPECT_LE(cut.text.size(), kEncoderTextLength);
    EXPECT_EQ(0u, cut.bytes.rfind("TEXT=", 0));

    // Icecast: no cut by default, UTF-8, no line end.
    SendAddress icecast;
    ASSERT_TRUE(ParseSendAddress("icecast://127.0.0.1:8000/live", icecast));
    const SendPayload title
        = MakeSendPayload(longText, OutputSettings(), icecast, OutputEncoding::Rds);
    EXPECT_EQ(EncodeUtf8(longText), title.bytes);
    OutputSettings limited;
    limited.maxLength = 11;
    EXPECT_EQ("Castell\xC3\xB3 de",
        MakeSendPayload(longText, limited, icecast, OutputEncoding::Utf8).bytes);
}
