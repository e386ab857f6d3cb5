#include "weather/cycle/RetiredExportFiles.h"

#include "app/FileBytes.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"
#include "weather/export/ExportFormat.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

namespace {

ExtraStation Extra(int number, const wxString& file = wxString(), bool enable = true)
{
    ExtraStation extra;
    extra.number = number;
    extra.region = "mad";
    extra.station = wxString::Format("Station %d", number);
    extra.exportFile = file;
    extra.exportEnable = enable;
    return extra;
}

Settings Stations(std::vector<ExtraStation> extras)
{
    Settings settings;
    settings.region = "mad";
    settings.station = "Getafe";
    settings.stations = std::move(extras);
    return settings;
}

// A relative file lies in one folder, as the program's own resolver puts it.
SettingPathResolver In(const ScratchFolder& folder)
{
    return [&folder](const wxString& setting) {
        return wxFileName(setting).IsAbsolute() ? setting : folder.File(setting);
    };
}

TEST(RetiredExportFiles, TheFilesNoStationWritesAnyMore)
{
    ScratchFolder folder;
    for (const char* name : { "weather.ini", "weather2.ini", "weather3.ini", "weather4.ini" })
        folder.Write(name, "location=N/A\r\n");
    const Settings four = Stations({ Extra(2), Extra(3), Extra(4) });
    const struct {
        const char* what;
        Settings after;
        std::vector<wxString> retired; // file names in the folder
    } cases[] = {
        { "four to one", Stations({}), { "weather2.ini", "weather3.ini", "weather4.ini" } },
        { "unchanged", four, {} },
        // Station 3 removed: 4 becomes 3 but keeps its file by name.
        { "a middle one removed", Stations({ Extra(2), Extra(3, "weather4.ini") }),
            { "weather3.ini" } },
        { "export turned off", Stations({ Extra(2), Extra(3), Extra(4, "", false) }),
            { "weather4.ini" } },
        // (A path of this system's own: "/srv/..." has no drive on Windows.)
        { "renamed", Stations({ Extra(2, folder.File("second.ini")), Extra(3), Extra(4) }),
            { "weather2.ini" } },
    };
    // A file never written needs no question.
    EXPECT_TRUE(
        RetiredExportFiles(Stations({ Extra(2), Extra(5) }), Stations({ Extra(2) }), In(folder))
            .empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<wxString> expected;
        for (const wxString& name : c.retired)
            expected.push_back(folder.File(name));
        EXPECT_EQ(expected, RetiredExportFiles(four, c.after, In(folder)));
    }
}

TEST(RetiredExportFiles, DeletedOrWrittenOnceMoreWithNoValues)
{
    ScratchFolder folder;
    const wxString second = folder.Write("weather2.ini", "location=Getafe\r\n");
    const wxString third = folder.Write("weather3.ini", "location=Toledo\r\n");
    const wxString gone = folder.File("weather4.ini");

    const std::vector<RetiredFileOutcome> deleted
        = RetireExportFiles({ second, gone }, RetireAction::Delete, false);
    ASSERT_EQ(2u, deleted.size());
    EXPECT_TRUE(deleted[0].done);
    EXPECT_TRUE(deleted[1].done) << "a file already gone";
    EXPECT_FALSE(wxFileName::FileExists(second));

    const std::vector<RetiredFileOutcome> blanked
        = RetireExportFiles({ third, gone }, RetireAction::WriteNotAvailable, false);
    ASSERT_EQ(2u, blanked.size());
    EXPECT_TRUE(blanked[0].done) << blanked[0].error;
    EXPECT_TRUE(blanked[1].done);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(third, bytes));
    EXPECT_EQ(ExportFileBytes(Observation()), bytes);
    EXPECT_EQ(std::string::npos, bytes.find("Toledo"));
    EXPECT_FALSE(wxFileName::FileExists(gone)) << "nothing is made for a file already gone";

    // With the status lines, the playout reads that the station failed.
    ASSERT_TRUE(RetireExportFiles({ third }, RetireAction::WriteNotAvailable, true)[0].done);
    ASSERT_TRUE(ReadFileBytes(third, bytes));
    EXPECT_NE(std::string::npos, bytes.find("status=failed\r\n")) << bytes;
    EXPECT_NE(std::string::npos, bytes.find("reason=no-station\r\n")) << bytes;
}

TEST(RetiredExportFiles, AFileThatCannotBeDeletedSaysWhy)
{
    ScratchFolder folder;
    // A folder in the file's place: not a file to remove.
    const wxString busy = folder.File("weather2.ini");
    ASSERT_TRUE(wxFileName::Mkdir(busy));
    const std::vector<RetiredFileOutcome> outcome
        = RetireExportFiles({ busy }, RetireAction::Delete, false);
    ASSERT_EQ(1u, outcome.size());
    EXPECT_FALSE(outcome[0].done);
    EXPECT_FALSE(outcome[0].error.empty());
}

} // namespace
