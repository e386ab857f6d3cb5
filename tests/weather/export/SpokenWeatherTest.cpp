/*
 * Checks how weather values are put into words in five languages, from single numbers up to a
 * whole sentence. SpeakWeather takes the values as text and returns temperature, humidity and wind
 * phrases plus the sentence that joins them, and a reading it cannot say becomes an empty phrase
 * that the sentence leaves out. Tables pin the exact wording, while sweeps over whole ranges only
 * check that no digit, sign or unit symbol slips through. NumberWords and BasqueNumberWords are
 * also tested directly. The last test compares the committed number table with a freshly generated
 * one, where the build has the generator.
 */
#include "weather/export/spoken/NumberWords.h"
#include "weather/export/spoken/SpokenWeather.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#ifdef CALYRA_NUMBER_WORDS_GENERATOR
#include "NumberWordsGenerator.h"
#endif

namespace {

// The sweeps run over this list, so a language that is not in it is only covered by the tables.
const SpokenLanguage kLanguages[] = { SpokenLanguage::English, SpokenLanguage::Spanish,
    SpokenLanguage::Catalan, SpokenLanguage::Basque, SpokenLanguage::Galician };

// The codes serve only to label failures in the traces.
const char* NameOf(SpokenLanguage language)
{
    switch (language) {
    case SpokenLanguage::Spanish:
        return "es";
    case SpokenLanguage::Catalan:
        return "ca";
    case SpokenLanguage::Basque:
        return "eu";
    case SpokenLanguage::Galician:
        return "gl";
    // English leaves the switch for the return at the end, so the function returns a value on
    // every path. With no default label, compilers can warn when an enumerator is not handled.
    case SpokenLanguage::English:
        break;
    }
    return "en";
}

// The location goes through FromUTF8 because names such as Logroño hold bytes outside ASCII. "N/A"
// and an empty string both stand for a reading that is not there.
OutputValues Values(const char* location, const char* temperature, const char* humidity,
    const char* wind, const char* direction)
{
    OutputValues values;
    values.location = wxString::FromUTF8(location);
    values.temperature = temperature;
    values.humidity = humidity;
    values.wind = wind;
    values.windDirection = direction;
    return values;
}

// With all else "N/A", including the place, the sentence consists of the temperature alone and
// begins with it.
OutputValues Temperature(int degrees)
{
    return Values("N/A", std::to_string(degrees).c_str(), "N/A", "N/A", "N/A");
}

// Words only: what a speech engine or a presenter could misread.
void ExpectWordsOnly(const std::string& text)
{
    // An empty text would pass all the searches below, so it is ruled out first. The assertion
    // leaves only this helper, and the calling test goes on.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(std::string::npos, text.find_first_of("0123456789%/")) << text;
    // The byte sequences are the ordinal sign, the degree sign and the minus sign U+2212. Two
    // spaces in a row would show that a part was left out without closing the gap.
    for (const char* symbol : { "\xC2\xBA", "\xC2\xB0", "\xE2\x88\x92", "km/h", "  ", "N/A" })
        EXPECT_EQ(std::string::npos, text.find(symbol)) << text;
    // A hyphen only joins words (vint-i-un, twenty-one), never stands as a sign.
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // Each hyphen needs an ASCII letter on both sides, so "vint-i-un" passes for both of its
    // hyphens while "-3" fails. The tests on the position come first and keep both index accesses
    // inside the text.
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 1))
        EXPECT_TRUE(at > 0 && letter(text[at - 1]) && at + 1 < text.size() && letter(text[at + 1]))
            << text;
}

} // namespace

