// The active collection popup over the game's UI, with the collections feature's answers sent by
// the test: which episode it asks for, its three layouts, the countdown, and the exchange.
#include "Project/UI/Popups/SettingsPopupsTestSupport.h"

#include "Engine/Http/API/HttpResponse.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Animator/Animator.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>

namespace ActiveCollectionPopupTest {

using namespace SettingsPopupsTest;
using Project::Collections::CollectionEpisodeProgressNotice;
using Project::Collections::CollectionEpisodeProgressResultNotice;
using Project::Collections::ProjectCollectionsNoticeKey;
using Project::GameApi::ProjectGameApiConfig;

constexpr std::int64_t kEnd = 2000000000;  // the episode's end, Unix seconds

class ActiveCollectionPopupTest : public PopupWorld {
protected:
    void SetUp() override {
        PopupWorld::SetUp();
        // Nothing in this fixture answers the query; the spy records it, and the test plays the
        // collections feature through Answer().
        spy.Bind<CollectionEpisodeProgressNotice>(*facade, ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress);
        spy.Bind<std::string>(*facade, ProjectGameApiConfig::CollectEpisodeAward().RequestNoticeKey());
        spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
    }
    // Queries carry this address to say who asks, and answers carry it back to say whom they are
    // for.
    const Engine::UI::UIComponentConfigBase* Me() const { return popup.AsPopup(); }
    void OpenIt(std::optional<std::string> code = std::nullopt) {
        // The state has to be set before the popup opens. The any holds the optional itself and
        // not a bare string, so a reader must ask for that same type.
        if (code) states->SetComponentState(Me(), "InitialParameters", std::any(code));
        Open(popup, 30);
    }
    static CollectionEpisodeProgressResultNotice Progress(bool completed, bool available,
                                                          const Engine::UI::UIComponentConfigBase* to) {
        // The values are distinct so that each counter can be recognised: 1000 tickets, 2 chests
        // and 3 of 24 pieces. The mask 0b1011 has three bits set, in agreement with the 3.
        return CollectionEpisodeProgressResultNotice("meadow_episode1", kEnd, 1000, 2, completed, available, 0b1011, 3, 24,
                                                     nullptr, to);
    }
    void Answer(const CollectionEpisodeProgressResultNotice& notice) {
        facade->SendNotice(ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived, notice);
        Frames(40);
    }
    void Tick(std::int64_t secondsLeft) {
        // Time is given as what remains before kEnd: Tick(3600) sends 1999996400, and a negative
        // value sends a moment after the end.
        facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond,
                           Platform::DateTime::UnixEpoch().AddSeconds(static_cast<double>(kEnd - secondsLeft)));
    }
    std::string TextAt(const std::string& path) const {
        auto part = Part(popup, "Window/" + path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    bool Shows(const std::string& path) const {
        auto part = Part(popup, "Window/" + path);
        return part && part->IsActiveInHierarchy();
    }
    std::vector<CollectionEpisodeProgressNotice> Queries() const {
        // The record grows over the whole test and is not cleared when the popup closes, so later
        // queries are found at later indexes.
        return spy.On<CollectionEpisodeProgressNotice>(ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress);
    }
    std::size_t Exchanges() const {
        return spy.On<std::string>(ProjectGameApiConfig::CollectEpisodeAward().RequestNoticeKey()).size();
    }
    void Reply(const std::string& text) {
        Engine::Http::HttpResponsePtr response = Engine::Http::HttpResponse::FromReply(text, 200, false);
        facade->SendNotice(ProjectGameApiConfig::CollectEpisodeAward().ResponseNoticeKey(), response);
    }
    void Award(const std::string& json) {
        // This is the award notice, separate from the HTTP answer that Reply() sends; a paid
        // exchange needs both from the test. Malformed text makes the parser throw.
        facade->SendNotice(ProjectCollectionsNoticeKey::CollectionEpisodeAwards,
                           Engine::Users::RawValue(std::make_shared<const boost::json::value>(boost::json::parse(json))));
    }

    const PopupConfig& popup = PopupConfig::ActiveCollection();
};

TEST_F(ActiveCollectionPopupTest, ItAsksForItsEpisodeAndShowsOneOfThreeLayouts) {
    OpenIt();
    ASSERT_TRUE(IsShown(popup));
    ASSERT_EQ(Queries().size(), 1u);
    EXPECT_EQ(Queries()[0].Code, std::nullopt);  // the player's active episode
    EXPECT_EQ(Queries()[0].Config, Me());
    // Until an answer for this popup arrives there is nothing to lay out, so the content stays
    // hidden.
    EXPECT_FALSE(Shows("Content"));
    EXPECT_FALSE(Shows("Content/TxtEndsIn"));
    // Another component's answer, and the empty one, change nothing.
    Answer(Progress(false, false, &UIComponentConfig::LobbyCollectionPanel()));
    // A default notice names no component of the popup's, so it must be ignored just like the
    // lobby panel's.
    Answer(CollectionEpisodeProgressResultNotice{});
    EXPECT_FALSE(Shows("Content"));

    struct Case {
        const char* name;
        bool completed, available;
        bool grid, rewards, open, collect, stamp;
    };
    // The cases are answered in turn on the same open popup, so each layout must also undo the one
    // before: the second hides the grid, and the third brings the open button back and hides the
    // rewards.
    const Case cases[] = {
        {"collecting", false, false, true, true, true, false, false},
        {"complete, award waiting", true, true, false, true, false, true, false},
        {"complete, award taken", true, false, false, false, true, false, true},
    };
    for (const auto& c : cases) {
        Answer(Progress(c.completed, c.available, Me()));
        EXPECT_TRUE(Shows("Content")) << c.name;
        EXPECT_EQ(Shows("Content/PuzzleContainer/PuzzleGrid"), c.grid) << c.name;
        EXPECT_EQ(Shows("Content/Rewards"), c.rewards) << c.name;
        EXPECT_EQ(Shows("Content/BtnOpenCollection"), c.open) << c.name;
        EXPECT_EQ(Shows("Content/BtnCollectionCollect"), c.collect) << c.name;
        EXPECT_EQ(Shows("Content/CompleteStamp"), c.stamp) << c.name;
        EXPECT_EQ(TextAt("Content/PuzzleContainer/TxtProgress"), "3/24") << c.name;
        // The text is read even where its parent is hidden, as the rewards are in the third case,
        // so the counters must be filled in whatever the layout.
        EXPECT_EQ(TextAt("Content/Rewards/TxtChests"), "2") << c.name;
        EXPECT_EQ(TextAt("Content/Rewards/TxtTickets"), "1000") << c.name;
    }
    const auto title = Part(popup, "Window/Title")->GetComponent<Platform::UI::Localize>();
    // The term is compared rather than the displayed words, so the check does not depend on a
    // translation.
    EXPECT_EQ(title->Term().value_or(""), "collections/meadow_episode1");
}

TEST_F(ActiveCollectionPopupTest, TheCountdownIsShortAndStopsAtTheEnd) {
    OpenIt();
    Answer(Progress(false, false, Me()));
    // 90061 is 86400 + 3600 + 60 + 1: one day, hour, minute and second. Below a day the form is
    // padded hours, minutes and seconds, so 3600 gives 01:00:00 and 59 gives 00:00:59.
    for (const auto& [left, shown] : {std::pair{90061, "1:01:01"}, std::pair{3600, "01:00:00"}, std::pair{59, "00:00:59"}}) {
        Tick(left);
        EXPECT_TRUE(Shows("Content/TxtEndsIn")) << left;
        // A substring is enough, which leaves room for words around the time.
        EXPECT_THAT(TextAt("Content/TxtEndsIn"), ::testing::HasSubstr(shown)) << left;
    }
    // The end passes while the popup is open: no countdown counting up.
    Tick(0);
    // Zero already counts as ended; the countdown does not show a last 00:00:00.
    EXPECT_FALSE(Shows("Content/TxtEndsIn"));
    Tick(-5);
    EXPECT_FALSE(Shows("Content/TxtEndsIn"));
    // A completed episode shows no time.
    Answer(Progress(true, false, Me()));
    // An hour is left by the clock, so it is the completed flag alone that keeps the countdown
    // hidden.
    Tick(3600);
    EXPECT_FALSE(Shows("Content/TxtEndsIn"));
}

TEST_F(ActiveCollectionPopupTest, AnEpisodeFromTheProfileIsAskedForOnlyUntilThePopupCloses) {
    OpenIt(std::string("meadow_episode2"));
    ASSERT_EQ(Queries().size(), 1u);
    EXPECT_EQ(Queries()[0].Code, std::optional<std::string>("meadow_episode2"));
    Answer(Progress(false, false, Me()));
    Press(popup, "Window/BtnCollectionClose");
    Frames(30);
    EXPECT_FALSE(IsShown(popup));
    OpenIt();
    ASSERT_EQ(Queries().size(), 2u);
    // The second opening passes no code. Had the first one's parameter outlived the close,
    // meadow_episode2 would be asked for again.
    EXPECT_EQ(Queries()[1].Code, std::nullopt);
}

TEST_F(ActiveCollectionPopupTest, CollectExchangesOnceAtATimeAndTheAwardFliesOutThenCloses) {
    OpenIt();
    Answer(Progress(true, true, Me()));
    Press(popup, "Window/Content/BtnCollectionCollect");
    Press(popup, "Window/Content/BtnCollectionCollect");  // while the exchange is out: nothing
    EXPECT_EQ(Exchanges(), 1u);
    // Nor does the close control: the award's routine is what refreshes the player.
    Press(popup, "Window/BtnCollectionClose");
    Frames(30);
    // The same wait is enough for a close in the other tests, so a popup still shown here means
    // the press was refused and is not merely slow.
    EXPECT_TRUE(IsShown(popup));
    // The code comes from the answer: the popup was opened without one and its query named none.
    EXPECT_EQ(spy.On<std::string>(ProjectGameApiConfig::CollectEpisodeAward().RequestNoticeKey())[0], "meadow_episode1");
    // An error reply, or one without an award, makes collect available again, and reloads the
    // player: the server may have paid an exchange whose reply was lost.
    Reply(R"({"error": {"code": "COLLECTION_NOT_COMPLETED"}})");
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), std::vector<bool>{false});
    Press(popup, "Window/Content/BtnCollectionCollect");
    EXPECT_EQ(Exchanges(), 2u);
    // A reply that parses and has no error still counts as unpaid when it lacks an award; the
    // third exchange below depends on that.
    Reply(R"({"ok": true})");
    Press(popup, "Window/Content/BtnCollectionCollect");
    EXPECT_EQ(Exchanges(), 3u);

