// The analytics service's login event over a whole start against heathmoor-server: the service is
// installed only after the start-up's AppLoaded has gone, and the login is still logged, once.
#include "Client/ClientRunner.h"
#include "Support/InProcessGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace FirebaseAnalyticsIntegrationTest {

class FirebaseAnalyticsIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    FirebaseAnalyticsIntegrationTest() : InProcessGameTest("login-device", {"--seed", "1"}) {}
};

TEST_F(FirebaseAnalyticsIntegrationTest, AStartToTheLobbyLogsOneLogin) {
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    TestSupport::RunUntil(engine, TestSupport::InLobby);
    ASSERT_TRUE(TestSupport::InLobby());
    TestSupport::RunSeconds(engine, 2);  // the analytics service is installed by now
    const auto events = slots->firebase->Analytics().Events();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& event) { return event.name == "login"; }),
              1);
}

}  // namespace FirebaseAnalyticsIntegrationTest