TEST(SpokenWeatherTest, TemperatureExactly)
{
    // The sign is said in words after the degrees, except in Basque, where "zero azpitik" comes
    // first. Both 1 and -1 take the singular, and 0 the plural where the language has one. Basque
    // also puts "bat" after its noun, though other numbers go before it: "gradu bat" but "hiru
    // gradu". Before the noun, Spanish shortens 21 to "veintiún".
    const struct {
        SpokenLanguage language;
        int degrees;
        const char* words;
    } cases[] = {
        { SpokenLanguage::Spanish, -3, "tres grados bajo cero" },
        { SpokenLanguage::Spanish, -1, "un grado bajo cero" },
        { SpokenLanguage::Spanish, 0, "cero grados" },
        { SpokenLanguage::Spanish, 1, "un grado" },
        { SpokenLanguage::Spanish, 21, "veinti\xC3\xBAn grados" },
        { SpokenLanguage::Spanish, 13, "trece grados" },
        { SpokenLanguage::Spanish, -31, "treinta y un grados bajo cero" },
        { SpokenLanguage::Spanish, 16, "diecis\xC3\xA9is grados" },
        { SpokenLanguage::Catalan, -3, "tres graus sota zero" },
        { SpokenLanguage::Catalan, -1, "un grau sota zero" },
        { SpokenLanguage::Catalan, 0, "zero graus" },
        { SpokenLanguage::Catalan, 1, "un grau" },
        { SpokenLanguage::Catalan, 21, "vint-i-un graus" },
        { SpokenLanguage::Catalan, 13, "tretze graus" },
        { SpokenLanguage::Catalan, 41, "quaranta-un graus" },
        { SpokenLanguage::Galician, -3, "tres graos baixo cero" },
        { SpokenLanguage::Galician, -1, "un grao baixo cero" },
        { SpokenLanguage::Galician, 0, "cero graos" },
        { SpokenLanguage::Galician, 1, "un grao" },
        { SpokenLanguage::Galician, 21, "vinte e un graos" },
        { SpokenLanguage::Galician, 13, "trece graos" },
        { SpokenLanguage::Galician, 2, "dous graos" },
        { SpokenLanguage::Basque, -3, "zero azpitik hiru gradu" },
        { SpokenLanguage::Basque, -1, "zero azpitik gradu bat" },
        { SpokenLanguage::Basque, 0, "zero gradu" },
        { SpokenLanguage::Basque, 1, "gradu bat" },
        { SpokenLanguage::Basque, 21, "hogeita bat gradu" },
        { SpokenLanguage::Basque, 45, "berrogeita bost gradu" },
        { SpokenLanguage::English, -3, "three degrees below zero" },
        { SpokenLanguage::English, -1, "one degree below zero" },
        { SpokenLanguage::English, 0, "zero degrees" },
        { SpokenLanguage::English, 1, "one degree" },
        { SpokenLanguage::English, 21, "twenty-one degrees" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.language)) + " " + std::to_string(c.degrees));
        EXPECT_EQ(c.words, SpeakWeather(Temperature(c.degrees), c.language).temperature);
    }
}

