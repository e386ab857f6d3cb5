#include "ui/TaskBarIcon.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <memory>

namespace {

// Opens up the menu the framework asks for on a right-click.
class TrayMenuProbe : public TaskBarIcon {
public:
    using TaskBarIcon::CreatePopupMenu;
};

TEST(TaskBarIcon, ContextMenuHasRestoreSeparatorAndExit)
{
    TrayMenuProbe tray;
    std::unique_ptr<wxMenu> menu(tray.CreatePopupMenu());
    ASSERT_EQ(3u, menu->GetMenuItemCount());
    const wxMenuItemList& items = menu->GetMenuItems();
    EXPECT_EQ("&Restore", items[0]->GetItemLabel());
    EXPECT_TRUE(items[1]->IsSeparator());
    EXPECT_EQ("&Exit", items[2]->GetItemLabel());
    EXPECT_FALSE(items[0]->IsCheckable());
    EXPECT_FALSE(items[2]->IsCheckable());
    EXPECT_FALSE(tray.IsIconInstalled()); // nothing is shown until the frame goes to the tray
}

} // namespace
