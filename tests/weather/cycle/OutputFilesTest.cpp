/*
 * Follows an update's values into the output files: OutcomeOutputValues picks what to show, a
 * template is filled with it, and WriteOutputs writes one file for each entry in the settings and
 * returns one OutputOutcome for each. The tests build on OkOutcome() and Output(), write to a
 * scratch folder and read the bytes back. A recurring rule is that one output's failure leaves its
 * old file alone and does not hold up the others. The last tests cover how the separate results
 * are joined into one overall result, a text and log lines.
 */
#include "weather/cycle/OutputFiles.h"
#include "weather/words/UpdateOutcomeText.h"
#include "weather/export/ExportFileOps.h"

#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"
#include "weather/words/LogLines.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#else
#include <cerrno>
#endif

namespace {

// A successful update with fixed values; the expected texts below, such as "Madrid, Retiro" and
// the clip TMP018, come from here.
UpdateOutcome OkOutcome()
{
    UpdateOutcome outcome;
    outcome.state = UpdateState::Ok;
    outcome.observation.location = "Madrid, Retiro";
    outcome.observation.temperatureDecimals = "18.2";
    outcome.observation.temperature = "18";
    outcome.observation.humidity = "40";
    outcome.observation.wind = "12";
    outcome.observation.windDirection = "NE";
    outcome.observation.observationTime = "10:00";
    outcome.observation.observationPoint = "3195";
    outcome.observation.stationFound = true;
    outcome.observationHour = "13/05/2024 10:00";
    // A copy, so it must follow the fields above. A test that changes observation later and wants
    // lastGood to agree has to copy it again.
    outcome.lastGood = outcome.observation;
    return outcome;
}

// The language is left as the settings type has it, which the spoken text test relies on for "use
// the interface's language".
OutputSettings Output(const wxString& templateName, const wxString& file,
    const wxString& encoding = "utf-8", const wxString& lineEnd = "crlf")
{
    OutputSettings output;
    output.templateName = templateName;
    output.file = file;
    output.encoding = encoding;
    output.lineEnd = lineEnd;
    return output;
}

// The system's file operations on a disk that is full for one file: its
// temporary file cannot be made.
class FullForOneFile : public ExportFileOps {
public:
    explicit FullForOneFile(const wxString& target)
        : m_target(target)
    {
    }
    SystemError ResolveLinks(const wxString& path, wxString& resolved) override
    {
        return m_real.ResolveLinks(path, resolved);
    }
    // Refuses by the file that is to be replaced, not by the temporary file's own name. The
    // comparison is by exact text, so the target given to the constructor must be spelled as the
    // writer will pass it.
    SystemError OpenTemp(const wxString& path, const wxString& from, Handle& handle) override
    {
        if (from == m_target) {
#ifdef __WINDOWS__
            // Each platform gets its own code for a full disk, so the error takes the same route
            // as one reported by the system.
            return SystemErrorFromCode(ERROR_DISK_FULL);
#else
            return SystemErrorFromCode(ENOSPC);
#endif
        }
        return m_real.OpenTemp(path, from, handle);
    }
    // This and the operations below go to the real ones unchanged, so other files are truly
    // written and only the chosen one meets the fault.
    SystemError OpenExisting(const wxString& path, Handle& handle) override
    {
        return m_real.OpenExisting(path, handle);
    }
    SystemError ReadAll(Handle handle, std::size_t limit, std::string& bytes) override
    {
        return m_real.ReadAll(handle, limit, bytes);
    }
    SystemError WriteAt(
        Handle handle, std::uint64_t offset, const char* data, std::size_t size) override
    {
        return m_real.WriteAt(handle, offset, data, size);
    }
    SystemError SetLength(Handle handle, std::uint64_t length) override
    {
        return m_real.SetLength(handle, length);
    }
    SystemError Sync(Handle handle) override
    {
        return m_real.Sync(handle);
    }
    SystemError Close(Handle handle) override
    {
        return m_real.Close(handle);
    }
    SystemError Replace(const wxString& source, const wxString& target) override
    {
        return m_real.Replace(source, target);
    }
    void Remove(const wxString& path) override
    {
        m_real.Remove(path);
    }
    // How an error is classed is left to the real rules as well; the fake decides only when the
    // error happens, not what the writer makes of it.
    bool RefusesNewFiles(const SystemError& error) const override
    {
        return m_real.RefusesNewFiles(error);
    }
    bool IsBusy(const SystemError& error) const override
    {
        return m_real.IsBusy(error);
    }

private:
    wxString m_target;
    // A reference, not a copy: the wrapper works on the object that SystemExportFileOps() hands
    // out and does not own it.
    ExportFileOps& m_real = SystemExportFileOps();
};

// Passed to WriteOutputs as the way to turn a configured file name into a full path; relative
// names are taken from the working folder.
wxString Absolute(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

} // namespace

TEST(OutcomeOutputValues, KeptShowsTheLastGoodValuesWithTheUpdatesStatus)
{
    UpdateOutcome outcome = OkOutcome();
    outcome.state = UpdateState::Kept;
    outcome.reason = FailureReason::HttpStatus;
    outcome.httpStatus = 503;
    // With observation emptied, the location and temperature checked below can only come from
    // lastGood.
    outcome.observation = Observation(); // what the failed download gave: nothing
    const OutputValues values = OutcomeOutputValues(outcome);
    EXPECT_EQ("Madrid, Retiro", values.location);
    EXPECT_EQ("18", values.temperature);
    EXPECT_EQ("13/05/2024 10:00", values.observationHour);
    EXPECT_EQ("kept", values.status);
    EXPECT_EQ("http-503", values.reason);

    // The same outcome with only the state changed: lastGood is still filled, yet a failed update
    // must show N/A and not the old values.
    outcome.state = UpdateState::Failed;
    EXPECT_EQ("N/A", OutcomeOutputValues(outcome).location);
    EXPECT_EQ("failed", OutcomeOutputValues(outcome).status);
}

// The values' age and source, as the export file's status lines give them.
TEST(OutcomeOutputValues, AgeAndSourceOfTheExportedValues)
{
    UpdateOutcome outcome = OkOutcome();
    outcome.observationAge = 42;
    outcome.source = "station";
    EXPECT_EQ("42", OutcomeOutputValues(outcome).observationAge);
    EXPECT_EQ("station", OutcomeOutputValues(outcome).source);
    // An unknown age gives an empty text, not 0, which would claim a fresh value.
    outcome.observationAge.reset();
    EXPECT_EQ("", OutcomeOutputValues(outcome).observationAge);
}

TEST(DefaultOutputFile, TakesTheTemplatesExtension)
{
    // The number goes into the file name and the template decides the extension. The built-in
    // json, xml and rds keep their own name as extension, while text, spoken and forecast give
    // txt. For a template file its extension is used in lower case, after a final .tpl is taken
    // off: station.xml.tpl gives xml. With nothing left, as in station.tpl, it is txt.
    const struct {
        int number;
        const char* templateName;
        const char* file;
    } cases[] = {
        { 1, "json", "weather1.json" },
        { 2, "xml", "weather2.xml" },
        { 3, "rds", "weather3.rds" },
        { 4, "text", "weather4.txt" },
        { 5, "spoken", "weather5.txt" },
        { 6, "forecast", "weather6.txt" },
        { 1, "/srv/templates/playout.xml", "weather1.xml" },
        { 1, "C:\\Plantillas\\Playout.CSV", "weather1.csv" },
        { 2, "station.xml.tpl", "weather2.xml" },
        { 2, "station.tpl", "weather2.txt" },
        { 3, "/srv/templates/noextension", "weather3.txt" },
        { 9, "", "weather9.txt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName);
        EXPECT_EQ(c.file, DefaultOutputFile(c.number, c.templateName));
    }
}

TEST(WriteOutputs, EachOutputGetsItsBytesAndABrokenOneStopsNoOther)
{
    ScratchFolder folder;
    const wxString broken = folder.Write("broken.txt", "ok {location}\nthen {temperatura} here\n");
    const wxString own = folder.Write("own.txt", "{location};{status};{clip}\n");
    Settings settings;
    // The broken output stands in the middle, so the third one shows that the work goes on after a
    // failure.
    settings.outputs = {
        Output("json", folder.File("w.json"), "utf-8", "lf"),
        Output(broken, folder.File("broken.out")),
        Output(own, folder.File("own.out"), "utf-8-bom", "crlf"),
    };
    const std::vector<OutputOutcome> results
        = WriteOutputs(OkOutcome(), settings, "es_ES", Absolute);

    // Must stop the test if it fails, as the results are indexed below.
    ASSERT_EQ(3u, results.size());
    EXPECT_EQ(ExportResult::Written, results[0].file.result);
    const std::string json = ReadBytes(folder.File("w.json"));
    EXPECT_NE(std::string::npos, json.find("  \"location\": \"Madrid, Retiro\",\n")) << json;
    EXPECT_NE(std::string::npos, json.find("\"status\": \"ok\"")) << json;
    // The clip name carries the temperature with three digits: 18 gives TMP018.
    EXPECT_NE(std::string::npos, json.find("\"clip\": \"TMP018\"")) << json;
    // This output asks for lf, so not one CR may appear.
    EXPECT_EQ(std::string::npos, json.find('\r'));

    // Outputs are numbered from 1, so the second entry of the vector is output 2.
    EXPECT_EQ(2, results[1].number);
    EXPECT_EQ(ExportResult::Failed, results[1].file.result);
    EXPECT_NE(wxNOT_FOUND, results[1].problem.Find("broken.txt, line 2, column 6"))
        << results[1].problem;
    EXPECT_NE(wxNOT_FOUND, results[1].problem.Find("{temperatura}"));
    // The template is found wrong before the output file is made; not even an empty one may
    // remain.
    EXPECT_FALSE(wxFileName::FileExists(folder.File("broken.out")));

    EXPECT_EQ(ExportResult::Written, results[2].file.result);
    // The three bytes in front are the UTF-8 byte order mark asked for by utf-8-bom, and the
    // template's plain line feed comes out as CRLF.
    EXPECT_EQ("\xEF\xBB\xBFMadrid, Retiro;ok;TMP018\r\n", ReadBytes(folder.File("own.out")));
}

TEST(WriteOutputs, AFullDiskKeepsThatOutputsOldFileAndStopsNoOther)
{
    ScratchFolder folder;
    const wxString full = folder.Write("full.txt", "old text\r\n");
    Settings settings;
    // The output that fails comes first, so the second is reached only if the error does not end
    // the run.
    settings.outputs = { Output("text", full), Output("rds", folder.File("next.rds")) };
    FullForOneFile ops(full);
    const std::vector<OutputOutcome> results
        = WriteOutputsWith(ops, OkOutcome(), settings, "es_ES", Absolute);

    ASSERT_EQ(2u, results.size());
    EXPECT_EQ(ExportResult::Failed, results[0].file.result);
    EXPECT_FALSE(results[0].file.error.empty());
    // The refused step comes before the old file is replaced, so its text is still there in full.
    EXPECT_EQ("old text\r\n", ReadBytes(full));
    EXPECT_EQ(ExportResult::Written, results[1].file.result);
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("next.rds")).find("Madrid, Retiro"));
}

