/*
 * Checks that a relative export path is resolved against the per-user data folder and not the
 * working folder, while absolute and empty paths pass through unchanged. The fixture points the
 * platform's data-folder variable at a scratch folder, so the expected paths can be built by hand.
 */
#include "app/AppPaths.h"

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

namespace {

// The per-user data folder lives under the scratch folder for the test.
class ExportFilePathTest : public ::testing::Test {
protected:
    // Must stay declared before base and dataFolder, whose initialisers call it; members are built
    // in declaration order.
    ScratchFolder folder;
    ScratchFolder elsewhere;
#ifdef __WINDOWS__
    ScopedEnv base { "LOCALAPPDATA", folder.Path() };
    const wxString dataFolder = folder.File("CalyraWeather");
#else
    ScopedEnv base { "XDG_DATA_HOME", folder.Path() };
    const wxString dataFolder = folder.File("calyraweather");
#endif

    wxString InData(const wxString& relative) const
    {
        return wxFileName(dataFolder + wxFileName::GetPathSeparator() + relative).GetFullPath();
    }
};

TEST_F(ExportFilePathTest, RelativePathLiesInTheDataFolderWhateverTheWorkingFolder)
{
    // The window (started in the data folder) and a service (started in the
    // home folder) must name one file.
    const wxString fromHome = [&] {
        // The change of folder is confined to this lambda, so the two calls start from different
        // working folders.
        WorkingFolderChange cwd(elsewhere.Path());
        return AppPaths::ExportFilePath("weather.ini");
    }();
    const wxString fromData = [&] {
        WorkingFolderChange cwd(AppPaths::UserDataFolder());
        return AppPaths::ExportFilePath("weather.ini");
    }();
    EXPECT_EQ(InData("weather.ini"), fromHome);
    EXPECT_EQ(fromHome, fromData);
    EXPECT_TRUE(wxFileName::DirExists(dataFolder));
}

TEST_F(ExportFilePathTest, AbsoluteKeptRelativeSubfolderResolvedEmptyStaysEmpty)
{
    // Lies outside the data folder, so a wrongly rebased path would show.
    const wxString absolute = elsewhere.File("playout.ini");
    EXPECT_EQ(absolute, AppPaths::ExportFilePath(absolute));
    const wxString sub = wxString("air") + wxFileName::GetPathSeparator() + "weather.ini";
    EXPECT_EQ(InData(sub), AppPaths::ExportFilePath(sub));
    EXPECT_EQ("", AppPaths::ExportFilePath(""));
}

} // namespace
