#include "app/StoreLanguage.h"

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// cron starts the runner with no LANG: a C locale. A shell or a desktop
// session gives a real one, which the C library takes from the first set
// of LC_ALL, LC_MESSAGES and LANG.
TEST(StoreLanguage, NeutralLocaleIsCOrPosixOrNone)
{
#ifdef __WINDOWS__
    GTEST_SKIP() << "the language is the system's, not LANG's";
#endif
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        bool neutral;
    } cases[] = {
        { nullptr, nullptr, nullptr, true }, { nullptr, nullptr, "C", true },
        { nullptr, nullptr, "POSIX", true }, { nullptr, nullptr, "C.UTF-8", true },
        { nullptr, nullptr, "es_ES.UTF-8", false }, { nullptr, nullptr, "", true },
        { "C", nullptr, "es_ES.UTF-8", true }, // LC_ALL wins
        { nullptr, "eu_ES.UTF-8", "C", false }, // the messages' locale counts
        { "", nullptr, "gl_ES.UTF-8", false }, // an empty one is not set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("LC_ALL=%s LC_MESSAGES=%s LANG=%s", c.all ? c.all : "-",
            c.messages ? c.messages : "-", c.lang ? c.lang : "-"));
        const ScopedEnv all("LC_ALL", c.all);
        const ScopedEnv messages("LC_MESSAGES", c.messages);
        const ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(c.neutral, StoreLanguage::IsNeutralLocale());
    }
}

TEST(StoreLanguage, KeptPerStoreAcrossRuns)
{
    ScratchFolder folder;
    const wxString state = folder.File("state");
    EXPECT_EQ("", StoreLanguage::Recall("/home/radio/a.ini", state)); // nothing kept yet
    EXPECT_TRUE(StoreLanguage::Remember("/home/radio/a.ini", "es_ES", state));
    EXPECT_TRUE(StoreLanguage::Remember("/home/radio/b.ini", "eu_ES", state));
    EXPECT_EQ("es_ES", StoreLanguage::Recall("/home/radio/a.ini", state));
    EXPECT_EQ("eu_ES", StoreLanguage::Recall("/home/radio/b.ini", state));
    EXPECT_NE(StoreLanguage::FilePath("/home/radio/a.ini", state),
        StoreLanguage::FilePath("/home/radio/b.ini", state));
    // The last real locale wins.
    EXPECT_TRUE(StoreLanguage::Remember("/home/radio/a.ini", "ca_ES", state));
    EXPECT_EQ("ca_ES", StoreLanguage::Recall("/home/radio/a.ini", state));
    // Something that is no language name is neither kept nor believed.
    EXPECT_FALSE(StoreLanguage::Remember("/home/radio/a.ini", "../../etc", state));
    EXPECT_EQ("ca_ES", StoreLanguage::Recall("/home/radio/a.ini", state));
    ASSERT_TRUE(
        WriteBytes(StoreLanguage::FilePath("/home/radio/b.ini", state), "\x01\x02 rm -rf\n"));
    EXPECT_EQ("", StoreLanguage::Recall("/home/radio/b.ini", state));
}

TEST(StoreLanguage, UnwritableStateFolderLosesOnlyTheLanguage)
{
    ScratchFolder folder;
    ASSERT_TRUE(WriteBytes(folder.File("not-a-folder"), "a file"));
    EXPECT_FALSE(StoreLanguage::Remember("/a.ini", "es_ES", folder.File("not-a-folder")));
    EXPECT_EQ("", StoreLanguage::Recall("/a.ini", folder.File("not-a-folder")));
}

} // namespace