TEST(WriteOutputs, WrongSettingsAreReportedAndNothingIsWritten)
{
    ScratchFolder folder;
    struct Case {
        OutputSettings output;
        const char* inProblem;
    };
    // Each row has one thing wrong: no template, no file, a template that does not exist, an
    // unknown encoding and an unknown line end. The second member is the part of the message that
    // must name it.
    const Case cases[] = {
        { Output("", folder.File("a.txt")), "no template" },
        { Output("text", ""), "no file" },
        { Output(folder.File("missing.tpl"), folder.File("a.txt")), "missing.tpl" },
        { Output("text", folder.File("a.txt"), "latin-9"), "latin-9" },
        { Output("text", folder.File("a.txt"), "utf-8", "cr"), "\"cr\"" },
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.outputs = { c.output };
        const std::vector<OutputOutcome> results
            = WriteOutputs(OkOutcome(), settings, "en_GB", Absolute);
        ASSERT_EQ(1u, results.size());
        EXPECT_EQ(ExportResult::Failed, results[0].file.result) << c.inProblem;
        EXPECT_NE(wxNOT_FOUND, results[0].problem.Find(c.inProblem)) << results[0].problem;
        // The text shown to the user has to contain the problem itself, not just say that the
        // output failed.
        EXPECT_NE(wxNOT_FOUND, OutputOutcomeText(results[0]).Find(results[0].problem));
    }
    // Checked once after the loop, so it covers all the rows: no a.txt, no missing.tpl.
    EXPECT_TRUE(folder.Names().empty()); // not even a temporary file
}

