// Two writers on one file (station exports, outputs) are found by the
// resolved path, so a hand-written store cannot put one town's values in
// another's file nor a template's text over the INI.
#include "app/WriterFileClash.h"

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <functional>
#include <optional>
#include <string>

#ifndef __WINDOWS__
#include <unistd.h>
#endif

namespace {

class WriterFileClashTest : public ::testing::Test {
protected:
    // Must stay declared before base, which takes its path from it. Members are destroyed in
    // reverse order, so the environment is restored before the folder object goes.
    ScratchFolder folder;
#ifdef __WINDOWS__
    ScopedEnv base { "LOCALAPPDATA", folder.Path() };
#else
    // Puts the data folder, where relative file names are resolved, inside the scratch folder, so
    // the tests do not depend on the user's own data folder.
    ScopedEnv base { "XDG_DATA_HOME", folder.Path() };
#endif
    const wxString sep = wxFileName::GetPathSeparator();

    Settings WithExport(const wxString& file) const
    {
        Settings settings;
        settings.exportFile = file;
        return settings;
    }
    // Name and region are left unset because a clash is reported by store key, such as "[station2]
    // exportFile", not by town.
    static ExtraStation Station(int number, const wxString& file, bool enabled = true)
    {
        ExtraStation extra;
        extra.number = number;
        extra.exportFile = file;
        extra.exportEnable = enabled;
        return extra;
    }
    static OutputSettings Output(const wxString& file)
    {
        OutputSettings output;
        output.templateName = "text";
        output.file = file;
        return output;
    }
};

TEST_F(WriterFileClashTest, NamesTheFirstPairOfWritersOnOneFile)
{
    const wxString same = folder.File("same.ini");
    // The folder "sub" is never made, so the ".." has to be worked out from the path itself;
    // asking the file system for this path would find nothing.
    const wxString viaParent = folder.File("sub") + sep + ".." + sep + "same.ini";
    const struct {
        const char* what;
        std::function<void(Settings&)> change;
        // The expected texts are the store's group and key, in the order the writers are found:
        // the export, then stations or outputs.
        const char* first; // empty: no clash
        const char* second;
    } cases[] = {
        { "each its own file",
            [&](Settings& s) { s.stations = { Station(2, folder.File("two.ini")) }; }, "", "" },
        { "a station on the export file", [&](Settings& s) { s.stations = { Station(2, same) }; },
            "[export] file", "[station2] exportFile" },
        { "through ../", [&](Settings& s) { s.stations = { Station(2, viaParent) }; },
            "[export] file", "[station2] exportFile" },
        { "a station whose export is off writes nothing",
            [&](Settings& s) { s.stations = { Station(2, same, false) }; }, "", "" },
        { "the export off: its file is free",
            [&](Settings& s) {
                // The export's file name is still set to the same path; only the switch takes it
                // out, which leaves station 2 as the sole writer.
                s.exportEnable = false;
                s.stations = { Station(2, same) };
            },
            "", "" },
        { "two stations on one default file",
            [&](Settings& s) {
                // Station 2 names no file and so writes weather2.ini, the name station 3 gives
                // outright. The main export writes same.ini and takes no part.
                s.stations = { Station(2, ""), Station(3, "weather2.ini") };
            },
            "[station2] exportFile", "[station3] exportFile" },
        { "an output on the export file", [&](Settings& s) { s.outputs = { Output(viaParent) }; },
            "[export] file", "[output1] file" },
        { "two outputs on one file",
            [&](Settings& s) {
                // The unrelated output in the middle shows that writers are not compared with
                // their neighbours alone. Outputs are numbered from 1 by position, so the pair is
                // 1 and 3.
                s.outputs = { Output(folder.File("a.txt")), Output(folder.File("b.txt")),
                    Output(folder.File("a.txt")) };
            },
            "[output1] file", "[output3] file" },
        { "an output without a file writes nothing",
            [&](Settings& s) {
                // Both names are equal as text, so outputs without a file must be left out before
                // any comparison.
                s.outputs = { Output(""), Output("") };
            },
            "", "" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts from an enabled export to same.ini, and the change adds further writers
        // or switches the export off.
        Settings settings = WithExport(same);
        test.change(settings);
        const std::optional<WriterFileClash> clash = FindWriterFileClash(settings);
        if (std::string(test.first).empty()) {
            EXPECT_FALSE(clash);
            continue;
        }
        // Must be an ASSERT: the lines below dereference the optional, which may not be done when
        // it is empty.
        ASSERT_TRUE(clash);
        EXPECT_EQ(test.first, clash->first.Text());
        EXPECT_EQ(test.second, clash->second.Text());
        const wxString text = WriterFileClashText(*clash);
        EXPECT_NE(wxNOT_FOUND, text.Find(test.first)) << text;
        EXPECT_NE(wxNOT_FOUND, text.Find(test.second)) << text;
    }
}

#ifndef __WINDOWS__
TEST_F(WriterFileClashTest, LinksAreFollowedEvenToAFileNotMadeYet)
{
    // Only the path is made here, not the file, so the first checks cannot rest on comparing two
    // existing files; the links have to be followed by name.
    const wxString same = folder.File("same.ini");
    // A link to the export file, which a first run has not written yet.
    ASSERT_EQ(0, symlink(same.fn_str(), folder.File("link.ini").fn_str()));
    // A link to the folder.
    ASSERT_EQ(0, symlink(folder.Path().fn_str(), folder.File("dir").fn_str()));
    EXPECT_TRUE(IsSameFile(same, folder.File("link.ini")));
    EXPECT_TRUE(IsSameFile(same, folder.File("dir") + "/same.ini"));
    EXPECT_FALSE(IsSameFile(same, folder.File("other.ini")));

    Settings settings = WithExport(same);
    // The same link is tried through the whole search, to show that it resolves links as
    // IsSameFile() does.
    settings.stations = { Station(2, folder.File("link.ini")) };
    ASSERT_TRUE(FindWriterFileClash(settings));

    // A hard link is one file too, once it exists.
    folder.Write("hard.ini", "x");
    // Neither name points to the other, so resolving paths cannot match them; the files themselves
    // must be compared.
    ASSERT_EQ(0, link(folder.File("hard.ini").fn_str(), folder.File("hard2.ini").fn_str()));
    EXPECT_TRUE(IsSameFile(folder.File("hard.ini"), folder.File("hard2.ini")));

    // A loop of links ends.
    ASSERT_EQ(0, symlink(folder.File("loop2").fn_str(), folder.File("loop1").fn_str()));
    // The two links now point at each other. Following them without a limit would hang the test;
    // the answer must come back, and be false.
    ASSERT_EQ(0, symlink(folder.File("loop1").fn_str(), folder.File("loop2").fn_str()));
    EXPECT_FALSE(IsSameFile(folder.File("loop1"), same));
}
#endif

TEST_F(WriterFileClashTest, RelativePathsAreTheDataFolders)
{
    // "weather.ini" and the same file named absolutely in the data folder.
    Settings settings = WithExport("weather.ini");
#ifdef __WINDOWS__
    const wxString data = folder.File("CalyraWeather");
#else
    const wxString data = folder.File("calyraweather");
#endif
    // The export is relative and the output absolute. They match only if "weather.ini" is resolved
    // against the application's folder under the base set by the fixture, not against the working
    // folder.
    settings.outputs = { Output(data + sep + "weather.ini") };
    ASSERT_TRUE(FindWriterFileClash(settings));
}

} // namespace
