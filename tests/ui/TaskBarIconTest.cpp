/*
 * Checks the tray's right-click menu entry by entry, then how the tray image changes with each
 * TrayState. The menu test builds its menus through a probe class and reads them without opening
 * them on screen. The image tests paint a small icon in memory, pass it through MarkTrayImage or
 * MarkTrayIcon and read single pixels back, so the colours they expect follow from what SampleIcon
 * paints.
 */
#include "ui/TaskBarIcon.h"

#include "ui/CommandIds.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <memory>

namespace {

// Opens up the menu the framework asks for on a right-click.
class TrayMenuProbe : public TaskBarIcon {
public:
    using TaskBarIcon::CreatePopupMenu;
};

TEST(TaskBarIcon, ContextMenuHasRestoreUpdateOptionsSeparatorAndExit)
{
    TrayMenuProbe tray;
    // The framework normally deletes the menu it asks for; called directly like this, the test has
    // to own it.
    std::unique_ptr<wxMenu> menu(tray.CreatePopupMenu());
    ASSERT_EQ(5u, menu->GetMenuItemCount());
    const wxMenuItemList& items = menu->GetMenuItems();
    EXPECT_EQ("&Restore", items[0]->GetItemLabel());
    EXPECT_EQ("&Update now", items[1]->GetItemLabel());
    EXPECT_EQ(CommandId::Update, items[1]->GetId());
    EXPECT_TRUE(items[1]->IsEnabled());
    EXPECT_EQ("&Options...", items[2]->GetItemLabel());
    EXPECT_EQ(CommandId::Options, items[2]->GetId());
    EXPECT_TRUE(items[3]->IsSeparator());
    EXPECT_EQ("&Exit", items[4]->GetItemLabel());
    EXPECT_EQ(CommandId::Exit, items[4]->GetId());
    EXPECT_FALSE(items[0]->IsCheckable());
    EXPECT_FALSE(items[4]->IsCheckable());

    // While an update runs, a second cannot be asked for.
    tray.SetUpdating(true);
    // A second menu is built after SetUpdating, so this covers a menu made during an update, not
    // one that is already open.
    std::unique_ptr<wxMenu> busy(tray.CreatePopupMenu());
    EXPECT_FALSE(busy->IsEnabled(CommandId::Update));
    EXPECT_FALSE(tray.IsIconInstalled()); // nothing is shown until the frame goes to the tray
}

} // namespace

namespace {

// A 16 by 16 icon-like image: opaque blue, with a transparent top row.
wxImage SampleIcon()
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 30, 90, 200);
    // A new wxImage has no alpha channel, and SetAlpha needs one to write to.
    image.InitAlpha();
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y)
            image.SetAlpha(x, y, y == 0 ? 0 : 255);
    }
    return image;
}

bool IsGrey(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == image.GetGreen(x, y)
        && image.GetGreen(x, y) == image.GetBlue(x, y);
}

TEST(TrayIconImage, FreshIsTheIconItself)
{
    const wxImage icon = SampleIcon();
    const wxImage fresh = MarkTrayImage(icon, TrayState::Fresh);
    EXPECT_EQ(icon.GetRed(8, 8), fresh.GetRed(8, 8));
    EXPECT_EQ(icon.GetBlue(15, 15), fresh.GetBlue(15, 15));
}

TEST(TrayIconImage, StaleIsGreyAndKeepsItsTransparency)
{
    const wxImage stale = MarkTrayImage(SampleIcon(), TrayState::Stale);
    ASSERT_EQ(wxSize(16, 16), stale.GetSize());
    ASSERT_TRUE(stale.HasAlpha());
    // All three points lie below the transparent top row, where the colour can be seen.
    for (const wxPoint& p : { wxPoint(2, 2), wxPoint(8, 8), wxPoint(15, 15) })
        EXPECT_TRUE(IsGrey(stale, p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(0, stale.GetAlpha(5, 0));
    EXPECT_EQ(255, stale.GetAlpha(5, 5));
}

TEST(TrayIconImage, FailedCarriesARedSignInTheLowerRightOnly)
{
    const wxImage failed = MarkTrayImage(SampleIcon(), TrayState::Failed);
    ASSERT_TRUE(failed.HasAlpha());
    // The sign's rim, below its white bar.
    EXPECT_GT(failed.GetRed(11, 14), 180);
    // The bounds leave room for the exact shade of red, yet the unmarked pixel (red 30, blue 200)
    // would fail both this check and the one above.
    EXPECT_LT(failed.GetBlue(11, 14), 80);
    EXPECT_EQ(255, failed.GetAlpha(11, 14));
    // The rest of the icon is as it was.
    EXPECT_EQ(30, failed.GetRed(2, 2));
    EXPECT_EQ(200, failed.GetBlue(2, 2));
    EXPECT_EQ(0, failed.GetAlpha(2, 0));
}

TEST(TrayIconImage, MarkedIconsKeepTheirSize)
{
    // Goes through wxBitmap, so unlike the wxImage tests above it needs the GUI to be running.
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(SampleIcon()));
    for (TrayState state : { TrayState::Fresh, TrayState::Stale, TrayState::Failed }) {
        const wxIcon marked = MarkTrayIcon(icon, state);
        ASSERT_TRUE(marked.IsOk());
        EXPECT_EQ(wxSize(16, 16), marked.GetSize());
    }
}

} // namespace