// A 16 MB template made a 243 MB file: a template over 1 MB, and one that
// filled in would pass 4 MB, are template errors; the old file stays.
TEST(WriteOutputs, ATemplateOrAnOutputBeyondItsSizeIsATemplateError)
{
    ScratchFolder folder;
    UpdateOutcome longName = OkOutcome();
    // The placeholder {location} has 10 characters and is replaced by 100.
    longName.observation.location = wxString('L', 100); // each {location} grows tenfold
    longName.lastGood = longName.observation;
    std::string repeated;
    // Adds 10 bytes a round and starts the last one below the limit minus 10, so the template
    // itself stays under the limit and only its filled-in form is too large.
    while (repeated.size() < kMaxTemplateBytes - 10)
        repeated += "{location}";
    const struct {
        const char* what;
        std::string text;
        const char* problem; // empty: written
    } cases[] = {
        { "1 MB", std::string(kMaxTemplateBytes, 'x'), "" },
        { "a byte more", std::string(kMaxTemplateBytes + 1, 'x'), "larger than 1 MB" },
        { "filled in past 4 MB", repeated, "filled in, it would be larger than 4 MB" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString tpl = folder.Write("big.txt", c.text);
        // Written anew in each round, because the first case replaces it; the later ones need the
        // old text to compare with.
        const wxString out = folder.Write("big.out", "old\r\n");
        Settings settings;
        settings.outputs = { Output(tpl, out) };
        const std::vector<OutputOutcome> results
            = WriteOutputs(longName, settings, "en_GB", Absolute);
        ASSERT_EQ(1u, results.size());
        // The template of exactly the largest size is still accepted; one byte more is the next
        // case.
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(ExportResult::Written, results[0].file.result) << results[0].problem;
            continue;
        }
        EXPECT_EQ(ExportResult::Failed, results[0].file.result);
        EXPECT_NE(wxNOT_FOUND, results[0].problem.Find(c.problem)) << results[0].problem;
        EXPECT_NE(wxNOT_FOUND, results[0].problem.Find("big.txt")) << results[0].problem;
        EXPECT_EQ("old\r\n", ReadBytes(out));
    }
    // --print and the options' preview parse the text itself.
    EXPECT_EQ(OutputTemplateError::Kind::TooLarge,
        ParseOutputTemplate(std::string(kMaxTemplateBytes + 1, 'x'), "p.txt", { 1 }).error.kind);
}

