/*
 * Builds small zip archives in a scratch folder, renders observations from the template entries
 * inside them and compares the resulting HTML. The cases cover which entry and which archive are
 * picked, how the template's bytes are decoded, how values are put in and escaped, and when a
 * remembered page is read again. Because pages are remembered by archive, tests that vary the
 * content write each archive under a new name, unless the remembering is itself the subject. The
 * last test opens the resources.dll beside the test program and holds its templates to the full
 * list of placeholders.
 */
#include "weather/report/ReportRenderer.h"
#include "weather/report/TemplateCache.h"

#include "app/AppPaths.h"
#include "support/ScopedNumericLocale.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Entries = std::map<wxString, std::string>;

// Writes a zip archive with the given entries; returns its path.
wxString WriteArchive(const wxString& path, const Entries& entries)
{
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file);
    for (const auto& [name, bytes] : entries) {
        zip.PutNextEntry(name);
        zip.Write(bytes.data(), bytes.size());
    }
    // Closing the zip writes its central directory, so it has to come before the file below it is
    // closed.
    zip.Close();
    file.Close();
    return path;
}

// The entries of a zip archive as they are stored, by name.
Entries ReadArchive(const wxString& path)
{
    Entries entries;
    wxFFileInputStream file(path, "rb");
    wxZipInputStream zip(file);
    // GetNextEntry hands over a new entry that the caller owns, and null after the last one, which
    // ends the loop.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry;
         entry.reset(zip.GetNextEntry())) {
        std::string bytes;
        char buffer[4096];
        // Read may deliver less than the buffer holds, so LastRead gives the count to keep; 0
        // means the entry is finished.
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        entries[entry->GetName()] = bytes;
    }
    return entries;
}

Observation Sample()
{
    Observation obs;
    obs.location = "Madrid";
    obs.observationPoint = "Retiro";
    obs.observationTime = "15/01/2024 12:00";
    obs.observationHour = "15/01/2024 11:40";
    // Differs from the rounded temperature below, so a page showing 13 would betray the wrong
    // field.
    obs.temperatureDecimals = "12,5";
    obs.temperature = "13";
    obs.humidity = "85";
    obs.wind = "10,8";
    obs.windDirection = "NE";
    obs.stationFound = true;
    return obs;
}

// Works on code units, so a character outside the BMP goes out as its two surrogates: U+1F324 is
// D83C DF24, stored as 3C D8 24 DF in little endian. The mark in front follows the same byte
// order.
std::string Utf16(const std::u16string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string Utf32(const std::u32string& text, bool bigEndian)
{
    // The length is given because the marks contain zero bytes. Without it the big-endian mark
    // would be empty, and the little-endian one would shrink to FF FE, the mark of UTF-16.
    std::string bytes = bigEndian ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE\0\0", 4);
    for (const char32_t c : text) {
        // Highest byte first, the big-endian order; the other order reads it backwards. U+1F324
        // gives 00 01 F3 24, or 24 F3 01 00.
        char b[4]
            = { char(c >> 24), char((c >> 16) & 0xFF), char((c >> 8) & 0xFF), char(c & 0xFF) };
        if (bigEndian)
            bytes.append(b, 4);
        else
            bytes += std::string { b[3], b[2], b[1], b[0] };
    }
    return bytes;
}

const wxString Sun = wxString::FromUTF8("\xF0\x9F\x8C\xA4"); // outside the BMP
const wxString OAcute = wxString::FromUTF8("\xC3\xB3");
const wxString Ordinal = wxString::FromUTF8("\xC2\xBA");

std::filesystem::path FileSystemPath(const wxString& path)
{
    // Goes through UTF-8 because a narrow string would be read in the system's code page on
    // Windows, spoiling names outside it.
    return std::filesystem::u8path(path.utf8_str().data());
}

class ReportRendererTest : public ::testing::Test {
protected:
    // The archive has no entry for es_ES, so the general template.dat is the one used.
    wxString Render(const std::string& templateBytes, const Observation& obs)
    {
        return RenderReport(obs, "es_ES", NewArchive({ { "template.dat", templateBytes } }));
    }

    // An archive under a name of its own: pages are remembered by archive,
    // and two archives of one size written within the file system's clock
    // step look the same.
    wxString NewArchive(const Entries& entries)
    {
        return WriteArchive(
            m_folder.File(wxString::Format("resources-%d.dll", ++m_archives)), entries);
    }

    ScratchFolder m_folder;
    // Starts at 0 for each test, since GoogleTest builds a new fixture every time; the scratch
    // folder is new along with it.
    int m_archives = 0;
};

} // namespace

