/*
 * Checks the bytes that output templates produce: encoding, line ends, escaping by format,
 * rounding and the limits of radio text. Most tests take a template from Parse or Shipped, fill an
 * OutputValues and pass both to Render, which wraps the values as station 1 and calls
 * RenderOutput. Expected bytes are spelled out, and where the JSON and XML libraries are enabled
 * the documents are also read back by a real parser. Template and values stay separate, so one
 * parsed template serves many cases.
 */
#include "weather/export/OutputRenderer.h"
#include "weather/export/ShippedOutputTemplates.h"
#include "weather/export/TemperatureClip.h"

#include "weather/export/ExportWriter.h"
#include "weather/source/ObservationParser.h"

#include "support/SampleData.h"
#include "support/ScopedNumericLocale.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#ifdef CALYRA_JSON_CHECK
#include <nlohmann/json.hpp>
#endif
#ifdef CALYRA_XML_CHECK
#include <expat.h>
#endif

namespace {

// Allows station 1 only, the number Render supplies. The check is an EXPECT because a fatal ASSERT
// can't be used in a function that returns a value; after a failure the caller goes on with an
// empty template.
OutputTemplate Parse(const std::string& text, const wxString& name = "out.txt")
{
    const OutputTemplateParse parse = ParseOutputTemplate(text, name, { 1 });
    EXPECT_TRUE(parse.parsed.has_value()) << OutputTemplateErrorText(parse.error);
    return parse.parsed.value_or(OutputTemplate());
}

// Looks the template up by name and parses it under its own file name. An unknown name is recorded
// as a failure, but the test continues.
OutputTemplate Shipped(const char* name)
{
    ShippedOutputTemplate shipped;
    EXPECT_TRUE(FindShippedOutputTemplate(name, shipped)) << name;
    return Parse(shipped.text, shipped.fileName);
}

// The defaults are UTF-8 and CR LF, so tests that don't name them expect "\r\n". Spanish is fixed
// here, which is why the spoken template is compared with a Spanish sentence.
EncodedOutput Render(const OutputTemplate& parsed, const OutputValues& values,
    OutputEncoding encoding = OutputEncoding::Utf8, OutputLineEnd lineEnd = OutputLineEnd::CrLf)
{
    OutputOptions options;
    options.encoding = encoding;
    options.lineEnd = lineEnd;
    options.language = SpokenLanguage::Spanish;
    return RenderOutput(parsed, { { 1, values } }, options);
}

// The whole and the decimal temperature are set separately, as "13" and "12,5", so the output
// shows which of the two a template uses. Fields not set here keep their defaults.
OutputValues Named(const wxString& location)
{
    OutputValues values;
    values.location = location;
    values.temperature = "13";
    values.temperatureDecimals = "12,5";
    values.humidity = "85";
    values.wind = "11";
    values.windDirection = "NE";
    return values;
}

// Awkward station names: what breaks a JSON string or an XML element.
const struct {
    const char* what;
    // In the last entry the braces belong to the value: "{location}" inside a name must come out
    // as it is and not be expanded a second time.
    wxString name;
    // Quotes, backslashes and control characters are escaped, and so is the line separator U+2028,
    // although JSON allows it unescaped.
    const char* json; // the name inside the JSON string
    // XML 1.0 can't hold U+0001 or U+001F even as references, so each becomes a space. CR, LF and
    // tab are written as numeric references, since a parser would turn a literal CR LF into a
    // single LF.
    const char* xml; // the name inside the XML element
} kAwkwardNames[] = {
    { "quotes", "Say \"hi\" 'there'", "Say \\\"hi\\\" 'there'",
        "Say &quot;hi&quot; &apos;there&apos;" },
    { "backslash", "C:\\dir\\", "C:\\\\dir\\\\", "C:\\dir\\" },
    { "markup", "<b>A&B</b>", "<b>A&B</b>", "&lt;b&gt;A&amp;B&lt;/b&gt;" },
    { "line breaks and tab", "a\r\nb\tc", "a\\r\\nb\\tc", "a&#13;&#10;b&#9;c" },
    { "other controls", wxString("x") + wxUniChar(1) + wxUniChar(0x1F) + "y", "x\\u0001\\u001fy",
        "x  y" },
    { "non-ASCII", wxString::FromUTF8("Logro\xC3\xB1o \xE2\x82\xAC \xF0\x9F\x98\x80"),
        "Logro\xC3\xB1o \xE2\x82\xAC \xF0\x9F\x98\x80",
        "Logro\xC3\xB1o \xE2\x82\xAC \xF0\x9F\x98\x80" },
    { "line separator",
        wxString::FromUTF8("a\xE2\x80\xA8"
                           "b"),
        "a\\u2028b",
        "a\xE2\x80\xA8"
        "b" },
    { "placeholder-like", "{location} }}{{", "{location} }}{{", "{location} }}{{" },
};

#ifdef CALYRA_XML_CHECK
// State shared by the parser callbacks. The element name is set at a start tag and cleared at any
// end tag, so white space between elements isn't added to the location.
struct XmlText {
    std::string element;
    std::string location;
};

// Parses the document; false with the parser's message when not well-formed.
bool ParseXml(const std::string& bytes, std::string& location, std::string& error)
{
    // With no encoding given, the parser relies on the document's own declaration, or on UTF-8 if
    // there is none.
    XML_Parser parser = XML_ParserCreate(nullptr);
    XmlText text;
    // The callbacks receive this pointer, so the struct has to outlive the parse.
    XML_SetUserData(parser, &text);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            static_cast<XmlText*>(data)->element = name;
        },
        [](void* data, const XML_Char*) { static_cast<XmlText*>(data)->element.clear(); });
    // Expat may deliver one element's text in several pieces, for instance around a character
    // reference, so the pieces are appended. Each piece has a length and no terminating zero.
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int length) {
        auto* text = static_cast<XmlText*>(data);
        if (text->element == "location")
            text->location.append(s, static_cast<std::size_t>(length));
    });
    // The final 1 marks this as the last piece of input, so a document that ends with an element
    // still open counts as an error.
    const bool ok
        = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
    // The error code has to be read before the parser is freed.
    if (!ok)
        error = XML_ErrorString(XML_GetErrorCode(parser));
    // Set even when the parse failed, and then holds whatever was collected up to the error.
    location = text.location;
    XML_ParserFree(parser);
    return ok;
}
#endif

} // namespace