TEST(WriteOutputs, Windows1252ReplacementIsLoggedOnlyAtItsFirstWrite)
{
    ScratchFolder folder;
    // The template is UTF-8 and holds a euro sign and a check mark. Windows-1252 has the euro
    // sign, as byte 80 hex, but no check mark, which therefore becomes a question mark.
    const wxString tpl = folder.Write("t.txt", "{location} \xE2\x82\xAC \xE2\x9C\x93\n");
    Settings settings;
    settings.outputs = { Output(tpl, folder.File("o.txt"), "windows-1252", "lf") };
    UpdateOutcome outcome = OkOutcome();
    // Only observation is changed. The state is Ok, so the output shows Almería and not the Madrid
    // still held in lastGood.
    outcome.observation.location = wxString::FromUTF8("Almería");
    outcome.outputs = WriteOutputs(outcome, settings, "es_ES", Absolute);
    ASSERT_EQ(1u, outcome.outputs.size());
    // The literal is cut after \xED because the next letter, a, is a hex digit and would join the
    // escape.
    EXPECT_EQ("Almer\xED"
              "a \x80 ?\n",
        ReadBytes(folder.File("o.txt")));
    EXPECT_TRUE(outcome.outputs[0].replacedCharacters);
    EXPECT_TRUE(outcome.outputs[0].firstReplacement);
    const std::vector<wxString> lines = OutputLogLines(outcome);
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(wxNOT_FOUND, lines[0].Find("output 1 replaced-characters")) << lines[0];

    // The same write again, now with this output's number in the last argument: the characters are
    // still replaced and reported as such, but it no longer counts as the first time.
    const std::vector<OutputOutcome> again
        = WriteOutputs(outcome, settings, "es_ES", Absolute, { 1 });
    EXPECT_TRUE(again[0].replacedCharacters);
    EXPECT_FALSE(again[0].firstReplacement);
}

