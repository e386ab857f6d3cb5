#include "ui/AboutBox.h"

#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "app/Localisation.h"

#include <gtest/gtest.h>

#include <wx/intl.h>

TEST(AboutBox, EnglishInfo)
{
    const wxAboutDialogInfo info = AboutBoxInfo();
    EXPECT_EQ("CalyraWeather", info.GetName());
    // The project's version, as --version gives it.
    EXPECT_EQ("1.0.0.0", info.GetVersion());
    EXPECT_EQ("Version 1.0.0.0", info.GetLongVersion());
    EXPECT_EQ("CalyraWeather " + info.GetVersion(), CommandLine::VersionText());
    EXPECT_TRUE(info.GetCopyright().StartsWith("(c) ")) << info.GetCopyright();
    EXPECT_TRUE(info.GetCopyright().EndsWith(" 2020")) << info.GetCopyright();
    EXPECT_FALSE(info.GetWebSiteURL().empty());
    EXPECT_EQ(
        info.GetWebSiteURL(), info.GetWebSiteDescription()); // the address is its own link text
    EXPECT_EQ(
        wxString::FromUTF8("Tool to get weather information from Agencia Estatal de Meteorología"),
        info.GetDescription());
    EXPECT_FALSE(info.HasIcon());
}

TEST(AboutBox, DescriptionFollowsTheInterfaceLanguage)
{
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    wxLocale locale;
    Localisation::SetUpLocale(locale, 179);
    const wxAboutDialogInfo info = AboutBoxInfo();
    EXPECT_NE(
        wxString::FromUTF8("Tool to get weather information from Agencia Estatal de Meteorología"),
        info.GetDescription());
    EXPECT_TRUE(info.GetDescription().Contains(wxString::FromUTF8("Meteorología")));
    EXPECT_EQ("CalyraWeather", info.GetName());
    EXPECT_EQ("1.0.0.0", info.GetVersion());
}