TEST(SpokenWeatherTest, HumidityAndWindExactly)
{
    // Readings are rounded, with comma or point as the decimal mark: "10,8" is said as eleven and
    // "84.5" as eighty-five. A speed of 0 means calm whatever the direction, and "Calma" wins even
    // over a speed of 5. An unknown direction is dropped and the speed kept, and without a speed
    // the direction stands alone. Spanish says "veintiuno por ciento" but "veintiún kilómetros",
    // so the form of the number depends on what follows.
    const struct {
        SpokenLanguage language;
        const char* humidity;
        const char* wind;
        // Directions come as abbreviations or whole words, and "se" in lower case is understood
        // too. West is "O", as the Basque row with "mendebaldeko" shows.
        const char* direction;
        // Empty when the reading is absent, not a number or negative, as with "abc" and "-5".
        const char* spokenHumidity;
        const char* spokenWind;
    } cases[] = {
        { SpokenLanguage::Spanish, "1", "1", "N", "uno por ciento",
            "viento del norte a un kil\xC3\xB3metro por hora" },
        { SpokenLanguage::Spanish, "21", "21", "SO", "veintiuno por ciento",
            "viento del sudoeste a veinti\xC3\xBAn kil\xC3\xB3metros por hora" },
        { SpokenLanguage::Spanish, "100", "10,8", "Noroeste", "cien por ciento",
            "viento del noroeste a once kil\xC3\xB3metros por hora" },
        { SpokenLanguage::Spanish, "84.5", "0", "N", "ochenta y cinco por ciento",
            "viento en calma" },
        { SpokenLanguage::Spanish, "N/A", "5", "Calma", "", "viento en calma" },
        { SpokenLanguage::Spanish, "", "12", "Variable", "",
            "viento variable a doce kil\xC3\xB3metros por hora" },
        { SpokenLanguage::Spanish, "-5", "12", "Nord\xC3\xA9s", "",
            "viento a doce kil\xC3\xB3metros por hora" },
        { SpokenLanguage::Spanish, "abc", "N/A", "se", "", "viento del sudeste" },
        { SpokenLanguage::Spanish, "50", "N/A", "N/A", "cincuenta por ciento", "" },
        { SpokenLanguage::Catalan, "1", "1", "E", "un per cent",
            "vent d'est a un quil\xC3\xB2metre per hora" },
        { SpokenLanguage::Catalan, "85", "121", "NE", "vuitanta-cinc per cent",
            "vent de nord-est a cent vint-i-un quil\xC3\xB2metres per hora" },
        { SpokenLanguage::Catalan, "40", "0", "", "quaranta per cent", "vent en calma" },
        { SpokenLanguage::Galician, "85", "21", "E", "oitenta e cinco por cento",
            "vento do leste a vinte e un quil\xC3\xB3metros por hora" },
        { SpokenLanguage::Galician, "2", "1", "SO", "dous por cento",
            "vento do suroeste a un quil\xC3\xB3metro por hora" },
        { SpokenLanguage::Basque, "85", "11", "NE", "ehuneko laurogeita bost",
            "ipar-ekialdeko haizea, hamaika kilometro orduko" },
        { SpokenLanguage::Basque, "1", "1", "O", "ehuneko bat",
            "mendebaldeko haizea, kilometro bat orduko" },
        { SpokenLanguage::Basque, "30", "0", "N", "ehuneko hogeita hamar", "haize barea" },
        { SpokenLanguage::English, "85", "11", "NE", "eighty-five per cent",
            "a north-east wind at eleven kilometres per hour" },
        { SpokenLanguage::English, "1", "1", "E", "one per cent",
            "an east wind at one kilometre per hour" },
        { SpokenLanguage::English, "100", "150", "N/A", "one hundred per cent",
            "wind at one hundred and fifty kilometres per hour" },
        { SpokenLanguage::English, "3", "0", "Calma", "three per cent", "calm winds" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::string(NameOf(c.language)) + " " + c.humidity + " " + c.wind + " " + c.direction);
        // The temperature is left empty because these rows compare only the other two phrases.
        const SpokenWeather spoken
            = SpeakWeather(Values("X", "", c.humidity, c.wind, c.direction), c.language);
        EXPECT_EQ(c.spokenHumidity, spoken.humidity);
        EXPECT_EQ(c.spokenWind, spoken.wind);
    }
}