TEST_F(ReportRendererTest, LocaleEntryFirstThenGeneralThenNothing)
{
    // The fourth case shows that another language's entry is no substitute when the general one is
    // lacking, and the fifth that entry names are compared with their case.
    const struct {
        Entries entries;
        wxString locale;
        wxString expected;
    } cases[] = {
        { { { "template-es_ES.dat", "ES" }, { "template.dat", "GENERAL" } }, "es_ES", "ES" },
        { { { "template.dat", "GENERAL" } }, "es_ES", "GENERAL" },
        { { { "template-es_ES.dat", "ES" }, { "template.dat", "GENERAL" } }, "en_GB", "GENERAL" },
        { { { "template-ca_ES.dat", "CA" } }, "es_ES", "" },
        { { { "Template.dat", "WRONG CASE" } }, "es_ES", "" },
    };
    for (const auto& c : cases) {
        const wxString archive = NewArchive(c.entries);
        EXPECT_EQ(c.expected, RenderReport(Sample(), c.locale, archive))
            << "locale " << c.locale << ", " << c.entries.size() << " entries";
    }
}

TEST_F(ReportRendererTest, UnreadableArchiveGivesEmptyReport)
{
    EXPECT_EQ("", RenderReport(Sample(), "es_ES", m_folder.File("missing.dll")));

    ASSERT_TRUE(WriteBytes(m_folder.File("resources.dll"), "not a zip archive at all"));
    EXPECT_EQ("", RenderReport(Sample(), "es_ES", m_folder.File("resources.dll")));

    // A cut archive: the entry's data is there only in part.
    const wxString whole
        = WriteArchive(m_folder.File("whole.dll"), { { "template.dat", std::string(5000, 'x') } });
    const std::string bytes = ReadBytes(whole);
    // Half the file also lacks the end record by which a zip's directory is found.
    ASSERT_TRUE(WriteBytes(m_folder.File("cut.dll"), bytes.substr(0, bytes.size() / 2)));
    EXPECT_EQ("", RenderReport(Sample(), "es_ES", m_folder.File("cut.dll")));

    // Far too big for a page: refused rather than read into memory whole.
    const wxString huge = WriteArchive(
        m_folder.File("huge.dll"), { { "template.dat", std::string(3 * 1024 * 1024, ' ') } });
    // Three megabytes of spaces pack into a tiny file, so the size that counts is that of the
    // unpacked entry, not of the archive.
    EXPECT_EQ("", RenderReport(Sample(), "es_ES", huge));
}

TEST_F(ReportRendererTest, ArchiveIsReadAgainOnlyWhenItsSizeOrTimeChanges)
{
    const wxString archive = m_folder.File("resources.dll");
    WriteArchive(archive, { { "template.dat", "first [CITY]" } });
    // Taken before the second write, so that the old time can be put back on the new content.
    const auto firstTime = std::filesystem::last_write_time(FileSystemPath(archive));
    ASSERT_EQ("first Madrid", RenderReport(Sample(), "es_ES", archive));

    // Other content of the same size under the same time: not read again.
    WriteArchive(archive, { { "template.dat", "other [CITY]" } });
    // "first" and "other" have five letters each; with the time put back, neither size nor time
    // gives the change away.
    std::filesystem::last_write_time(FileSystemPath(archive), firstTime);
    EXPECT_EQ("first Madrid", RenderReport(Sample(), "es_ES", archive));

    // The same archive with another time: read again.
    std::filesystem::last_write_time(FileSystemPath(archive), firstTime - std::chrono::seconds(10));
    // The new time is earlier than the remembered one: any difference counts, not just a later
    // date.
    EXPECT_EQ("other Madrid", RenderReport(Sample(), "es_ES", archive));

    // Another size: read again, whatever the time.
    WriteArchive(archive, { { "template.dat", "longer [CITY]" } });
    std::filesystem::last_write_time(FileSystemPath(archive), firstTime - std::chrono::seconds(10));
    // The time equals that of the previous render, which leaves the size as the only sign of
    // change.
    EXPECT_EQ("longer Madrid", RenderReport(Sample(), "es_ES", archive));

    // Gone: nothing, and nothing remembered.
    ASSERT_TRUE(wxRemoveFile(archive));
    EXPECT_EQ("", RenderReport(Sample(), "es_ES", archive));
}

