#include "ui/AppIcon.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace {

wxImage ImageOf(const wxIcon& icon)
{
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y)
                || a.GetBlue(x, y) != b.GetBlue(x, y)
                || (a.HasAlpha() && a.GetAlpha(x, y) != b.GetAlpha(x, y)))
                return false;
        }
    }
    return true;
}

} // namespace

// The built-in images are the committed artwork, each at its own size.
TEST(AppIconTest, BundleHoldsTheArtworkAtEachSize)
{
#ifdef __WINDOWS__
    GTEST_SKIP() << "Windows takes the executable's icon group, not the built-in images";
#endif
    const wxIconBundle bundle = AppIcon::Bundle(AppIcon::Name);
    for (int size : { 16, 32, 48, 256 }) {
        SCOPED_TRACE(size);
        const wxIcon icon = bundle.GetIconOfExactSize(size);
        ASSERT_TRUE(icon.IsOk());
        wxImage artwork;
        ASSERT_TRUE(artwork.LoadFile(
            wxString::Format("%s/calyraweather-%d.png", CALYRA_ICON_DIR, size), wxBITMAP_TYPE_PNG));
        const wxImage shown = ImageOf(icon);
        EXPECT_TRUE(shown.HasAlpha()) << "the icon lost its transparency";
        EXPECT_TRUE(SamePixels(artwork, shown));
    }
}

// Resource names are matched without regard to case, as on Windows.
TEST(AppIconTest, NameMatchesInAnyCase)
{
#ifdef __WINDOWS__
    GTEST_SKIP() << "Windows takes the executable's icon group, not the built-in images";
#endif
    for (const char* name : { "aaaaaaa", "AAAAAAA", "aAaAaAa" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(AppIcon::Get(name).IsOk());
        EXPECT_EQ(4u, AppIcon::Bundle(name).GetIconCount());
    }
}

TEST(AppIconTest, UnknownNameGivesNoIcon)
{
#ifdef __WINDOWS__
    GTEST_SKIP() << "Windows takes the executable's icon group, not the built-in images";
#endif
    for (const char* name :
        { "", "aaaaaa", "aaaaaaaa", " aaaaaaa", "calyraweather", "wxICON_AAA" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AppIcon::Get(name).IsOk());
        EXPECT_FALSE(AppIcon::Get(name, wxSize(16, 16)).IsOk());
        EXPECT_TRUE(AppIcon::Bundle(name).IsEmpty());
    }
}

// Sizes the artwork has come as drawn; others are scaled to what was asked.
TEST(AppIconTest, GetGivesTheRequestedSize)
{
    const wxSize sizes[]
        = { { 16, 16 }, { 32, 32 }, { 48, 48 }, { 24, 24 }, { 20, 15 }, { 64, 64 }, { 300, 300 } };
    for (const wxSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        const wxIcon icon = AppIcon::Get(AppIcon::Name, size);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_EQ(size, icon.GetSize());
        EXPECT_TRUE(ImageOf(icon).HasAlpha());
    }
}

// With no size asked for, the icon has the system's standard icon size, as
// a Windows icon resource loaded at its default size does.
TEST(AppIconTest, DefaultSizeIsTheSystemIconSize)
{
    const int systemWidth = wxSystemSettings::GetMetric(wxSYS_ICON_X);
    const int systemHeight = wxSystemSettings::GetMetric(wxSYS_ICON_Y);
    const wxSize expected
        = systemWidth > 0 && systemHeight > 0 ? wxSize(systemWidth, systemHeight) : wxSize(32, 32);
    const wxIcon icon = AppIcon::Get(AppIcon::Name);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(expected, icon.GetSize());
}
