#include "Engine/Utils/API/MailAddressUtil.h"

#include <gtest/gtest.h>

namespace {

using Engine::Utils::MailAddressUtil;

TEST(MailAddressUtilTest, Table) {
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"john.doe@example.com", true},
        {"User+Tag@Sub.Example.ORG", true},
        {"a@b.co", true},
        {"x_y-z@host-name.example", true},
        {"user@[192.168.0.1]", true},
        {"user@[999.1.1.1]", true},  // no range check
        {"\"quoted name\"@example.com", true},
        {"j\xC3\xB6rg@example.com", true},  // word characters of other scripts
        {"user@\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84", true},  // checked as xn--
        {"user@m\xC3\xBCnchen.de", true},
        {"a..b@example.com", false},
        {".a@example.com", false},
        {"a.@example.com", false},
        {"a@localhost", false},
        {"a@b.c", false},
        {"a@example.abcdefghijklmnopqrstuvwxyz", false},  // last label over 24
        {"", false},
        {"plainaddress", false},
        {"@example.com", false},
        {"a@-bad.com", false},  // no IDNA form
        {"\"open@example.com", false},
        {"\"esc\\\"@example.com", false},  // the closing quote is escaped
        {"a b@example.com", false},
        {"a@[1.2.3]", false},
        {"\xD0\xB8\xD0\xBC\xD1\x8F@example.com", false},  // must start with a letter a-z or a digit
    };
    for (const auto& c : cases) EXPECT_EQ(MailAddressUtil::IsValid(c.address), c.valid) << c.address;
    EXPECT_FALSE(MailAddressUtil::IsValid(std::optional<std::string>()));
    EXPECT_TRUE(MailAddressUtil::IsValid(std::optional<std::string>("a@b.co")));
}

TEST(MailAddressUtilTest, HostileInputAnswersNotValid) {
    // Long runs that make backtracking patterns work hard end at the limits as "not valid".
    EXPECT_FALSE(MailAddressUtil::IsValid(std::string(50'000, 'a') + "@example.com!"));
    EXPECT_FALSE(MailAddressUtil::IsValid("\"" + std::string(50'000, 'a') + "@example.com"));
    EXPECT_FALSE(MailAddressUtil::IsValid("a@" + std::string(20'000, 'a') + "." + std::string(20'000, 'b')));
    std::string dots;
    for (int i = 0; i < 5'000; ++i) dots += "a.";
    EXPECT_FALSE(MailAddressUtil::IsValid(dots + "@x.co"));
}

}  // namespace
