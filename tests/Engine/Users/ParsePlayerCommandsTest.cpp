// The engine's half of the parse chain: its bindings, another user's short chain and the payer
// flags command.
#include "UsersTestSupport.h"

#include "Engine/Users/API/ParsePayerInfoCommand.h"
#include "Engine/Users/API/ParsePlayerCommands.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/UsersExtension.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace {

using namespace UsersTesting;

// The engine's bindings alone; the proxies come from the fixture.
class TestUsersExtension : public UsersExtension {
public:
    // Public so that std::make_shared can build it.
    TestUsersExtension() = default;

protected:
    // Adds nothing on purpose: the fixture has registered its proxies already, and the tests check
    // those very objects.
    void AddProxies(Quillon::Patterns::BindingTable&) override {}
};

class RemoteConfig : public Quillon::Patterns::Service, public IRemoteConfigValues {
public:
    // std::less<> allows a lookup by string_view without building a std::string first.
    std::map<std::string, std::string, std::less<>> values;
    // A missing key gives nullopt, which differs from a key stored with empty text.
    std::optional<std::string> GetValue(std::string_view key) const override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
};

// The object is taken out of the temporary parse result into shared, constant storage, so a notice
// can hold on to it without any receiver changing it.
RawDictionary Raw(std::string_view json) {
    return std::make_shared<const boost::json::object>(boost::json::parse(json).as_object());
}

class ParsePlayerCommandsTest : public UsersFixture {
protected:
    void SetUp() override {
        UsersFixture::SetUp();
        // Installed after the base SetUp, because the facade and the proxies must exist by then.
        facade->InstallExtension(Quillon::TypeKey::Of<TestUsersExtension>(),
                                 std::make_shared<TestUsersExtension>());
        // The payer flags command is bound by hand here. SetPayerInfo sends this notice when the
        // record changes, and the command then fills in the flags, so the payer tests depend on
        // this line.
        facade->BindCommand<ParsePayerInfoCommand>(PlayerNoticeKey::ParsePayerInfo);
    }
};

TEST_F(ParsePlayerCommandsTest, TheExtensionBindsTheSevenParsersAndTheCommonOneForOtherUsers) {
    const Quillon::NoticeKey parsePlayer = PlayerNoticeKey::ParsePlayer;
    const Quillon::NoticeKey parseAnother = AnotherPlayerNoticeKey::ParseAnotherPlayer;
    EXPECT_TRUE(facade->IsCommandBound(parsePlayer, Quillon::TypeKey::Of<ParsePlayerNotificationsCommand>()));
    EXPECT_TRUE(facade->IsCommandBound(parseAnother, Quillon::TypeKey::Of<ParseUserFieldsCommand>()));
    // A parser for the player's own fields must not run for another user, whose record should not
    // gain player data.
    EXPECT_FALSE(facade->IsCommandBound(parseAnother, Quillon::TypeKey::Of<ParsePlayerFieldsCommand>()));

    // Another user's chain reads the common fields only.
    auto user = others->GetDataOrNew("u1");
    // The user comes from GetDataOrNew and is not stored in the proxy. The notice carries the
    // pointer and the parser writes through it, so the result is read from the same object. The
    // record also has "lang", and still no PlayerDataComponent appears.
    facade->SendNotice(parseAnother, RawUserDataNotice{Raw(R"({"level": 3, "lang": "de"})"), user});
    EXPECT_EQ(user->GetComponent<UserDataComponent>()->Level, 3);
    EXPECT_FALSE(user->HasComponent<PlayerDataComponent>());

    // Removing the extension takes its bindings with it, for both chains.
    facade->RemoveExtension(Quillon::TypeKey::Of<TestUsersExtension>());
    EXPECT_FALSE(facade->IsCommandBound(parsePlayer, Quillon::TypeKey::Of<ParseUserFieldsCommand>()));
    EXPECT_FALSE(
        facade->IsCommandBound(parsePlayer, Quillon::TypeKey::Of<ParsePlayerNotificationsCommand>()));
    EXPECT_FALSE(facade->IsCommandBound(parseAnother, Quillon::TypeKey::Of<ParseUserFieldsCommand>()));
}

