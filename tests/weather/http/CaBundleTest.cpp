#include "weather/http/CaBundle.h"

#include "app/AppPaths.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

TEST(CaBundle, ConfiguredFileWins)
{
    EXPECT_EQ("mirror-ca.pem", TrustedCaFile("mirror-ca.pem"));
}

TEST(CaBundle, WithoutOneTheShippedBundleOnWindowsTheSystemStoreElsewhere)
{
#ifdef _WIN32
    const wxFileName expected(AppPaths::ExecutableFolder(), "cacert.pem");
    EXPECT_EQ(expected.GetFullPath(), TrustedCaFile(""));
    // The build puts it there; without it every HTTPS download would fail.
    EXPECT_TRUE(expected.FileExists());
#else
    EXPECT_EQ("", TrustedCaFile(""));
#endif
}