TEST_F(ReportRendererTest, CacheReadsEachArchiveAndLocaleOnceUntilTheArchiveChanges)
{
    int reads = 0;
    TemplateCache cache([&reads](const wxString& path, const wxString& locale) {
        ++reads;
        // A damaged archive reads as nothing; that is remembered too.
        const std::string bytes = ReadBytes(path);
        // The locale is part of the text, so a page remembered for one language and returned for
        // another would show.
        return bytes.empty() || bytes == "damaged" ? wxString() : locale + ":" + bytes;
    });
    const wxString archive = m_folder.Write("a.dll", "one");
    const wxString damaged = m_folder.Write("b.dll", "damaged");

    // readsAfter is a running total. A new locale or a new archive costs one read, a repeat costs
    // none. The last step returns to the first pair and stays at 3, so pages are held side by side
    // and not just the latest.
    const struct {
        wxString path, locale, expected;
        int readsAfter;
    } steps[] = {
        { archive, "es_ES", "es_ES:one", 1 },
        { archive, "es_ES", "es_ES:one", 1 },
        { archive, "ca_ES", "ca_ES:one", 2 },
        { damaged, "es_ES", "", 3 },
        { damaged, "es_ES", "", 3 },
        { archive, "es_ES", "es_ES:one", 3 },
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.expected, cache.Page(step.path, step.locale)) << step.path;
        EXPECT_EQ(step.readsAfter, reads) << step.path << " " << step.locale;
    }

    // Four bytes instead of three: the size differs even if both writes fall within one clock
    // step.
    WriteBytes(archive, "two!");
    EXPECT_EQ("es_ES:two!", cache.Page(archive, "es_ES"));
    EXPECT_EQ(4, reads);
    EXPECT_EQ("", cache.Page(m_folder.File("missing.dll"), "es_ES"));
    EXPECT_EQ("", cache.Page(m_folder.File("missing.dll"), "es_ES"));
    // Two more than the 4 before: each request for the missing file called the reader again.
    EXPECT_EQ(6, reads); // nothing to compare a missing archive with
}

// The gust and the rain each make a line of their own, only when there are
// any, with the interface's decimal separator.
TEST_F(ReportRendererTest, GustAndRainOnlyWhenThereAreAny)
{
    ScopedNumericLocale spanish("es_ES");
    // Without this locale on the machine the decimals would keep their point, and the cases would
    // fail for the wrong reason.
    ASSERT_TRUE(spanish.IsOk());
    // A value of zero counts as none, even with a direction such as "Calma" beside it. A gust
    // without a direction leaves no trailing space, and a direction is escaped like any other
    // value.
    const struct {
        const char* gust;
        const char* gustDirection;
        const char* precipitation;
        const char* expected;
    } cases[] = {
        { "30", "SO", "0.4", "Gust: 30 km/h SO|Rain: 0,4 mm" },
        { "25", "", "12.0", "Gust: 25 km/h|Rain: 12,0 mm" },
        { "", "", "", "|" },
        { "0", "Calma", "0.0", "|" },
        { "31", "<S>", "", "Gust: 31 km/h &lt;S&gt;|" },
    };
    for (const auto& c : cases) {
        Observation obs = Sample();
        obs.gust = c.gust;
        obs.gustDirection = c.gustDirection;
        obs.precipitation = c.precipitation;
        EXPECT_EQ(wxString(c.expected), Render("[GUST]|[RAIN]", obs)) << c.gust;
    }
}

TEST_F(ReportRendererTest, ArchiveInFolderWithUrlCharacters)
{
    // Read as a URL, this path would lose what follows '#' and turn %20 into a space. It has to be
    // taken literally, the accented letter included.
    const wxString folder = m_folder.File(wxString::FromUTF8("a b#1 %20 x;y=z&w+v@ \xC3\xA9"));
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString archive = WriteArchive(
        wxFileName(folder, "resources.dll").GetFullPath(), { { "template.dat", "<b>[CITY]</b>" } });
    EXPECT_EQ("<b>Madrid</b>", RenderReport(Sample(), "es_ES", archive));
}