TEST(SpokenWeatherTest, SentencesAsAPresenterReadsThem)
{
    // Only the phrases that are present are joined, with the word for "and" before the last one.
    // Without a place the first phrase gets the capital letter, which must also work for a word
    // such as "Veintiún". With no phrase at all, a sentence saying there is no data takes over,
    // naming the place if it is known. Catalan shortens before a vowel sound: "de l'u", "de
    // l'onze" and "d'Almeria", but "del vuitanta-cinc". Basque sets the place in front with a
    // colon, so the name needs no case ending.
    const struct {
        SpokenLanguage language;
        OutputValues values;
        const char* sentence;
    } cases[] = {
        { SpokenLanguage::Spanish, Values("Logro\xC3\xB1o", "13", "85", "11", "NE"),
            "En Logro\xC3\xB1o, trece grados, humedad del ochenta y cinco por ciento y viento del "
            "nordeste a once kil\xC3\xB3metros por hora." },
        { SpokenLanguage::Spanish, Values("Soria", "-1", "N/A", "0", "Calma"),
            "En Soria, un grado bajo cero y viento en calma." },
        { SpokenLanguage::Spanish, Values("N/A", "", "N/A", "N/A", "N/A"),
            "No hay datos meteorol\xC3\xB3gicos." },
        { SpokenLanguage::Spanish, Values("Soria", "", "N/A", "N/A", "N/A"),
            "No hay datos meteorol\xC3\xB3gicos de Soria." },
        { SpokenLanguage::Spanish, Values("N/A", "21", "1", "N/A", "N/A"),
            "Veinti\xC3\xBAn grados y humedad del uno por ciento." },
        { SpokenLanguage::Catalan, Values("Lleida", "13", "85", "11", "NE"),
            "A Lleida, tretze graus, humitat del vuitanta-cinc per cent i vent de nord-est a onze "
            "quil\xC3\xB2metres per hora." },
        { SpokenLanguage::Catalan, Values("Lleida", "-3", "1", "N/A", "N/A"),
            "A Lleida, tres graus sota zero i humitat de l'u per cent." },
        { SpokenLanguage::Catalan, Values("Almeria", "5", "11", "N/A", "N/A"),
            "A Almeria, cinc graus i humitat de l'onze per cent." },
        { SpokenLanguage::Catalan, Values("Almeria", "", "N/A", "N/A", "N/A"),
            "No hi ha dades meteorol\xC3\xB2giques d'Almeria." },
        { SpokenLanguage::Galician, Values("Lugo", "21", "85", "11", "SE"),
            "En Lugo, vinte e un graos, humidade do oitenta e cinco por cento e vento do sueste a "
            "once quil\xC3\xB3metros por hora." },
        { SpokenLanguage::Galician, Values("Lugo", "", "N/A", "N/A", "N/A"),
            "Non hai datos meteorol\xC3\xB3xicos de Lugo." },
        { SpokenLanguage::Basque, Values("Bilbo", "13", "85", "11", "NE"),
            "Bilbo: hamahiru gradu, hezetasuna ehuneko laurogeita bost eta ipar-ekialdeko haizea, "
            "hamaika kilometro orduko." },
        { SpokenLanguage::Basque, Values("N/A", "-3", "N/A", "0", "N/A"),
            "Zero azpitik hiru gradu eta haize barea." },
        { SpokenLanguage::Basque, Values("Bilbo", "", "N/A", "N/A", "N/A"),
            "Bilbo: ez dago eguraldi-daturik." },
        { SpokenLanguage::English, Values("Logro\xC3\xB1o", "13", "85", "11", "NE"),
            "In Logro\xC3\xB1o, thirteen degrees, eighty-five per cent humidity and a north-east "
            "wind "
            "at eleven kilometres per hour." },
        { SpokenLanguage::English, Values("Soria", "-3", "N/A", "N/A", "Calma"),
            "In Soria, three degrees below zero and calm winds." },
        { SpokenLanguage::English, Values("N/A", "", "N/A", "N/A", "N/A"),
            "There is no weather data." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(c.sentence, SpeakWeather(c.values, c.language).sentence);
    }
}

// The tables fix the wording for chosen numbers. This sweep covers the numbers between them, where
// a gap in the number words would leave a digit or an empty phrase.
TEST(SpokenWeatherTest, EveryReadingInRangeIsSaidInWordsOnly)
{
    for (const SpokenLanguage language : kLanguages) {
        SCOPED_TRACE(NameOf(language));
        // The range crosses zero, so both the forms below zero and the singular at -1 and 1 are
        // passed through in each language.
        for (int degrees = -40; degrees <= 50; ++degrees) {
            // Names the number in a failure, since the text alone may not tell which reading
            // produced it.
            SCOPED_TRACE(degrees);
            const SpokenWeather spoken = SpeakWeather(Temperature(degrees), language);
            ExpectWordsOnly(spoken.temperature);
            ExpectWordsOnly(spoken.sentence);
        }
        for (int percent = 0; percent <= 100; ++percent) {
            SCOPED_TRACE(percent);
            // Temperature and wind are left out, so the sentence holds humidity alone and a fault
            // in it can only come from there or from the frame around it.
            const SpokenWeather spoken = SpeakWeather(
                Values("Soria", "", std::to_string(percent).c_str(), "N/A", "N/A"), language);
            ExpectWordsOnly(spoken.humidity);
            ExpectWordsOnly(spoken.sentence);
        }
        for (int speed = 0; speed <= 150; ++speed) {
            SCOPED_TRACE(speed);
            // A direction is given as well, so each speed is checked inside the longer phrase. At
            // 0 the calm wording replaces both.
            const SpokenWeather spoken = SpeakWeather(
                Values("Soria", "", "N/A", std::to_string(speed).c_str(), "SO"), language);
            ExpectWordsOnly(spoken.wind);
            ExpectWordsOnly(spoken.sentence);
        }
        // Calm can also come from the direction with no speed at all, a path that the loop over
        // speeds does not take.
        ExpectWordsOnly(SpeakWeather(Values("Soria", "", "N/A", "N/A", "Calma"), language).wind);
    }
}

TEST(SpokenWeatherTest, OutOfRangeReadingsAreLeftOut)
{
    // One million is the first number without words, so all three phrases come out empty and the
    // sentence falls back to the one for no data, still naming the place.
    const SpokenWeather spoken = SpeakWeather(
        Values("Soria", "1000000", "1000000", "1000000", "N/A"), SpokenLanguage::Spanish);
    EXPECT_EQ("", spoken.temperature);
    EXPECT_EQ("", spoken.humidity);
    EXPECT_EQ("", spoken.wind);
    EXPECT_EQ("No hay datos meteorol\xC3\xB3gicos de Soria.", spoken.sentence);
    // Within the limit a reading is said even if no weather could produce it, so the bound comes
    // from the number words and not from what is plausible.
    EXPECT_EQ("novecientos noventa y nueve grados bajo cero",
        SpeakWeather(Temperature(-999), SpokenLanguage::Spanish).temperature);
}

// A faulty sensor's 1200 km/h is in every other file: the spoken one says
// it too, rather than a wind without its speed.
TEST(SpokenWeatherTest, ThousandsAreSaidInWords)
{
    // Numbers are built from a thousands part and a rest. One thousand is a bare "mil" or "mila",
    // but English says "one thousand". The shortened form applies to both parts in Spanish: 101101
    // is "ciento un mil ciento un". English puts "and" before a rest below a hundred, so 1005 has
    // it and 1200 does not. Basque puts "eta" after the thousands when the rest is below a hundred
    // or an even hundred, as in 2100. In 1220 it moves behind the hundreds.
    const struct {
        SpokenLanguage language;
        int number;
        const char* words;
    } cases[] = {
        { SpokenLanguage::Spanish, 1000, "mil" },
        { SpokenLanguage::Spanish, 1001, "mil un" },
        { SpokenLanguage::Spanish, 1200, "mil doscientos" },
        { SpokenLanguage::Spanish, 2021, "dos mil veinti\xC3\xBAn" },
        { SpokenLanguage::Spanish, 21000, "veinti\xC3\xBAn mil" },
        { SpokenLanguage::Spanish, 101101, "ciento un mil ciento un" },
        { SpokenLanguage::Spanish, 999999,
            "novecientos noventa y nueve mil novecientos noventa y nueve" },
        { SpokenLanguage::Catalan, 1000, "mil" },
        { SpokenLanguage::Catalan, 2021, "dos mil vint-i-un" },
        { SpokenLanguage::Galician, 1200, "mil douscentos" },
        { SpokenLanguage::Galician, 2002, "dous mil dous" },
        { SpokenLanguage::English, 1000, "one thousand" },
        { SpokenLanguage::English, 1005, "one thousand and five" },
        { SpokenLanguage::English, 1200, "one thousand two hundred" },
        { SpokenLanguage::English, 21305, "twenty-one thousand three hundred and five" },
        { SpokenLanguage::Basque, 1000, "mila" },
        { SpokenLanguage::Basque, 1005, "mila eta bost" },
        { SpokenLanguage::Basque, 2100, "bi mila eta ehun" },
        { SpokenLanguage::Basque, 1220, "mila berrehun eta hogei" },
        { SpokenLanguage::Basque, 40000, "berrogei mila" },
        { SpokenLanguage::Spanish, 1000000, "" },
        { SpokenLanguage::Basque, 1000000, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.language)) + " " + std::to_string(c.number));
        // The form is the one used before a masculine noun, such as degrees or kilometres, which
        // is why 1001 ends in "un" and not "uno".
        EXPECT_EQ(c.words, NumberWords(c.language, c.number, NumberForm::BeforeMasculineNoun));
    }
    // The same number has to pass through the wind phrase too, where a tighter limit on the speed
    // would drop it.
    EXPECT_EQ("viento del norte a mil doscientos kil\xC3\xB3metros por hora",
        SpeakWeather(Values("Soria", "N/A", "N/A", "1200", "N"), SpokenLanguage::Spanish).wind);
    // Here 1200 has an even hundred as its rest, so "eta" stands between "mila" and "berrehun".
    EXPECT_EQ("iparraldeko haizea, mila eta berrehun kilometro orduko",
        SpeakWeather(Values("Soria", "N/A", "N/A", "1200", "N"), SpokenLanguage::Basque).wind);
    for (SpokenLanguage language : kLanguages) {
        SCOPED_TRACE(NameOf(language));
        // 12345 has a digit other than zero in each place, so thousands, hundreds, tens and units
        // are all put together in each language.
        ExpectWordsOnly(SpeakWeather(Values("Soria", "N/A", "N/A", "12345", "SO"), language).wind);
    }
}

