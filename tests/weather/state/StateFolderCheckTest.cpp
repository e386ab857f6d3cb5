// A state folder that cannot hold anything is told apart from one that is
// merely not made yet.
#include "weather/state/StateFolderCheck.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#ifndef __WINDOWS__
#include <unistd.h>
#endif

namespace {

// Each path is judged by what stands in the way of making the folder, not by whether it exists
// already.
TEST(StateFolderCheck, AFileOrADanglingLinkIsNoFolder)
{
    ScratchFolder scratch;
    const wxString sep = wxFileName::GetPathSeparator();
    ASSERT_TRUE(wxFileName::Mkdir(scratch.File("folder")));
    scratch.Write("file", "x");
    EXPECT_EQ(StateFolderState::Usable, CheckStateFolder(scratch.File("folder")));
    // Nothing is there, so the folder can still be made, and the same holds one level deeper below
    // a missing parent.
    EXPECT_EQ(StateFolderState::Usable, CheckStateFolder(scratch.File("missing")));
    EXPECT_EQ(StateFolderState::Usable, CheckStateFolder(scratch.File("missing") + sep + "deeper"));
    EXPECT_EQ(StateFolderState::NotAFolder, CheckStateFolder(scratch.File("file")));
    // The path itself does not exist, but its parent is a plain file, so no folder can ever be
    // made under it.
    EXPECT_EQ(StateFolderState::NotAFolder, CheckStateFolder(scratch.File("file") + sep + "under"));
#ifndef __WINDOWS__
    // The target "gone" is never created. The link occupies the name, so this must not be taken
    // for a folder that is merely missing.
    ASSERT_EQ(0, symlink(scratch.File("gone").fn_str(), scratch.File("dangling").fn_str()));
    ASSERT_EQ(0, symlink(scratch.File("folder").fn_str(), scratch.File("linked").fn_str()));
    EXPECT_EQ(StateFolderState::DanglingLink, CheckStateFolder(scratch.File("dangling")));
    // A link whose target is a real folder is followed and counts as that folder.
    EXPECT_EQ(StateFolderState::Usable, CheckStateFolder(scratch.File("linked")));
#endif
}

TEST(StateFolderCheck, TheWarningNamesTheFolderAndWhatIsLost)
{
    // A usable folder gives empty texts, so an empty result means there is nothing to warn about.
    EXPECT_EQ(wxString(), StateFolderText(StateFolderState::Usable, "/s"));
    EXPECT_EQ(wxString(), StateFolderLogLine(StateFolderState::Usable, "/s"));
    for (const StateFolderState state :
        { StateFolderState::NotAFolder, StateFolderState::DanglingLink }) {
        const wxString text = StateFolderText(state, "/home/u/.local/state/calyraweather");
        EXPECT_TRUE(text.Contains("/home/u/.local/state/calyraweather")) << text;
        EXPECT_TRUE(text.Contains("OpenData pause")) << text;
        const wxString line = StateFolderLogLine(state, "/s");
        // The leading space in the pattern requires something before the words, so the line cannot
        // start with them.
        EXPECT_TRUE(line.Contains(" state-folder unusable path=\"/s\" reason=")) << line;
    }
}

} // namespace