TEST_F(ReportRendererTest, FillsAndDecodesTemplates)
{
    const auto none = [](Observation&) {};
    const struct {
        const char* what;
        // Raw bytes, so each case picks its own encoding. In the mixed case C3 B3 is valid UTF-8
        // and gives ó; F3 is not, and from there on each byte is one ISO-8859-1 character: F3
        // gives ó, then C3 and B3 give Ã and ³.
        std::string templateBytes;
        std::function<void(Observation&)> change;
        // Line ends vanish without leaving a space, which is how "Tempera", "ture" and "of" run
        // together; a lone \r or \n goes as well as the pair.
        wxString expected;
    } cases[] = {
        { "every placeholder",
            "[CITY]|[OBSERVATIONPOINT]|[OBSERVATIONTIME]|[OBSERVATIONHOUR]|[TEMPERATURE]|"
            "[HUMIDITY]|[SPEED]|[DIRECTION]",
            none,
            "Madrid|Retiro|15/01/2024 12:00|15/01/2024 11:40|12,5" + Ordinal
                + "|85%|10,8 km/h|NE" },
        { "hour unknown", "[OBSERVATIONHOUR]", [](Observation& o) { o.observationHour.clear(); },
            "N/A" },
        { "no data", "[CITY]|[TEMPERATURE]|[HUMIDITY]|[SPEED]|[DIRECTION]",
            [](Observation& o) { o = Observation(); }, "N/A|N/A|N/A|N/A|N/A" },
        // Never "N/Aº".
        { "no temperature", "[TEMPERATURE]", [](Observation& o) { o.temperatureDecimals = " "; },
            "N/A" },
        // A station without wind or humidity leaves its fields empty.
        { "empty fields", "[HUMIDITY]|[SPEED]|Direction: [DIRECTION]",
            [](Observation& o) {
                o.humidity = "";
                // A field of blanks counts as empty, as the temperature case above also has it.
                o.wind = " ";
                o.windDirection = "";
            },
            "N/A|N/A|Direction: N/A" },
        { "placeholder twice", "[CITY] and [CITY]", none, "Madrid and Madrid" },
        { "other case untouched", "[city] [City] [CITY [ CITY]", none,
            "[city] [City] [CITY [ CITY]" },
        { "one pass", "[CITY]/[DIRECTION]/[HUMIDITY]",
            [](Observation& o) {
                // Each value names another placeholder. Filling one placeholder after another
                // would replace text that came from the data, for instance turning this city into
                // the wind direction.
                o.location = "[DIRECTION]";
                o.windDirection = "[CITY]";
                o.humidity = "[SPEED]";
            },
            "[DIRECTION]/[CITY]/[SPEED]%" },
        { "values escaped", "<p>[CITY]</p><a title=\"[DIRECTION]\">",
            [](Observation& o) {
                o.location = "<b>A&B</b>";
                // Unescaped, the first quote would close the title attribute and the rest would
                // become an attribute of its own.
                o.windDirection = "\" onclick=\"x";
            },
            "<p>&lt;b&gt;A&amp;B&lt;/b&gt;</p><a title=\"&quot; onclick=&quot;x\">" },
        { "line ends dropped", "<p>\r\nTempera\r\nture\rof\n[CITY]\r\n", none,
            "<p>TemperatureofMadrid" },
        { "ISO-8859-1", "Presi\xF3n \xBA [CITY]", none,
            "Presi" + OAcute + "n " + Ordinal + " Madrid" },
        { "UTF-8", "Presi\xC3\xB3n \xC2\xBA [CITY]", none,
            "Presi" + OAcute + "n " + Ordinal + " Madrid" },
        { "ISO-8859-1 from the first invalid byte on", "\xC3\xB3\xF3\xC3\xB3", none,
            OAcute + OAcute + wxString::FromUTF8("\xC3\x83\xC2\xB3") },
        { "UTF-8 mark", "\xEF\xBB\xBF[CITY] \xC3\xB3", none, "Madrid " + OAcute },
        { "UTF-16 LE mark", Utf16(u"[CITY] \u00F3\U0001F324\r\n", false), none,
            "Madrid " + OAcute + Sun },
        { "UTF-16 BE mark", Utf16(u"[CITY] \u00F3\U0001F324\r\n", true), none,
            "Madrid " + OAcute + Sun },
        { "UTF-32 LE mark", Utf32(U"[CITY] \u00F3\U0001F324\r\n", false), none,
            "Madrid " + OAcute + Sun },
        { "UTF-32 BE mark", Utf32(U"[CITY] \u00F3\U0001F324\r\n", true), none,
            "Madrid " + OAcute + Sun },
        { "empty entry", "", none, "" },
    };
    for (const auto& c : cases) {
        Observation obs = Sample();
        c.change(obs);
        EXPECT_EQ(c.expected, Render(c.templateBytes, obs)) << c.what;
    }
}

TEST_F(ReportRendererTest, ConcurrentRendersEachReadTheirOwnArchive)
{
    const wxString archive
        = WriteArchive(m_folder.File("resources.dll"), { { "template-es_ES.dat", "[CITY]" } });
    std::vector<std::thread> threads;
    // One counter for each thread, sized before any starts, so no two threads write the same
    // element and no lock is needed.
    std::vector<int> wrong(4, 0);
    for (size_t t = 0; t < wrong.size(); ++t) {
        // `t` is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&archive, &wrong, t] {
            for (int i = 0; i < 50; ++i) {
                if (RenderReport(Sample(), "es_ES", archive) != "Madrid")
                    ++wrong[t];
            }
        });
    }
    // Joining comes before the counters are read; it also keeps `archive` and `wrong` alive for as
    // long as a thread uses them.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::vector<int>(4, 0), wrong);
}