TEST(SpokenWeatherTest, BasqueCountsInTwenties)
{
    // Tens are counted from the nearest twenty below, with a rest of up to 19: 77 is 60 and 17,
    // "hirurogeita hamazazpi", and 99 is 80 and 19. This is why 11 to 19 need words of their own.
    // Hundreds are joined to the rest with "eta", so 150 is "ehun eta berrogeita hamar". Numbers
    // below 0 or from one million up give an empty string.
    const struct {
        int number;
        const char* words;
    } cases[] = {
        { 0, "zero" },
        { 1, "bat" },
        { 11, "hamaika" },
        { 18, "hemezortzi" },
        { 19, "hemeretzi" },
        { 20, "hogei" },
        { 21, "hogeita bat" },
        { 30, "hogeita hamar" },
        { 40, "berrogei" },
        { 55, "berrogeita hamabost" },
        { 60, "hirurogei" },
        { 77, "hirurogeita hamazazpi" },
        { 80, "laurogei" },
        { 99, "laurogeita hemeretzi" },
        { 100, "ehun" },
        { 101, "ehun eta bat" },
        { 150, "ehun eta berrogeita hamar" },
        { 200, "berrehun" },
        { 999, "bederatziehun eta laurogeita hemeretzi" },
        { 1000, "mila" },
        { 1000000, "" },
        { -1, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Called directly and not through NumberWords, so these are the plain counting words
        // without a noun or a choice of form.
        EXPECT_EQ(c.words, BasqueNumberWords(c.number));
    }
}

TEST(SpokenWeatherTest, LanguageFromTheInterfaceLocale)
{
    // The region is optional, as "es" shows. An empty locale or a language without spoken output
    // falls back to English, so the lookup gives a usable language for each of these inputs.
    const struct {
        const char* locale;
        SpokenLanguage language;
    } cases[] = {
        { "es_ES", SpokenLanguage::Spanish },
        { "ca_ES", SpokenLanguage::Catalan },
        { "eu_ES", SpokenLanguage::Basque },
        { "gl_ES", SpokenLanguage::Galician },
        { "en_GB", SpokenLanguage::English },
        { "es", SpokenLanguage::Spanish },
        { "", SpokenLanguage::English },
        { "fr_FR", SpokenLanguage::English },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(c.language, SpokenLanguageOfLocale(c.locale));
    }
}

// Guards against a committed table that no longer matches its generator, whether it was edited by
// hand or the source data changed.
TEST(SpokenWeatherTest, NumberWordsTableIsWhatTheLibrariesSay)
{
#ifdef CALYRA_NUMBER_WORDS_GENERATOR
    std::string error;
    // An empty result means the generator failed, and the text it left in the error string is then
    // shown.
    const std::string generated = GenerateNumberWordsTable(CALYRA_NUMBERTEXT_DATA, error);
    ASSERT_FALSE(generated.empty()) << error;
    // Binary mode keeps line ends as they are in the file. A translation on reading could hide a
    // difference or create one.
    std::ifstream in(CALYRA_NUMBER_WORDS_TABLE, std::ios::binary);
    ASSERT_TRUE(in) << CALYRA_NUMBER_WORDS_TABLE;
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of reading the file.
    const std::string committed(
        (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Comparing inside EXPECT_TRUE keeps a failure short, whereas EXPECT_EQ would print both
    // tables.
    EXPECT_TRUE(generated == committed) << "run scripts/gen-number-words and commit the table";
#else
    // Reported as skipped and not as passed, so the test log shows that this build made no
    // comparison.
    GTEST_SKIP() << "ICU or libnumbertext missing: the committed table is not checked";
#endif
}