TEST_F(ParsePlayerCommandsTest, PayerFlagsAreOnlyEverSwitchedOn) {
    struct Case {
        float sum;
        std::int32_t count;
        float max;
        // Lists the flags expected to be on; the loop below requires the others to be off.
        std::vector<bool PayerInfoData::*> on;
    };
    using P = PayerInfoData;
    // The rows sit on the limits. A sum of 19.99 is low, 20 and 70 are mid and 70.5 is high. A
    // maximum of 6.99 is low, 7 and 15 are mid and 15.5 is high. A count of 3 still gives
    // PurCnt23, and 4 gives PurCnt3Plus. SpendAny needs a sum above zero.
    const Case cases[] = {
        {0, 0, 0, {&P::SpendLow, &P::PurCnt23, &P::PurTrLow}},
        {19.99f, 1, 6.99f, {&P::SpendLow, &P::SpendAny, &P::PurCnt1, &P::PurTrLow}},
        {20, 3, 7, {&P::SpendMid, &P::SpendAny, &P::PurCnt23, &P::PurTrMid}},
        {70, 4, 15, {&P::SpendMid, &P::SpendAny, &P::PurCnt3Plus, &P::PurTrMid}},
        {70.5f, 9, 15.5f, {&P::SpendHigh, &P::SpendAny, &P::PurCnt3Plus, &P::PurTrHigh}},
    };
    const std::vector<bool P::*> all{&P::SpendLow, &P::SpendMid, &P::SpendHigh,   &P::SpendAny,
                                     &P::PurCnt1,  &P::PurCnt23, &P::PurCnt3Plus, &P::PurTrLow,
                                     &P::PurTrMid, &P::PurTrHigh};
    for (const auto& c : cases) {
        // Stores a blank record between cases, so that the next one starts from the same place and
        // not from the flags of the case before.
        player->SetPayerInfo(PayerInfoData{});
        // A new record carries no flags of its own, so those that come out follow from this case's
        // numbers. Flags are kept from the record handed in, not from the one it replaces.
        PayerInfoData info;
        info.Sum = c.sum, info.Count = c.count, info.Max = c.max, info.Status = PayerStatus::ActivePayer;
        player->SetPayerInfo(info);
        const auto result = player->GetPayerInfo();
        for (auto flag : all) {
            const bool expected = std::find(c.on.begin(), c.on.end(), flag) != c.on.end();
            EXPECT_EQ(result.*flag, expected) << "sum " << c.sum << " count " << c.count << " max " << c.max;
        }
        EXPECT_EQ(result.Status, PayerStatus::ActivePayer);
        EXPECT_EQ(result.Sum, c.sum);
    }
    // A later record keeps what is on.
    auto info = player->GetPayerInfo();
    // The record read back has SpendHigh on from the last case, a sum of 70.5. With a sum of 1 the
    // command adds SpendLow and leaves SpendHigh on, so flags of different levels can be on
    // together.
    info.Sum = 1;
    player->SetPayerInfo(info);
    EXPECT_TRUE(player->GetPayerInfo().SpendHigh);
    EXPECT_TRUE(player->GetPayerInfo().SpendLow);
}

TEST_F(ParsePlayerCommandsTest, ARecordThatIsNotANumberSettlesAfterOneFlagsRun) {
    // NaN compares unequal to itself; the record's equality must not, or setting it back from the
    // flags command counts as a change forever.
    PayerInfoData info;
    info.Sum = std::numeric_limits<float>::quiet_NaN();
    info.Max = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(info, info);
    PayerInfoData other = info;
    // A differing count must still make the records unequal, or treating NaN as equal would hide
    // real changes.
    other.Count = 1;
    EXPECT_NE(info, other);

    facade->sent.clear();
    player->SetPayerInfo(info);
    const auto keys = facade->Keys();
    // The first notice comes from the call above. The command adds flags and sets the record
    // again, which is a change and sends the second. That run finds the flags already on, sets an
    // equal record and sends nothing more.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "PlayerNoticeKey.ParsePayerInfo"), 2) << keys.size();
    EXPECT_TRUE(std::isnan(player->GetPayerInfo().Sum));
}

TEST_F(ParsePlayerCommandsTest, PredictionsComeFromTheRemoteConfigurationWhenItIsThere) {
    PayerInfoData info;
    info.PredictSpend = true;
    info.Count = 1;
    player->SetPayerInfo(info);
    // Without a registered source of remote values the command leaves the prediction as the record
    // had it.
    EXPECT_TRUE(player->GetPayerInfo().PredictSpend);  // no remote configuration: kept

    auto remote = std::make_shared<RemoteConfig>();
    // The two values are written differently, "false" and "1", so both spellings have to be read
    // as booleans.
    remote->values = {{"predict_spend_android", "false"}, {"predict_not_spend_android", "1"}};
    facade->RegisterProxy(Quillon::TypeKey::Of<IRemoteConfigValues>(), remote);
    // The record still says PredictSpend is true and has a new count, so the set is a change and
    // the command runs. The false read back can then come only from the remote value.
    info.Count = 2;
    player->SetPayerInfo(info);
    EXPECT_FALSE(player->GetPayerInfo().PredictSpend);  // replaced, not only switched on
    EXPECT_TRUE(player->GetPayerInfo().PredictNotSpend);
}

}  // namespace