TEST_F(ReportRendererTest, WorkingFolderArchiveFirstThenTheProgramsOwn)
{
    WriteArchive(m_folder.File("resources.dll"), { { "template.dat", "here: [CITY]" } });
    {
        WorkingFolderChange change(m_folder.Path());
        EXPECT_EQ("here: Madrid", RenderReport(Sample(), "es_ES"));
    }

    // Declared before the change of folder, so it is destroyed after it: the program is not
    // standing in the folder when that is removed.
    ScratchFolder empty;
    WorkingFolderChange change(empty.Path());
    const wxString shipped
        = wxFileName(AppPaths::ExecutableFolder(), "resources.dll").GetFullPath();
    EXPECT_EQ(shipped, FindTemplateArchive());
    const wxString report = RenderReport(Sample(), "es_ES");
    // Rules out the case where both reports are empty and the comparison below would hold without
    // proving anything.
    EXPECT_NE("", report);
    EXPECT_EQ(RenderReport(Sample(), "es_ES", shipped), report);
}

TEST(ShippedTemplates, FiveEntriesEachWithEveryPlaceholder)
{
    const wxString shipped
        = wxFileName(AppPaths::ExecutableFolder(), "resources.dll").GetFullPath();
    const Entries entries = ReadArchive(shipped);
    std::vector<wxString> names;
    for (const auto& entry : entries)
        names.push_back(entry.first);
    // The map hands the names over sorted, so the archive's own order does not matter. '-' sorts
    // before '.', which puts template.dat last.
    EXPECT_EQ((std::vector<wxString> { "template-ca_ES.dat", "template-es_ES.dat",
                  "template-eu_ES.dat", "template-gl_ES.dat", "template.dat" }),
        names);

    const char* const placeholders[] = { "[CITY]", "[OBSERVATIONPOINT]", "[OBSERVATIONTIME]",
        "[OBSERVATIONHOUR]", "[TEMPERATURE]", "[HUMIDITY]", "[SPEED]", "[DIRECTION]", "[GUST]",
        "[RAIN]", "[FORECAST]", "[/FORECAST]", "[FORECASTPLACE]", "[FORECASTISSUED]", "[TODAYMAX]",
        "[TODAYMIN]", "[TODAYRAIN]", "[TODAYSKY]", "[TOMORROWMAX]", "[TOMORROWMIN]",
        "[TOMORROWRAIN]", "[TOMORROWSKY]" };
    for (const auto& [name, bytes] : entries) {
        const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        // FromUTF8 gives an empty string for invalid bytes, so one test covers both faults.
        ASSERT_FALSE(text.empty()) << name << " is empty or not UTF-8";
        for (const char* placeholder : placeholders)
            EXPECT_NE(wxNOT_FOUND, text.Find(placeholder)) << name << " lacks " << placeholder;
    }

    StationForecast forecast;
    forecast.place = "Getafe";
    forecast.today = ForecastDay();
    // No sky code is set, so the description is shown as it stands in every language, and one
    // search text serves all five.
    forecast.today->skyDescription = "Nubes altas";
    // en_GB has no entry of its own and thereby tries the general template.
    for (const wxString locale : { "en_GB", "es_ES", "ca_ES", "eu_ES", "gl_ES" }) {
        const wxString report = RenderReport(Sample(), locale, shipped);
        EXPECT_NE(wxNOT_FOUND, report.Find("Madrid")) << locale;
        // Holds only while the shipped templates use '[' for nothing but placeholders; a script or
        // style with brackets would fail here.
        EXPECT_EQ(wxNOT_FOUND, report.Find("[")) << locale << ": a placeholder is left";
        EXPECT_EQ(wxNOT_FOUND, report.Find("N/A")) << locale << ": the forecast shows without one";
        const wxString withForecast = RenderReport(Sample(), locale, shipped, forecast);
        EXPECT_NE(wxNOT_FOUND, withForecast.Find("Getafe")) << locale;
        EXPECT_NE(wxNOT_FOUND, withForecast.Find("Nubes altas")) << locale;
        // N/A is not looked for this time: tomorrow is unset, so its fields rightly show it.
        EXPECT_EQ(wxNOT_FOUND, withForecast.Find("[")) << locale << ": a placeholder is left";
    }
}
