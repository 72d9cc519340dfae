// The gift centre: its shell (the tabs under two buttons, the empty accept tab), the request list,
// the accept tab's rows and buttons, and the send tab's four ways to give or ask.
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsNotices.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterAcceptTab.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <gmock/gmock.h>

namespace GiftCenterPopupTest {

using namespace ProjectUITest;
using Engine::Users::PlayerMessageData;
using Engine::Users::PlayerMessageMap;
using Project::GameUI::TabActionNoticePtr;
using Project::MessageCenter::ProjectMessageCenterNoticeKey;
using Project::UI::GiftCenterNoticeKey;
using Project::UI::GiftCenterRequests;
using Project::UI::GiftCenterTabConfig;
using Project::UI::GiftCenterUpdateRequestsData;
using Project::UI::ShowSelectFriendsNotice;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Ids = std::vector<std::int32_t>;

// Echoes each lookup instead of translating it, so an expected string shows which term was asked
// for and with which parameters. A parameter that is itself a looked-up term appears as a nested
// bracket, as in FRIEND=<Friend>.
class Terms : public Quillon::Patterns::Service, public Engine::Localization::ILocalizationService {
public:
    using ILocalizationService::Get;
    std::string CurrentLanguageCode() const override { return "en"; }
    void SetCurrentLanguageCode(const std::string&) override {}
    std::optional<std::string> InitialLanguageCode() const override { return "en"; }
    void SetInitialLanguageCode(const std::string&) override {}
    bool IsLanguageRegistered(const std::optional<std::string>&) const override { return true; }
    // "<term GIFT=.. AMOUNT=..>", the parameters in name order.
    std::string Get(std::string_view term,
                    const std::optional<Engine::Localization::LocalizationParameters>& parameters) const override {
        std::string text = "<" + std::string(term);
        // Without parameters the result is the bare term, such as "<Tickets>". With AMOUNT "1" and
        // FRIEND "<Friend>", "RequestHelpDescription" becomes "<RequestHelpDescription AMOUNT=1
        // FRIEND=<Friend>>".
        if (parameters)
            for (const auto& [name, value] : *parameters) text += " " + name + "=" + value;
        return text + ">";
    }
    bool Has(std::string_view) const override { return true; }
};

// Builds a request with only the fields the grouping tests set; the sender's name and level keep
// the struct's defaults. Unless told otherwise, requests share one sender, so the cases differ by
// type, product and order alone.
GiftCenterUpdateRequestsData Request(std::int32_t id, std::string type, std::string product, std::string sender = "f|fb") {
    GiftCenterUpdateRequestsData request;
    request.Id = id;
    request.RequestType = std::move(type);
    request.ProductType = std::move(product);
    request.SenderExternalId = std::move(sender);
    return request;
}

// ---- grouping ----

TEST(GiftCenterGrouping, FullBucketsFirstThenPartialOnesInBucketOrder) {
    // The outer vector of rows gives the expected row order and each inner list the request ids in
    // that row, in order.
    struct Case {
        const char* what;
        GiftCenterRequests requests;
        std::vector<Ids> rows;
    };
    // Ids run upwards from the first argument, so many(7, 1, ...) holds just id 7 and an expected
    // row can be read as arrival positions.
    auto many = [](int from, int count, const char* type, const char* product) {
        GiftCenterRequests list;
        for (int i = 0; i < count; ++i) list.push_back(Request(from + i, type, product));
        return list;
    };
    // Takes the first list by value because it is extended and returned. The order of the
    // arguments is the arrival order the grouping sees.
    auto join = [](GiftCenterRequests a, const GiftCenterRequests& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A row holds at most five requests: twelve ticket gifts split into 5, 5 and 2. Full rows come
    // out first, then the remainders in bucket order: booster gifts, ticket gifts, booster help
    // requests, ticket help requests. So six booster gifts and one ticket gift give {1..5}, then
    // {6}, then {7}. A "help_response" falls in the gift bucket of its product.
    const Case cases[] = {
        {"six booster gifts then a ticket gift", join(many(1, 6, "gift", "boosters"), many(7, 1, "gift", "credits")),
         {{1, 2, 3, 4, 5}, {6}, {7}}},
        {"twelve ticket gifts", many(1, 12, "gift", "credits"), {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12}}},
        {"a booster help request before a ticket gift",
         join(many(1, 1, "help_request", "boosters"), many(2, 1, "gift", "credits")), {{2}, {1}}},
        {"help answers share the gifts' bucket",
         join(many(1, 1, "help_response", "credits"), many(2, 1, "gift", "credits")), {{1, 2}}},
        {"all four buckets",
         join(join(many(1, 1, "help_request", "credits"), many(2, 1, "help_request", "boosters")),
              join(many(3, 1, "gift", "credits"), many(4, 1, "help_response", "boosters"))),
         {{4}, {3}, {2}, {1}}},
        {"a full row comes before an earlier partial one",
         join(many(1, 1, "gift", "boosters"), many(2, 5, "gift", "credits")), {{2, 3, 4, 5, 6}, {1}}},
        {"no row for product none", join(many(1, 2, "gift", "none"), many(3, 1, "gift", "credits")), {{3}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Ids> rows;
        // The grouped rows are reduced to ids, so a mismatch prints as short number lists and not
        // as whole requests.
        for (const auto& row : Project::UI::GroupGiftCenterRequests(c.requests)) {
            // The row is added before its requests are read, so an unwanted empty row would show
            // up as an extra empty list and fail the comparison.
            rows.emplace_back();
            for (const auto& request : row) rows.back().push_back(request.Id);
        }
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

// AMOUNT counts the row's requests beyond the first one, whose sender is shown by name. Two
// requests give 1 and the singular "Friend"; three give 2 and "Friends".
TEST(GiftCenterGrouping, OthersTextNamesTheGiftTheCountAndTheFriendWord) {
    Terms terms;
    GiftCenterRequests two{Request(1, "gift", "credits"), Request(2, "gift", "credits")};
    EXPECT_EQ(Project::UI::GiftCenterOthersText(terms, two),
              "<RequestGiftDescription AMOUNT=1 FRIEND=<Friend> GIFT=<Tickets>>");
    // The last request is a help answer, yet the text stays the gift wording. The product picks
    // the gift term: "boosters" gives BOOSTERS, where "credits" gave Tickets.
    GiftCenterRequests three{Request(1, "gift", "boosters"), Request(2, "gift", "boosters"),
                             Request(3, "help_response", "boosters")};
    EXPECT_EQ(Project::UI::GiftCenterOthersText(terms, three),
              "<RequestGiftDescription AMOUNT=2 FRIEND=<Friends> GIFT=<BOOSTERS>>");
    // The help wording takes no GIFT parameter, so the product leaves no trace in this text.
    GiftCenterRequests help{Request(1, "help_request", "credits"), Request(2, "help_request", "credits")};
    EXPECT_EQ(Project::UI::GiftCenterOthersText(terms, help), "<RequestHelpDescription AMOUNT=1 FRIEND=<Friend>>");
}

// ---- the popup ----

class GiftCenterWorld : public World {
protected:
    // Puts the proxies, the row template and the spies in place before a test opens the popup, so
    // that notices sent during the opening are recorded too.
    void SetUp() override {
        World::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        // Registered under the interface's key but held as the concrete type, so the tests change
        // the messages on the same object that is reached through the interface.
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        facade->RegisterProxy<Engine::Users::IAnotherPlayerProxy>(
            std::make_shared<Project::Users::ProjectAnotherPlayerProxy>());
        others = facade->RetrieveProxy<Engine::Users::IAnotherPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>());
        // The provider looks templates up by the address of their asset config, so the key must be
        // this very config object. The template itself comes from the shared registry by the
        // config's path.
        provider->sources[&Project::Assets::GiftCenterTabAssetConfig::GiftCenterRequestElement()] =
            Platform::UI::TemplateRegistry::Shared().Find(
                PathOf(Project::Assets::GiftCenterTabAssetConfig::GiftCenterRequestElement()));
        // Each notice is bound with its payload type, and spy.On must later be asked for the same
        // key with that same type. A notice a new test wants to read has to be bound here first.
        spy.Bind<Engine::UsersStorage::ExternalIdList>(*facade, LookUpKey());
        spy.Bind<Ids>(*facade, HandleKey());
        spy.Bind<std::vector<GiftCenterUpdateRequestsData>>(*facade, GiftCenterNoticeKey::RequestsUpdated);
        spy.Bind<TabActionNoticePtr>(*facade, GiftCenterNoticeKey::TabOpened);
        spy.Bind<ShowSelectFriendsNotice>(*facade, Project::UI::ProjectUINoticeKey::ShowSelectFriends);
        spy.Bind<std::vector<std::string>>(*facade, ProjectMessageCenterNoticeKey::Invite);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
    }

    // The notice that asks for the data of users by external id. Taking the key from the API
    // config keeps the tests in step if its name changes.
    static Quillon::NoticeKey LookUpKey() {
        return Quillon::NoticeKey(Engine::UsersStorage::UsersStorageApiConfig::UpdateUsersData().RequestNoticeKey());
    }
    // The notice that asks for messages to be handled; its payload is the list of message ids,
    // which Handled() reads back.
    static Quillon::NoticeKey HandleKey() {
        return Quillon::NoticeKey(Engine::MessageCenter::MessageCenterApiConfig::HandleMessages().RequestNoticeKey());
    }

    // A friend "<i>|fb" named "Friend<i>" at level 10 + i.
    void AddFriend(int i) {
        const std::string id = std::to_string(i) + "|fb";
        // The record is stored before the setters below, which address it by this id. The same
        // string serves as storage key and external id.
        others->AddData(id, others->GetDataOrNew(id));
        others->SetExternalId(id, id);
        others->SetIsFriend(id, true);
        others->SetFirstName(id, "Friend" + std::to_string(i));
        others->SetLevel(id, 10 + i);
    }
    // Messages: type, sender ("" none), currency ("" no actions, "-" actions without it).
    struct M {
        std::string type, from, currency;
    };
    // Replaces the player's whole message map. Ids start again from 1 on each call and follow the
    // list order, so the same message can carry a different id after a second call.
    void SetMessages(const std::vector<M>& list) {
        auto messages = std::make_shared<PlayerMessageMap>();
        std::int32_t id = 0;
        for (const M& m : list) {
            PlayerMessageData message;
            message.Id = ++id;
            message.Type = m.type;
            if (!m.from.empty()) message.From = m.from;
            if (!m.currency.empty()) {
                // Three states matter to the product lookup: no actions object at all, an actions
                // map without "currency", and one with it.
                message.Actions = std::make_shared<Engine::Users::TextMap>();
                if (m.currency != "-") message.Actions->try_emplace("currency", m.currency);
            }
            messages->try_emplace(id, message);
        }
        player->SetMessages(messages);
    }

    const Engine::UI::PopupConfigBase* Popup() const { return TabbedPopupConfig::GiftCenter().AsPopup(); }
    // Asks for the popup by notice, then runs frames so that the tab is up before the caller looks
    // at it. A test that checks the first state must set its messages before this call.
    void Open(const std::string& tab, int frames = 20) {
        facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{Popup(), tab});
        Frames(frames);
    }
    // Dead children still in the layer are skipped, so this gives null once the popup has closed,
    // even if its old object is still listed.
    std::shared_ptr<Platform::SceneObject> Root() const {
        for (const auto& child : Popup()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "GiftCenter") return child;
        return nullptr;
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        auto root = Root();
        return root ? root->Find(path) : nullptr;
    }
    // Calls the button component directly, without a hit test, so something lying over the button
    // would go unnoticed here. The active check stops a test from pressing a hidden button. A
    // failed assert leaves only this helper; the test itself carries on.
    void Click(const std::string& path) {
        auto part = Part(path);
        ASSERT_TRUE(part && part->IsActiveInHierarchy()) << path;
        auto button = part->GetComponent<Platform::UI::Button>();
        ASSERT_TRUE(button) << path;
        button->Click();
    }
    // Goes by the sprite name alone. Call it only while the popup is open, since the parts are
    // used unchecked.
    std::vector<std::string> LitButtons() const {
        std::vector<std::string> lit;
        for (const char* name : {"Accept", "Send"})
            if (Part(name)->GetComponent<Platform::UI::Image>()->Sprite() == "ShopTabActive") lit.push_back(name);
        return lit;
    }
    // The buttons marked open by more than their pictures' colours: a frame and a bold caption.
    std::vector<std::string> FramedButtons() const {
        std::vector<std::string> framed;
        for (const char* name : {"Accept", "Send"}) {
            auto frame = Part(name)->GetComponent<Platform::UI::Outline>();
            auto captions = Part(name)->GetComponentsInChildren<Platform::UI::Text>(false);
            const bool bold = !captions.empty() && captions.front()->Bold();
            // Both marks are required: a button with only the frame, or only the bold caption, is
            // not counted as open.
            if (frame && frame->IsEnabled() && bold) framed.push_back(name);
        }
        return framed;
    }
    const Engine::UI::UIComponentConfigBase& Tab(const char* name) const {
        return *TabbedPopupConfig::GiftCenter().Tabs().at(name);
    }
    // Checks the three tabs in a fixed order, so comparing the result with a single name also
    // proves that the other two are hidden.
    std::vector<std::string> ShownTabs() const {
        std::vector<std::string> shown;
        for (const char* name : {"Accept", "AcceptEmpty", "Send"})
            if (IsShown(Tab(name))) shown.push_back(name);
        return shown;
    }
    // The row views in list order, with their texts.
    std::vector<std::shared_ptr<Platform::SceneObject>> RowViews() const {
        // Only live, active children count, so rows that were destroyed or switched off are left
        // out. Without an accept tab the list is empty.
        std::vector<std::shared_ptr<Platform::SceneObject>> rows;
        auto content = Part("TabRoot/GiftCenterAcceptTab/Requests/Viewport/Content");
        if (content)
            for (const auto& child : content->Children())
                if (child->IsAlive() && child->IsActiveSelf()) rows.push_back(child);
        return rows;
    }
    static std::string TextOf(const std::shared_ptr<Platform::SceneObject>& row, const std::string& path) {
        auto part = row ? row->Find(path) : nullptr;
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    // A missing part counts as inactive, so a false result alone does not prove that the part
    // exists.
    static bool ActiveIn(const std::shared_ptr<Platform::SceneObject>& row, const std::string& path) {
        auto part = row ? row->Find(path) : nullptr;
        return part && part->IsActiveInHierarchy();
    }
    // One entry per notice sent since the spy was last cleared, in sending order. Two entries
    // therefore mean two separate requests.
    std::vector<Ids> Handled() const { return spy.On<Ids>(HandleKey()); }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Engine::Users::IAnotherPlayerProxy> others;
};

TEST_F(GiftCenterWorld, AcceptWithNothingWaitingOpensTheEmptyTabUnderALitAccept) {
    // A plain "message" is not a gift-centre request, so the accept list counts as empty although
    // the player has mail.
    SetMessages({{"message", "1|fb", ""}});
    Open("Accept");
    EXPECT_THAT(ShownTabs(), ElementsAre("AcceptEmpty"));
    EXPECT_THAT(LitButtons(), ElementsAre("Accept"));
    EXPECT_THAT(FramedButtons(), ElementsAre("Accept"));
    const auto opened = spy.On<TabActionNoticePtr>(GiftCenterNoticeKey::TabOpened);
    ASSERT_EQ(opened.size(), 1u);
    // The notice names the tab that was asked for, "Accept", although the empty tab is the one
    // shown. That is why the Accept button is lit above it.
    EXPECT_EQ(opened[0]->TabName, std::optional<std::string>("Accept"));

    // Gifts arriving do not switch the empty tab; clicking "Accept" then opens the list.
    AddFriend(1);
    SetMessages({{"gift", "1|fb", "credits"}});
    Frames(2);
    EXPECT_THAT(ShownTabs(), ElementsAre("AcceptEmpty"));
    Click("Accept");
    Frames(10);
    EXPECT_THAT(ShownTabs(), ElementsAre("Accept"));
    EXPECT_THAT(LitButtons(), ElementsAre("Accept"));

    // The open tab's button re-lights it and shows nothing new.
    spy.Clear();
    Click("Accept");
    Frames(5);
    // The spy was cleared just before, so this counts the repeated click alone. The absence of a
    // list update shows that the requests were not gathered again.
    EXPECT_EQ(spy.On<TabActionNoticePtr>(GiftCenterNoticeKey::TabOpened).size(), 1u);
    EXPECT_TRUE(spy.On<std::vector<GiftCenterUpdateRequestsData>>(GiftCenterNoticeKey::RequestsUpdated).empty());

    // Switching to "Send" closes the accept tab first; closing the popup closes the current tab.
    Click("Send");
    Frames(10);
    EXPECT_THAT(ShownTabs(), ElementsAre("Send"));
    EXPECT_THAT(LitButtons(), ElementsAre("Send"));
    EXPECT_THAT(FramedButtons(), ElementsAre("Send"));
    Click("BtnClose");
    Frames(20);
    EXPECT_FALSE(Root());
    EXPECT_TRUE(ShownTabs().empty());
    EXPECT_TRUE(states->GetCurrentTabName(Popup()).empty()) << "the tab states are dropped";
}

// Six messages go in and five come out: the third, a plain "message", is dropped, leaving ids 1,
// 2, 4, 5 and 6. Sender "9|fb" is unknown and appears twice, which tests that it is looked up just
// once.
TEST_F(GiftCenterWorld, TheRequestListStoresUnknownSendersOnceAndReadsTheProduct) {
    AddFriend(1);
    // Friend 1 now has both a first name and a nickname, so the row shows which of the two wins.
    others->SetNickname("1|fb", std::string("Nick"));
    SetMessages({{"gift", "1|fb", "credits"},
                 {"help_request", "9|fb", "boosters"},
                 {"message", "1|fb", "credits"},
                 {"help_response", "9|fb", "-"},
                 {"gift", "1|fb", ""},
                 {"gift", "", "credits"}});
    Open("Accept");
    EXPECT_THAT(ShownTabs(), ElementsAre("Accept"));
    const auto keys = spy.Keys();
    const auto lookUp = std::find(keys.begin(), keys.end(), LookUpKey().ToString());
    ASSERT_NE(lookUp, keys.end());
    // Keys are recorded in sending order, so the next entry is the spied notice that followed the
    // look-up directly.
    EXPECT_EQ(*(lookUp + 1), "GiftCenterNoticeKey.RequestsUpdated") << "the look-up goes first";

    const auto ids = spy.On<Engine::UsersStorage::ExternalIdList>(LookUpKey());
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_THAT(*ids[0], ElementsAre("9|fb")) << "an unknown sender is looked up once";
    // The unknown sender has a record without any reply having been simulated. Its row can thus be
    // listed at once with an empty name and level 1.
    EXPECT_TRUE(others->HasData("9|fb"));
    EXPECT_FALSE(others->HasData("")) << "a message without a sender is stored nowhere";

    const auto lists = spy.On<std::vector<GiftCenterUpdateRequestsData>>(GiftCenterNoticeKey::RequestsUpdated);
    ASSERT_EQ(lists.size(), 1u);
    const auto& list = lists[0];
    ASSERT_EQ(list.size(), 5u);
    // Fills the struct by position, so the arguments must keep the order of its fields.
    auto row = [](std::int32_t id, const char* type, const char* product, const char* from, const char* name,
                  std::int32_t level) {
        return GiftCenterUpdateRequestsData{id, type, product, from, name, level};
    };
    // Level 11 comes from AddFriend(1), which stores 10 + 1.
    EXPECT_EQ(list[0], row(1, "gift", "credits", "1|fb", "Nick", 11)) << "the nickname before the first name";
    EXPECT_EQ(list[1], row(2, "help_request", "boosters", "9|fb", "", 1)) << "a new user's defaults";
    EXPECT_EQ(list[2], row(4, "help_response", "none", "9|fb", "", 1)) << "actions without a currency";
    EXPECT_EQ(list[3], row(5, "gift", "none", "1|fb", "Nick", 11)) << "no actions";
    EXPECT_EQ(list[4], row(6, "gift", "credits", "", "", 1)) << "no sender: listed, claimable";
}

TEST_F(GiftCenterWorld, RowsShowTheirFirstSenderAndFollowItsNameAndLevel) {
    // Registered before the popup opens, so the rows take their texts from the echoing terms.
    facade->RegisterProxy<Engine::Localization::ILocalizationService>(std::make_shared<Terms>());
    for (int i = 1; i <= 4; ++i) AddFriend(i);
    SetMessages({{"help_request", "4|fb", "boosters"},
                 {"gift", "1|fb", "credits"},
                 {"gift", "2|fb", "credits"},
                 {"gift", "3|fb", "credits"}});
    Open("Accept");
    // These views are kept and read again after the senders change, so the later checks prove that
    // the existing rows are updated in place.
    const auto rows = RowViews();
    // Four messages make two rows: the three ticket gifts share one and the booster help request
    // has its own.
    ASSERT_EQ(rows.size(), 2u);
    // The ticket gifts first (their bucket precedes the help requests').
    EXPECT_EQ(TextOf(rows[0], "Background/Several/TxtName"), "Friend1");
    EXPECT_EQ(TextOf(rows[0], "Background/Several/LevelIcon/TxtLevel"), "11");
    // Three gifts less the first sender's own leave AMOUNT=2, hence the plural.
    EXPECT_EQ(TextOf(rows[0], "Background/Several/TxtOthers"),
              "<RequestGiftDescription AMOUNT=2 FRIEND=<Friends> GIFT=<Tickets>>");
    // A row with more than one request shows its "Several" block, a row with just one its "Single"
    // block.
    EXPECT_TRUE(ActiveIn(rows[0], "Background/Several"));
    EXPECT_FALSE(ActiveIn(rows[0], "Background/Single"));
    EXPECT_TRUE(ActiveIn(rows[0], "Background/BtnClaim"));
    EXPECT_FALSE(ActiveIn(rows[0], "Background/BtnHelp"));
    EXPECT_TRUE(ActiveIn(rows[0], "Background/IconTickets"));
    EXPECT_FALSE(ActiveIn(rows[0], "Background/IconBoosters"));
    EXPECT_EQ(TextOf(rows[1], "Background/Single/TxtName"), "Friend4");
    EXPECT_TRUE(ActiveIn(rows[1], "Background/Single"));
    EXPECT_TRUE(ActiveIn(rows[1], "Background/BtnHelp"));
    EXPECT_TRUE(ActiveIn(rows[1], "Background/IconBoosters"));
    EXPECT_TRUE(ActiveIn(Part("TabRoot/GiftCenterAcceptTab"), "BtnClaimAll"));
    EXPECT_FALSE(ActiveIn(Part("TabRoot/GiftCenterAcceptTab"), "BtnHelpAll")) << "claim-all takes precedence";

    // The first sender's changes reach the row; another sender of the row does not.
    others->SetFirstName("1|fb", std::string("Renamed"));
    others->SetLevel("1|fb", 30);
    // Friend 2 is in the same row but is not its first sender, so this must not overwrite
    // "Renamed". No frame runs between the setters and the checks, so the row has to follow a
    // change immediately.
    others->SetFirstName("2|fb", std::string("Other"));
    EXPECT_EQ(TextOf(rows[0], "Background/Several/TxtName"), "Renamed");
    // The name also reaches the block that is hidden in this row.
    EXPECT_EQ(TextOf(rows[0], "Background/Single/TxtName"), "Renamed");
    EXPECT_EQ(TextOf(rows[0], "Background/Several/LevelIcon/TxtLevel"), "30");
    EXPECT_EQ(TextOf(rows[1], "Background/Single/TxtName"), "Friend4");
}

// The gift with product "none" (id 4) gets no row, so the two rows hold ids 1 and 3, and id 2.
// Claim-all is the only way to claim id 4.
TEST_F(GiftCenterWorld, ButtonsHandleTheirIdsOnceUntilTheListIsRebuilt) {
    for (int i = 1; i <= 3; ++i) AddFriend(i);
    SetMessages({{"gift", "1|fb", "credits"},
                 {"help_request", "2|fb", "credits"},
                 {"gift", "3|fb", "credits"},
                 {"gift", "2|fb", "none"}});
    Open("Accept");
    ASSERT_EQ(RowViews().size(), 2u);
    Click("TabRoot/GiftCenterAcceptTab/Requests/Viewport/Content/GiftCenterRequestElement/Background/BtnClaim");
    // The second click must send nothing, since the row's ids are already marked as handled.
    // Claim-all then skips 1 and 3 and sends only 4, which gives two notices for three clicks.
    Click("TabRoot/GiftCenterAcceptTab/Requests/Viewport/Content/GiftCenterRequestElement/Background/BtnClaim");
    Click("TabRoot/GiftCenterAcceptTab/BtnClaimAll");
    EXPECT_THAT(Handled(), ElementsAre(Ids{1, 3}, Ids{4})) << "the row's ids in row order, then what was left";

    // The reply removes the claimed messages: only the help request is left.
    spy.Clear();
    // Numbering restarts, so the help request that was id 2 is now id 1.
    SetMessages({{"help_request", "2|fb", "credits"}});
    Frames(2);
    ASSERT_EQ(RowViews().size(), 1u);
    EXPECT_FALSE(ActiveIn(Part("TabRoot/GiftCenterAcceptTab"), "BtnClaimAll"));
    EXPECT_TRUE(ActiveIn(Part("TabRoot/GiftCenterAcceptTab"), "BtnHelpAll"));
    Click("TabRoot/GiftCenterAcceptTab/BtnHelpAll");
    // Id 1 was already sent as a ticket gift before the rebuild. Sending it again shows that the
    // handled marks last only until a new list arrives.
    EXPECT_THAT(Handled(), ElementsAre(Ids{1}));

    // Nothing left: the empty tab under the same button.
    SetMessages({});
    // No click is needed here: an accept tab whose list runs out switches to the empty tab by
    // itself, whereas gifts arriving at the empty tab do not switch it back.
    Frames(10);
    EXPECT_THAT(ShownTabs(), ElementsAre("AcceptEmpty"));
    EXPECT_THAT(LitButtons(), ElementsAre("Accept"));
}

TEST_F(GiftCenterWorld, SendAndEmptyTabsOpenThePickerSetUpForTheirButton) {
    struct Case {
        const char* button;
        // The notice key handed to the picker along with the product, message type and texts; it
        // differs between giving and asking.
        ProjectMessageCenterNoticeKey pending;
        const char *product, *type, *header, *text;
    };
    // Giving uses one header for both products, while the header for asking names the product.
    const Case cases[] = {
        {"Tickets/BtnGive", ProjectMessageCenterNoticeKey::SendGift, "credits", "gift", "SEND_GIFT", "SEND"},
        {"Tickets/BtnAsk", ProjectMessageCenterNoticeKey::AskFor, "credits", "help_request", "ASK_FOR_TICKETS", "ASK"},
        {"Boosters/BtnGive", ProjectMessageCenterNoticeKey::SendGift, "boosters", "gift", "SEND_GIFT", "SEND"},
        {"Boosters/BtnAsk", ProjectMessageCenterNoticeKey::AskFor, "boosters", "help_request", "ASK_FOR_BOOSTERS",
         "ASK"},
    };
    Open("Send");
    ASSERT_THAT(ShownTabs(), ElementsAre("Send"));
    for (const Case& c : cases) {
        // Clearing for each case makes the count of one below refer to this button's click alone,
        // and makes front() the first notice of that click.
        spy.Clear();
        Click(std::string("TabRoot/GiftCenterSendTab/") + c.button);
        const auto shown = spy.On<ShowSelectFriendsNotice>(Project::UI::ProjectUINoticeKey::ShowSelectFriends);
        // Must stop the test on failure, because the checks below read the first entry.
        ASSERT_EQ(shown.size(), 1u) << c.button;
        EXPECT_EQ(spy.Keys().front(), "AudioNoticeKey.Request") << "the click first";
        EXPECT_EQ(shown[0].PendingNoticeKey(), Quillon::NoticeKey(c.pending)) << c.button;
        EXPECT_EQ(shown[0].ProductType(), c.product) << c.button;
        EXPECT_EQ(shown[0].MessageType(), c.type) << c.button;
        EXPECT_EQ(shown[0].Header(), c.header) << c.button;
        EXPECT_EQ(shown[0].ButtonText(), c.text) << c.button;
    }

    // No messages were set in this test, so the Accept button leads to the empty tab.
    Click("Accept");
    Frames(10);
    ASSERT_THAT(ShownTabs(), ElementsAre("AcceptEmpty"));
    spy.Clear();
    Click("TabRoot/GiftCenterAcceptEmptyTab/BtnAskForGift");
    const auto shown = spy.On<ShowSelectFriendsNotice>(Project::UI::ProjectUINoticeKey::ShowSelectFriends);
    ASSERT_EQ(shown.size(), 1u);
    // Asking from the empty tab is set up like the send tab's ticket request, with the same header
    // and product.
    EXPECT_EQ(shown[0].Header(), "ASK_FOR_TICKETS");
    EXPECT_EQ(shown[0].ProductType(), "credits");
    Click("TabRoot/GiftCenterAcceptEmptyTab/BtnInviteFriends");
    const auto invites = spy.On<std::vector<std::string>>(ProjectMessageCenterNoticeKey::Invite);
    ASSERT_EQ(invites.size(), 1u);
    // The invite goes out with an empty list: the button itself picks no friends.
    EXPECT_TRUE(invites[0].empty());
}

}  // namespace GiftCenterPopupTest