TEST(OutputRendererTest, EncodingAndLineEndsByteForByte)
{
    // The template mixes LF, CR LF and a lone CR. Each counts as one line break and comes out as
    // the chosen line end, so "1\r\n2\r3" becomes "1\n2\n3" with LF.
    const OutputTemplate parsed = Parse("{location}\n\xE2\x82\xAC 1\r\n2\r3");
    OutputValues values;
    values.location = wxString::FromUTF8("Logro\xC3\xB1o");
    const struct {
        const char* what;
        OutputEncoding encoding;
        OutputLineEnd lineEnd;
        // The euro sign shows the difference between encodings: three bytes in UTF-8, the single
        // byte 0x80 in Windows-1252. The byte order mark appears once, at the very start.
        std::string bytes;
    } cases[] = {
        { "UTF-8, CR LF", OutputEncoding::Utf8, OutputLineEnd::CrLf,
            "Logro\xC3\xB1o\r\n\xE2\x82\xAC 1\r\n2\r\n3" },
        { "UTF-8, LF", OutputEncoding::Utf8, OutputLineEnd::Lf,
            "Logro\xC3\xB1o\n\xE2\x82\xAC 1\n2\n3" },
        { "UTF-8 with mark", OutputEncoding::Utf8Bom, OutputLineEnd::CrLf,
            "\xEF\xBB\xBFLogro\xC3\xB1o\r\n\xE2\x82\xAC 1\r\n2\r\n3" },
        { "Windows-1252", OutputEncoding::Windows1252, OutputLineEnd::CrLf,
            "Logro\xF1o\r\n\x80 1\r\n2\r\n3" },
        { "Windows-1252, LF", OutputEncoding::Windows1252, OutputLineEnd::Lf,
            "Logro\xF1o\n\x80 1\n2\n3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EncodedOutput out = Render(parsed, values, c.encoding, c.lineEnd);
        EXPECT_EQ(c.bytes, out.bytes);
        // Both ñ and € exist in Windows-1252, so nothing may be reported as replaced.
        EXPECT_FALSE(out.replacedCharacters);
    }
}

// A character without a Windows-1252 byte becomes one question mark, however many bytes it had:
// the four-byte emoji in "a😀b" gives "a?b". In "Łódź" the ó survives as 0xF3 while Ł and ź are
// replaced.
TEST(OutputRendererTest, CharactersWindows1252LacksBecomeQuestionMarks)
{
    const struct {
        const char* what;
        const char* location; // UTF-8
        std::string bytes;
        // A single lost character is enough to set the flag. It stays false for curly quotes and
        // dashes, which have bytes of their own between 0x80 and 0x9F.
        bool replaced;
    } cases[] = {
        { "Latin-1 range", "\xC3\x80\xC3\xBF\xC2\xA0", "\xC0\xFF\xA0", false },
        { "typographic quotes and dash",
            "\xE2\x80\x9C"
            "a\xE2\x80\x94"
            "b\xE2\x80\x9D",
            "\x93"
            "a\x97"
            "b\x94",
            false },
        { "Polish letters",
            "\xC5\x81\xC3\xB3"
            "d\xC5\xBA",
            "?\xF3"
            "d?",
            true },
        { "emoji",
            "a\xF0\x9F\x98\x80"
            "b",
            "a?b", true },
        { "C1 control has no byte",
            "a\xC2\x81"
            "b",
            "a?b", true },
    };
    // Plain text with nothing but the placeholder, so the output is the encoded value alone.
    const OutputTemplate parsed = Parse("{location}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OutputValues values;
        values.location = wxString::FromUTF8(c.location);
        const EncodedOutput out = Render(parsed, values, OutputEncoding::Windows1252);
        EXPECT_EQ(c.bytes, out.bytes);
        EXPECT_EQ(c.replaced, out.replacedCharacters);
    }
}

TEST(OutputRendererTest, ValuesAreTheExportFilesOwn)
{
    // A template that spells out the export file gives its very bytes:
    // same values, same decimal separator, same spaces for line breaks.
    const OutputTemplate parsed = Parse("[weather]\n"
                                        "location={location}\n"
                                        "degreeType=C\n"
                                        "windSpeedUnits=km/h\n"
                                        "temperatureDecimals={temperatureDecimals}\n"
                                        "temperature={temperature}\n"
                                        "humidity={humidity}\n"
                                        "wind={wind}\n"
                                        "windDirection={windDirection}\n"
                                        "observationTime={observationTime}\n"
                                        "observationPoint={observationPoint}\n");
    // An untouched observation comes first, to show that both writers express unknown values in
    // the same way.
    Observation obs;
    EXPECT_EQ(ExportFileBytes(obs), Render(parsed, OutputValues::FromObservation(obs)).bytes);
    // The line break here and the tab below must be cleaned up alike by both writers, or the bytes
    // differ.
    obs = SampleObservation("Logro\xC3\xB1o\r\nalto");
    obs.windDirection = "NE\t";
    obs.observationHour = "15/01/2024 12:20";
    EXPECT_EQ(ExportFileBytes(obs), Render(parsed, OutputValues::FromObservation(obs)).bytes);
}

// The rest of the observation and the day's high and low, each station's
// own, with the interface's decimal separator; empty when unknown.
TEST(OutputRendererTest, RestOfTheObservationByStation)
{
    // The observation holds decimal points, and the output must show commas: "0.4" becomes "0,4".
    // Times such as "14:00" pass through unchanged.
    ScopedNumericLocale spanish("es_ES");
    ASSERT_TRUE(spanish.IsOk());
    Observation full;
    full.gust = "31";
    full.gustDirection = "SO";
    full.precipitation = "0.4";
    full.pressure = "1015.2";
    full.pressureTrend = "-0.4";
    full.observedMax = "17.0";
    full.observedMaxTime = "14:00";
    full.observedMin = "-0.5";
    full.observedMinTime = "07:00";
    const std::string fields = "{gust}|{gustDirection}|{precipitation}|{pressure}|"
                               "{pressureTrend}|{observedMax}|{observedMaxTime}|{observedMin}|"
                               "{observedMinTime}";
    // The second line asks station 2 for every one.
    std::string second = fields;
    // Inserting "@2" moves the closing brace two places on, so the search resumes at three, just
    // past it. In "{gust}" the brace moves from 5 to 7 and the next search starts at 8. Resuming
    // any earlier would find the same brace again and never end.
    for (size_t at = second.find('}'); at != std::string::npos; at = second.find('}', at + 3))
        second.insert(at, "@2");
    const OutputTemplateParse parse
        = ParseOutputTemplate(fields + "\n" + second, "out.txt", { 1, 2 });
    ASSERT_TRUE(parse.parsed.has_value()) << OutputTemplateErrorText(parse.error);
    OutputOptions options;
    options.lineEnd = OutputLineEnd::Lf;
    // Station 2 gets an empty observation, so a value leaking over from station 1 would show in
    // the second line.
    const EncodedOutput output = RenderOutput(*parse.parsed,
        { { 1, OutputValues::FromObservation(full) }, { 2, OutputValues::FromObservation({}) } },
        options);
    // Nine empty fields leave eight bars. Unknown values are empty here, with no "N/A" in their
    // place.
    EXPECT_EQ("31|SO|0,4|1015,2|-0,4|17,0|14:00|-0,5|07:00\n||||||||", output.bytes);
}

TEST(OutputRendererTest, ClipFromTheRoundedTemperature)
{
    // Halves round upwards, not away from zero: 12.5 gives 13 but -12.5 gives -12, and only -12.6
    // reaches -13. The sign is taken after rounding, so -0.4 yields TMP000 without the N.
    const struct {
        const char* decimals;
        const char* clip;
    } cases[] = {
        { "6.7", "TMP007" },
        { "-3.4", "TMPN003" },
        { "-0.4", "TMP000" },
        { "0", "TMP000" },
        { "12.5", "TMP013" },
        { "-12.5", "TMPN012" },
        { "-12.6", "TMPN013" },
        { "45", "TMP045" },
        { "123.4", "TMP123" },
        { "N/A", "" },
        { "", "" },
    };
    // The brackets make an empty clip visible as "[]".
    const OutputTemplate parsed = Parse("[{clip}]");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimals);
        OutputValues values;
        values.temperatureDecimals = c.decimals;
        // The clip depends on the rounded value, so it is derived from the same decimals the case
        // names.
        values.temperature = WholeDegrees(c.decimals);
        EXPECT_EQ(std::string("[") + c.clip + "]", Render(parsed, values).bytes);
    }
    // Direct calls cover texts the table doesn't produce: "-0" counts as zero, "1000" doesn't fit
    // three digits, and "12,5" isn't a whole number. The last two give an empty clip.
    EXPECT_EQ("TMP000", TemperatureClip("-0"));
    EXPECT_EQ("", TemperatureClip("1000"));
    EXPECT_EQ("", TemperatureClip("12,5"));
}