TEST(WriteOutputs, SpokenTextFollowsTheOutputsLanguageElseTheInterfaces)
{
    ScratchFolder folder;
    OutputSettings spanish = Output("spoken", folder.File("es.txt"));
    // No language is set for this one, so it must follow the interface language passed to
    // WriteOutputs, here Catalan.
    OutputSettings own = Output("spoken", folder.File("own.txt"));
    spanish.language = 179; // general/lang's number for Spanish
    Settings settings;
    settings.outputs = { spanish, own };
    WriteOutputs(OkOutcome(), settings, "ca_ES", Absolute);
    const std::string es = ReadBytes(folder.File("es.txt"));
    const std::string ca = ReadBytes(folder.File("own.txt"));
    // Each word belongs to one of the two languages, "grados" to Spanish and "graus" to Catalan,
    // so a swap would be caught.
    EXPECT_NE(std::string::npos, es.find("grados")) << es;
    EXPECT_NE(std::string::npos, ca.find("graus")) << ca;
}

TEST(OverallExportResult, TheWorstOfTheExportFileAndTheOutputs)
{
    struct Case {
        ExportResult exportFile;
        std::vector<ExportResult> outputs;
        ExportResult expected;
    };
    // From best to worst the rows give Disabled, Written, WrittenInPlace, Busy, Failed. The worse
    // result wins whichever side it is on: Failed comes once from an output and once from the
    // export file.
    const Case cases[] = {
        { ExportResult::Disabled, {}, ExportResult::Disabled },
        { ExportResult::Disabled, { ExportResult::Written }, ExportResult::Written },
        { ExportResult::Written, { ExportResult::Written, ExportResult::WrittenInPlace },
            ExportResult::WrittenInPlace },
        { ExportResult::WrittenInPlace, { ExportResult::Busy }, ExportResult::Busy },
        { ExportResult::Busy, { ExportResult::Failed, ExportResult::Written },
            ExportResult::Failed },
        { ExportResult::Failed, { ExportResult::Written }, ExportResult::Failed },
    };
    for (const Case& c : cases) {
        ExportOutcome exportFile;
        exportFile.result = c.exportFile;
        std::vector<OutputOutcome> outputs;
        for (ExportResult result : c.outputs) {
            outputs.emplace_back();
            outputs.back().file.result = result;
        }
        // Compared as numbers, so a failed check prints values that can be told apart.
        EXPECT_EQ(static_cast<int>(c.expected),
            static_cast<int>(OverallExportResult(exportFile, outputs)));
    }
}

TEST(AllExportsText, TheExportFileThenEachOutputOnItsOwnLine)
{
    UpdateOutcome outcome = OkOutcome();
    outcome.exportOutcome.result = ExportResult::Written;
    outcome.exportOutcome.path = "/srv/weather.ini";
    outcome.outputs.resize(2);
    outcome.outputs[0].number = 1;
    outcome.outputs[0].file.result = ExportResult::Busy;
    outcome.outputs[0].file.path = "/srv/w.json";
    outcome.outputs[1].number = 2;
    outcome.outputs[1].file.result = ExportResult::Failed;
    // With a problem set, the text gives that in place of a path; output 1 has none and shows its
    // path.
    outcome.outputs[1].problem = "Template t.txt, line 1, column 3: unknown placeholder {x}";
    const wxString text = AllExportsText(outcome);
    // The lines are joined by line feeds with none after the last.
    EXPECT_EQ("Export file written: /srv/weather.ini\n"
              "Output 1 in use by another program, it keeps its previous values: /srv/w.json\n"
              "Output 2 not written: Template t.txt, line 1, column 3: unknown placeholder {x}",
        text);
    const std::vector<wxString> lines = OutputLogLines(outcome);
    // Two lines for three results: the export file is not among the outputs' log lines.
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(wxNOT_FOUND, lines[0].Find("output 1 busy path=\"/srv/w.json\""));
    EXPECT_NE(wxNOT_FOUND, lines[1].Find("output 2 not-written"));
}
