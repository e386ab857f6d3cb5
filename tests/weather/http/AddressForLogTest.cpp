/*
 * Checks that AddressForLog takes the user and password out of an address and leaves the rest,
 * port and query included, as it was.
 */
#include "weather/http/AddressForLog.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* name;
    const char* url;
    const char* shown;
};

class AddressShown : public ::testing::TestWithParam<AddressCase> { };

TEST_P(AddressShown, HasNoUserNorPassword)
{
    EXPECT_EQ(GetParam().shown, AddressForLog(GetParam().url));
}

INSTANTIATE_TEST_SUITE_P(, AddressShown,
    ::testing::Values(AddressCase { "UserAndPassword", "http://user:PW@mirror.example/x?k=mad",
                          "http://mirror.example/x?k=mad" },
        AddressCase {
            "UserOnly", "https://user@mirror.example:8443/", "https://mirror.example:8443/" },
        AddressCase {
            "AtInThePassword", "http://u:p@ss@mirror.example/x", "http://mirror.example/x" },
        AddressCase { "AtInThePathStays", "http://mirror.example/a@b?c=d@e",
            "http://mirror.example/a@b?c=d@e" },
        AddressCase { "NoCredentials", "https://opendata.aemet.es/opendata/sh/x",
            "https://opendata.aemet.es/opendata/sh/x" },
        AddressCase { "WithoutScheme", "user:PW@host/x", "host/x" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