    // The award: the puzzle and counters go, the chest opens, the won kinds show their amounts.
    auto chest = Part(popup, "Window/Content/Rewards/Chest")->GetComponent<Platform::UI::Animator>();
    // The award notice goes first and the HTTP reply follows. The reply carries an award, so it
    // must neither free the button nor add another reload.
    Award(R"({"credits": 500, "boosters": {"double_xp": 3}})");
    Reply(R"({"award": {"credits": 500, "boosters": {"double_xp": 3}}})");
    Press(popup, "Window/Content/BtnCollectionCollect");
    EXPECT_EQ(Exchanges(), 3u);  // the exchange has ended with the award
    EXPECT_FALSE(Shows("Content/PuzzleContainer"));
    EXPECT_FALSE(Shows("Content/Rewards/TxtChests"));
    EXPECT_TRUE(chest->GetBool("StartAnimation"));
    EXPECT_TRUE(Shows("Content/WonItems"));
    // The container appears at once, but each won item waits for its turn in the animation; the
    // step below brings both in.
    EXPECT_FALSE(Shows("Content/WonItems/Item_credits"));
    engine.Step(0.65);
    EXPECT_EQ(TextAt("Content/WonItems/Item_credits/Amount"), "500");
    EXPECT_EQ(TextAt("Content/WonItems/Item_double_xp/Amount"), "3");
    EXPECT_TRUE(Shows("Content/WonItems/Item_credits"));
    EXPECT_TRUE(Shows("Content/WonItems/Item_double_xp"));
    EXPECT_FALSE(Shows("Content/WonItems/Item_gift_box"));
    EXPECT_FALSE(Part(popup, "Window/Content/BtnCollectionCollect")->GetComponent<Platform::UI::Button>()->Interactable());
    // One refresh each for the error reply, the reply without an award and the award itself. A
    // fourth would mean that the paid reply had also been taken as a failure.
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), std::vector<bool>(3, false))
        << "the two reloads, then the award's refresh";
    // Counting from here leaves out queries sent earlier, so the two below can be told to come
    // from the end of the award.
    const auto asked = Queries().size();
    engine.Step(1.25);
    // The lobby panel and the profile's collections tab ask for their new episodes, then it closes.
    ASSERT_EQ(Queries().size(), asked + 2);
    // The order matters to these indexes: the lobby panel asks first, the profile tab second.
    EXPECT_EQ(Queries()[asked].Config, &UIComponentConfig::LobbyCollectionPanel());
    EXPECT_EQ(Queries()[asked + 1].Config, &Project::UI::ProfileTabConfig::ProfileCollectionsTab());
    Frames(30);
    EXPECT_FALSE(IsShown(popup));
}

TEST_F(ActiveCollectionPopupTest, AFailedExchangeLetsThePopupClose) {
    OpenIt();
    Answer(Progress(true, true, Me()));
    Press(popup, "Window/Content/BtnCollectionCollect");
    Reply(R"({"error": {"code": "COLLECTION_NOT_COMPLETED"}})");
    // The close control was locked while the exchange was out. The error reply must release it as
    // well as the collect button, or the player would be stuck in the popup.
    Press(popup, "Window/BtnCollectionClose");
    Frames(30);
    EXPECT_FALSE(IsShown(popup));
}

TEST_F(ActiveCollectionPopupTest, OpenCollectionOpensTheProfileAtCollections) {
    OpenIt();
    Answer(Progress(false, false, Me()));
    Press(popup, "Window/Content/BtnOpenCollection");
    Frames(30);
    // Opening the profile also closes this popup, with no press on its close control.
    EXPECT_FALSE(IsShown(popup));
    const auto tabs = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].Config, TabbedPopupConfig::Profile().AsPopup());
    // The tab is chosen by name in the same notice that names the profile popup, so one notice is
    // expected and not a show followed by a switch.
    EXPECT_EQ(tabs[0].TabName, "Collections");
}

}  // namespace ActiveCollectionPopupTest