TEST(OutputRendererTest, ShippedJsonAndXmlStayValidForAwkwardNames)
{
    const OutputTemplate json = Shipped("json");
    const OutputTemplate xml = Shipped("xml");
    // The format decides how values are escaped, so a wrong one would make every case below fail
    // for the same reason.
    ASSERT_EQ(OutputFormat::Json, json.format);
    ASSERT_EQ(OutputFormat::Xml, xml.format);
    for (const auto& c : kAwkwardNames) {
        SCOPED_TRACE(c.what);
        const std::string jsonBytes = Render(json, Named(c.name)).bytes;
        // The search includes the line break, the key and the closing quote, so a name that is cut
        // short or followed by stray text doesn't match.
        EXPECT_NE(std::string::npos,
            jsonBytes.find(std::string("\r\n  \"location\": \"") + c.json + "\",\r\n"));
        const std::string xmlBytes = Render(xml, Named(c.name)).bytes;
        EXPECT_NE(std::string::npos,
            xmlBytes.find(std::string("\r\n  <location>") + c.xml + "</location>\r\n"));
#ifdef CALYRA_JSON_CHECK
        const nlohmann::json document = nlohmann::json::parse(jsonBytes);
        // Reading the name back proves the escapes decode to the original, control characters
        // included.
        EXPECT_EQ(c.name.utf8_string(), document.at("location").get<std::string>());
        EXPECT_EQ("TMP013", document.at("clip").get<std::string>());
#endif
#ifdef CALYRA_XML_CHECK
        std::string location;
        std::string error;
        EXPECT_TRUE(ParseXml(xmlBytes, location, error)) << error;
        // The text isn't compared with the name here, because control characters come back from
        // XML as spaces.
        EXPECT_FALSE(location.empty());
#endif
    }
}

