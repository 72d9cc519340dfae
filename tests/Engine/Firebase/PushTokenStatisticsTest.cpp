// The push token reaches the statistics events: "nid" is null until the push messaging hands
// the device its token, then every event carries the latest one.
#include "Engine/Tallywise/TallywiseTestSupport.h"

#include "Engine/FirebaseCloudMessaging/FirebaseCloudMessagingExtension.h"
#include "Platform/Firebase/Firebase.h"

namespace {

using namespace TallywiseTesting;

class PushTokenStatisticsTest : public TallywiseFixture {
protected:
    void SetUp() override {
        TallywiseFixture::SetUp();
        Platform::Firebase::FirebaseSlot::Set(firebase);
    }
    void TearDown() override {
        TallywiseFixture::TearDown();
        Platform::Firebase::FirebaseSlot::Reset();
    }
    std::shared_ptr<Platform::Firebase::StandInFirebaseSdk> firebase =
        std::make_shared<Platform::Firebase::StandInFirebaseSdk>();
};

TEST_F(PushTokenStatisticsTest, TheNextEventCarriesTheLatestTokenAsNid) {
    Add(Ping());
    EXPECT_NE(CompressedJson(0).find(R"("nid":null)"), std::string::npos) << CompressedJson(0);
    facade->InstallExtension(
        std::make_shared<Engine::FirebaseCloudMessaging::FirebaseCloudMessagingExtension>());
    firebase->Messaging().DeliverToken("push-1");
    firebase->Messaging().DeliverToken("push-2");
    ReplyTo(0);
    Add(Ping());
    Milliseconds(200);
    ASSERT_EQ(transport->Sent().size(), 2u);
    EXPECT_NE(CompressedJson(1).find(R"("nid":"push-2")"), std::string::npos) << CompressedJson(1);
}

}  // namespace
