// The one check of addresses the game opens outside (a promotion's community link, the settings
// popup's links): web and store pages with a host pass, everything else is one warning naming what
// the address was for and never the address itself.
#include "Project/Promo/API/OutsideAddress.h"

#include "Engine/Utils/LogTestSupport.h"
#include "Support/LogLines.h"

#include <string>

#include <gtest/gtest.h>

namespace {

class OutsideAddressTest : public LogTesting::LogFixture {};

TEST_F(OutsideAddressTest, WebAndStorePagesPassAndTheRestIsOneWarning) {
    using Project::Promo::IsOpenableAddress;
    const auto sink = InjectRecorder();
    for (const char* good : {"https://social.example/page", "http://127.0.0.1:8080/content/faq/", "HTTPS://Example.com",
                             "https://[::1]:8080/x", "market://details?id=com.heathmoor", "amzn://apps/android?p=app",
                             "itms-apps://itunes.apple.com/app", ""})  // the open-URL command logs an empty one
        EXPECT_TRUE(IsOpenableAddress(good, "faq")) << good;
    EXPECT_TRUE(LogTesting::KeptLines(*sink).empty());

    const std::string tooLong = "https://a.example/" + std::string(2048, 'x');
    const char* bad[] = {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", "intent://x#Intent;end",
                         "/content/faq", "community", "https://", "http:///nohost", "https://[]/",
                         "https://user@evil.example/", "https://user:secret@a.example/", "market://me@details",
                         "market:details", "https://a.example/ x", "https://a.example/\n", tooLong.c_str()};
    for (const char* address : bad) EXPECT_FALSE(IsOpenableAddress(address, "faq")) << address;
    const auto lines = LogTesting::KeptLines(*sink);
    EXPECT_EQ(TestSupport::CountLines(lines, "The \"faq\" address is not opened", "W"), std::size(bad));
    EXPECT_EQ(TestSupport::CountLines(lines, "secret"), 0u);  // a user part is never written out
    EXPECT_TRUE(TestSupport::HasLine(lines, "the scheme \"javascript\""));
}

}  // namespace