TEST(OutputRendererTest, JsonAndXmlInWindows1252EscapeEveryNonAsciiValue)
{
    const OutputValues values = Named(wxString::FromUTF8("Logro\xC3\xB1o \xF0\x9F\x98\x80"));
    const EncodedOutput json = Render(Shipped("json"), values, OutputEncoding::Windows1252);
    EXPECT_NE(std::string::npos, json.bytes.find("\"location\": \"Logro\\u00f1o \\ud83d\\ude00\""));
    // Escaping comes before encoding, so no character is lost even though Windows-1252 has no
    // emoji.
    EXPECT_FALSE(json.replacedCharacters);
    const EncodedOutput xml = Render(Shipped("xml"), values, OutputEncoding::Windows1252);
    EXPECT_NE(std::string::npos, xml.bytes.find("<location>Logro&#241;o &#128512;</location>"));
    EXPECT_FALSE(xml.replacedCharacters);
    // Covers the whole document, the template's own text included. The cast is needed where char
    // is signed: 0xF1 would be negative there and pass as less than 0x80.
    for (const std::string& bytes : { json.bytes, xml.bytes })
        for (const char byte : bytes)
            ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << bytes;
#ifdef CALYRA_JSON_CHECK
    EXPECT_EQ(values.location.utf8_string(),
        nlohmann::json::parse(json.bytes).at("location").get<std::string>());
#endif
#ifdef CALYRA_XML_CHECK
    std::string location;
    std::string error;
    EXPECT_TRUE(ParseXml(xml.bytes, location, error)) << error;
    // This name has no control characters, so the full text can be compared after parsing.
    EXPECT_EQ(values.location.utf8_string(), location);
#endif
}

