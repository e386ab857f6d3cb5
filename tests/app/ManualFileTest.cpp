/*
 * Checks where the manual page is looked for and whether the built page is whole. The path test
 * needs no files, while the other two read the real page beside the test program. Links and
 * pictures are gathered by a small regular-expression scan and then matched against the page's ids
 * and the files on disk.
 */
#include "app/AppPaths.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include <set>

namespace {

// Gives an empty string when the file cannot be opened, so callers have to check for that before
// drawing conclusions from the text.
wxString ReadAll(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

// Every value of `attribute="..."` in the page.
std::set<wxString> AttributeValues(const wxString& page, const wxString& attribute)
{
    std::set<wxString> values;
    // The leading space makes the name match as a whole: "src" does not match inside "data-src".
    // Group 1 is the text up to the next double quote.
    wxRegEx pattern(" " + attribute + "=\"([^\"]*)\"");
    wxString rest = page;
    while (pattern.Matches(rest)) {
        // The set drops repeats, so a target linked twice is checked once.
        values.insert(pattern.GetMatch(rest, 1));
        size_t start = 0;
        size_t length = 0;
        // Start and length count from the beginning of rest, not of the page. Cutting behind the
        // match guarantees progress, as a match is never empty, and so the loop ends.
        pattern.GetMatch(&start, &length);
        rest = rest.Mid(start + length);
    }
    return values;
}

} // namespace

TEST(ManualFile, LiesInTheManualFolderOfTheProgramFolder)
{
    // A relative folder name is enough, since the path is only put together and never opened.
    // GetPath leaves off the trailing separator, which the second comparison adds.
    const wxString folder = wxFileName::DirName("calyra-programs").GetPath(wxPATH_GET_VOLUME);
    const wxFileName expected(
        folder + wxFileName::GetPathSeparator() + "manual" + wxFileName::GetPathSeparator(),
        "manual.html");
    // With or without the trailing separator.
    EXPECT_EQ(AppPaths::ManualFile(folder), expected.GetFullPath());
    EXPECT_EQ(
        AppPaths::ManualFile(folder + wxFileName::GetPathSeparator()), expected.GetFullPath());
}

// The build puts the page beside the test program as it does beside the
// window program; what the window opens is checked here.
TEST(ManualFile, BuiltPageIsAWholeHtmlDocumentWithItsHeadingsAndTables)
{
    const wxString path = AppPaths::ManualFile(AppPaths::ExecutableFolder());
    ASSERT_TRUE(wxFileName::FileExists(path)) << path;
    const wxString page = ReadAll(path);
    EXPECT_TRUE(page.StartsWith("<!DOCTYPE html>")) << page.Left(80);
    EXPECT_NE(page.Find("<meta charset=\"utf-8\">"), wxNOT_FOUND);
    EXPECT_NE(page.Find("<title>CalyraWeather user manual</title>"), wxNOT_FOUND);
    EXPECT_NE(page.Find("<h1 id=\"calyraweather-user-manual\">CalyraWeather user manual</h1>"),
        wxNOT_FOUND);
    // The option tables come through as tables, not as lines of bars.
    EXPECT_NE(page.Find("<td><code>--once</code></td>"), wxNOT_FOUND);
    // This is the rule line of a Markdown table, which would remain in the page if tables were not
    // converted.
    EXPECT_EQ(page.Find("|---|"), wxNOT_FOUND);
    EXPECT_TRUE(page.EndsWith("</html>\n"));
}

TEST(ManualFile, EverySectionLinkAndPictureOfTheBuiltPageResolves)
{
    const wxString path = AppPaths::ManualFile(AppPaths::ExecutableFolder());
    const wxString page = ReadAll(path);
    // Without this stop an unreadable page would give empty sets, and the loops below would pass
    // having checked nothing.
    ASSERT_FALSE(page.empty()) << path;

    const std::set<wxString> ids = AttributeValues(page, "id");
    size_t sectionLinks = 0;
    for (const wxString& href : AttributeValues(page, "href")) {
        // Source-tree files (README.md) mean nothing once installed.
        EXPECT_FALSE(href.EndsWith(".md")) << href;
        if (href.StartsWith("#")) {
            ++sectionLinks;
            // The leading "#" is dropped before the lookup, so "#options" needs an element with
            // the id "options".
            EXPECT_EQ(ids.count(href.Mid(1)), 1u) << "no heading for " << href;
        }
    }
    // Makes sure the loop met at least one section link.
    EXPECT_GT(sectionLinks, 0u);

    const std::set<wxString> pictures = AttributeValues(page, "src");
    EXPECT_FALSE(pictures.empty());
    // Picture names are taken relative to the folder of the page, as a browser would take them.
    for (const wxString& picture : pictures)
        EXPECT_TRUE(wxFileName(wxFileName(path).GetPath(), picture).FileExists()) << picture;
}