TEST(OutputRendererTest, RadioTextIsOneLineOfAtMost64Characters)
{
    const OutputTemplate rds = Shipped("rds");
    ASSERT_EQ(OutputFormat::RadioText, rds.format);
    // Radio text has no line end, although Render asks for CR LF by default.
    EXPECT_EQ("Logro\xC3\xB1o 13\xC2\xB0"
              "C 85% 11km/h NE",
        Render(rds, Named(wxString::FromUTF8("Logro\xC3\xB1o"))).bytes);

    // Runs of white space shrink to one space before the cut. Ten ñ and sixty x make 70
    // characters, so 54 x remain, giving 64 characters in 74 bytes. In the last case the 64th
    // character is the space before z, and it is dropped, leaving 63.
    const struct {
        const char* what;
        wxString name;
        std::string bytes;
    } cases[] = {
        { "line breaks folded", "Cabo\r\n\n de  Gata",
            "Cabo de Gata 13\xC2\xB0"
            "C 85% 11km/h NE" },
        { "cut at 64 characters, not bytes",
            wxString::FromUTF8("\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1"
                               "\xC3\xB1\xC3\xB1")
                + wxString('x', 60),
            std::string(
                "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1")
                + std::string(54, 'x') },
        { "no space left at the cut", wxString('y', 63) + " z", std::string(63, 'y') },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings must give the same bytes, as the line end has no part in radio text.
        for (const OutputLineEnd lineEnd : { OutputLineEnd::CrLf, OutputLineEnd::Lf })
            EXPECT_EQ(c.bytes, Render(rds, Named(c.name), OutputEncoding::Utf8, lineEnd).bytes);
    }
}

TEST(OutputRendererTest, ShippedTemplatesAllParse)
{
    const wxArrayString names = ShippedOutputTemplateNames();
    // Pins the order as well as the names. The copy into a vector lets the two lists be compared
    // directly.
    EXPECT_EQ((std::vector<wxString> { "text", "json", "xml", "rds", "spoken", "forecast" }),
        std::vector<wxString>(names.begin(), names.end()));
    ShippedOutputTemplate unused;
    EXPECT_FALSE(FindShippedOutputTemplate("html", unused));
    EXPECT_EQ("Logro\xC3\xB1o\r\n12,5 \xC2\xB0"
              "C\r\n85 %\r\n11 km/h NE\r\nN/A\r\n",
        Render(Shipped("text"), Named(wxString::FromUTF8("Logro\xC3\xB1o"))).bytes);
    // Speech uses the whole temperature, 13 as "trece", and not the 12,5 that the text template
    // prints. The direction NE is spoken as "nordeste".
    EXPECT_EQ(
        "En Logro\xC3\xB1o, trece grados, humedad del ochenta y cinco por ciento y viento del "
        "nordeste a once kil\xC3\xB3metros por hora.\r\n",
        Render(Shipped("spoken"), Named(wxString::FromUTF8("Logro\xC3\xB1o"))).bytes);
}

TEST(OutputRendererTest, SettingNames)
{
    // One variable is carried through all the calls, so each success has to change it from the
    // value before.
    OutputEncoding encoding = OutputEncoding::Utf8;
    EXPECT_TRUE(OutputEncodingFromName("windows-1252", encoding));
    EXPECT_EQ(OutputEncoding::Windows1252, encoding);
    EXPECT_TRUE(OutputEncodingFromName("utf-8-bom", encoding));
    EXPECT_EQ(OutputEncoding::Utf8Bom, encoding);
    EXPECT_FALSE(OutputEncodingFromName("latin1", encoding));
    // An unknown name leaves the earlier setting alone, so a caller's default survives a failed
    // lookup.
    EXPECT_EQ(OutputEncoding::Utf8Bom, encoding);
    OutputLineEnd lineEnd = OutputLineEnd::CrLf;
    EXPECT_TRUE(OutputLineEndFromName("lf", lineEnd));
    EXPECT_EQ(OutputLineEnd::Lf, lineEnd);
    // The upper-case spelling is refused, while "lf" in lower case is accepted above.
    EXPECT_FALSE(OutputLineEndFromName("CRLF", lineEnd));
}
