// The available quests popup over the game's UI: the list build and what it tells the server, an
// element's texts, reward and bar, the time left with its once-per-build expiry report, and
// choosing a quest.
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Quests/API/QuestsApiConfig.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Popups/Quests/AvailableQuestsViews.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/LogLines.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>

namespace AvailableQuestsPopupTest {

using namespace ProjectUITest;
using Platform::DateTime;
using Project::Quests::QuestData;
using Project::Quests::QuestIdsParametersPtr;
using Project::Quests::QuestsApiConfig;
using Project::UI::AvailableQuestElementBehaviour;
using Project::Users::ProjectPlayerQuestData;
using ::testing::ElementsAre;
using Ids = std::vector<std::int32_t>;

// Answers the quest conditions with the list the test sets.
struct Allowed {
    // Static because the facade creates the command from its type, so a test has no instance to
    // hand its quests to. The list outlives a test, which is why SetUp empties it.
    static inline std::vector<QuestData> quests;
};
class FakeConditions : public Quillon::Patterns::CustomCommand<std::shared_ptr<Project::Quests::QuestConditionNotice>> {
public:
    // The answer travels back inside the notice: the sender reads AllowedList after sending, so
    // the list must be filled before this returns.
    void Execute(const std::shared_ptr<Project::Quests::QuestConditionNotice>& query) override {
        query->AllowedList = Allowed::quests;
    }
};

// The ids a call's payload names under `key` (none: empty).
Ids IdsOf(const QuestIdsParametersPtr& parameters, const std::string& key) {
    // A null payload and a missing key both come back as an empty list, so a comparison with an
    // empty list cannot tell them apart.
    const Ids* ids = parameters ? parameters->Find(key) : nullptr;
    return ids ? *ids : Ids{};
}

// The fixed moment that start dates and ticks are measured from, so the expected countdown texts
// are exact.
const DateTime kNow = Engine::Utils::TimeUtil::ToDateTime(1'800'000'000);

// The 60 minutes set here are the base of each time left in the tests. `award` must be the text of
// a JSON object, as parsing anything else throws.
QuestData Quest(std::int32_t id, std::int32_t goal = 5, std::string award = R"({"credits": 150})") {
    QuestData quest;
    quest.Id = id;
    quest.TriggerType = "bingo";
    quest.TriggerValue = goal;
    quest.QuestTimeMinutes = 60;
    quest.Award = std::make_shared<const boost::json::object>(boost::json::parse(award).as_object());
    return quest;
}

// A start date lies before kNow: 10 minutes ago leaves 50 of a quest's 60. Age alone does not set
// Expired, so a test that needs the flag sets it itself.
ProjectPlayerQuestData Record(std::int32_t id, std::int32_t value = 0, double startedMinutesAgo = 10) {
    ProjectPlayerQuestData record;
    record.QuestId = id;
    record.Value = value;
    record.StartedDate = kNow.AddMinutes(-startedMinutesAgo);
    return record;
}

class AvailableQuestsPopupTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // Quests left by an earlier test would otherwise still be allowed here.
        Allowed::quests.clear();
        auto* element = &Project::Assets::PopupAssetConfig::AvailableQuestElement();
        provider->sources[element] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*element));
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        // The proxy is registered under its interface and fetched back as the concrete class,
        // since the tests need its SetQuests, SetBrokerId and GetCompletedQuests.
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        catalogue = std::make_shared<Project::Quests::QuestListProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Quests::QuestListProxy>(), catalogue);
        facade->BindCommand<FakeConditions>(Project::Quests::QuestNoticeKey::CheckQuestConditions);
        // The three quest calls carry the same payload type, so one loop can bind them. The spy
        // records the requests, and a test plays the server's reply itself by calling SetRecords.
        for (const auto* call : {&QuestsApiConfig::ShowQuests(), &QuestsApiConfig::CollectQuestsReward(),
                                 &QuestsApiConfig::CheckExpireQuests()})
            spy.Bind<QuestIdsParametersPtr>(*facade, Quillon::NoticeKey(call->RequestNoticeKey()));
        spy.Bind<std::int32_t>(*facade,
                               Quillon::NoticeKey(Project::GameApi::ProjectGameApiConfig::CheckBrokerState().RequestNoticeKey()));
        spy.Bind<std::int32_t>(*facade, Project::UI::ProjectUINoticeKey::ShowGame);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        spy.Bind<Engine::Assets::AssetRequestNotice>(*facade, Engine::Assets::AssetNoticeKey::AssetRequest);
    }

    // Puts the quests in the catalogue and in the answer to the conditions. The loop has to run
    // before the move, which empties `quests`. A later call replaces the allowed list, but nothing
    // here removes earlier quests from the catalogue.
    void Allow(std::vector<QuestData> quests) {
        for (const auto& quest : quests) catalogue->SetData(quest.Id, quest);
        Allowed::quests = std::move(quests);
    }
    // Replaces the whole map, so a quest left out loses its record, and of two records with one id
    // the later wins. With the popup open, this is also what makes it rebuild its list.
    void SetRecords(const std::vector<ProjectPlayerQuestData>& records) {
        auto map = std::make_shared<Project::Users::QuestMap>();
        for (const auto& record : records) (*map)[record.QuestId] = record;
        player->SetQuests(map);
    }
    const Engine::UI::PopupConfigBase* Popup() const { return &PopupConfig::AvailableQuests(); }
    // The popup is not complete when the notice returns; the frames let it be built and shown
    // before a test looks at it.
    void Open() {
        facade->SendNotice(UINoticeKey::ShowPopup, Popup());
        Frames(10);
    }
    // A closed popup may still be listed among the layer's children, so a dead one of the same
    // name is passed over. Null means that the popup is not there.
    std::shared_ptr<Platform::SceneObject> Root() const {
        for (const auto& child : Popup()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "AvailableQuests") return child;
        return nullptr;
    }
    // Empty when the popup is not open or has no container, so a caller must check before using
    // back().
    std::vector<std::shared_ptr<Platform::SceneObject>> ContainerChildren() const {
        auto container = Root() ? Root()->Find("Window/Container") : nullptr;
        std::vector<std::shared_ptr<Platform::SceneObject>> alive;
        if (container)
            for (const auto& child : container->Children())
                if (child->IsAlive()) alive.push_back(child);
        return alive;
    }
    // Children without the behaviour, such as the close button, are left out. The pointers belong
    // to the scene objects, so fetch them again after a rebuild or a new opening.
    std::vector<AvailableQuestElementBehaviour*> Elements() const {
        std::vector<AvailableQuestElementBehaviour*> elements;
        for (const auto& child : ContainerChildren())
            if (auto element = child->GetComponent<AvailableQuestElementBehaviour>()) elements.push_back(element.get());
        return elements;
    }
    Ids ElementIds() const {
        Ids ids;
        for (auto* element : Elements()) ids.push_back(element->QuestId());
        return ids;
    }
    std::vector<QuestIdsParametersPtr> Calls(const QuestsApiConfig& call) const {
        return spy.On<QuestIdsParametersPtr>(Quillon::NoticeKey(call.RequestNoticeKey()));
    }
    static std::string TextOf(const AvailableQuestElementBehaviour& element, const std::string& path) {
        auto part = element.Object()->Find(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    // The countdown moves only when a test sends a second, so each test picks the exact time that
    // the elements see.
    void Tick(const DateTime& at) { facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond, at); }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Project::Quests::QuestListProxy> catalogue;
};

TEST_F(AvailableQuestsPopupTest, TheBuildShowsAtMostThreeUnawardedQuestsAndTellsTheServer) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> allowed;
        std::vector<ProjectPlayerQuestData> records;
        Ids elements;
        // No value means that the call must not be sent at all, which differs from a call sent
        // with empty lists.
        std::optional<std::pair<Ids, Ids>> show;  // ids, idsStart
        std::optional<Ids> collect;
    };
    const auto awarded = [](std::int32_t id) {
        auto r = Record(id);
        r.Completed = r.Awarded = true;
        return r;
    };
    // The value 5 reaches the default goal of Quest, and Awarded stays false, so the reward is
    // still to be collected.
    const auto completed = [](std::int32_t id) {
        auto r = Record(id, 5);
        r.Completed = true;
        return r;
    };
    const auto expired = [](std::int32_t id) {
        auto r = Record(id, 1, 120);
        r.Expired = true;
        return r;
    };
    // The first list of the show call names the quests on display, the second those that must
    // start. In the second case 11 is awarded and drops out, 12 already runs, so 13 and 14 start.
    // In the first, 14 and 15 fall to the limit of three.
    const Case cases[] = {
        {"five allowed, none started", {11, 12, 13, 14, 15}, {}, {11, 12, 13}, std::pair{Ids{11, 12, 13}, Ids{11, 12, 13}}, {}},
        {"an awarded quest is skipped", {11, 12, 13, 14}, {awarded(11), Record(12)}, {12, 13, 14},
         std::pair{Ids{12, 13, 14}, Ids{13, 14}}, {}},
        {"an expired quest starts again", {11, 12}, {expired(11), Record(12)}, {11, 12}, std::pair{Ids{11, 12}, Ids{11}}, {}},
        {"a completed quest collects instead", {11, 12}, {completed(12), Record(11)}, {11, 12}, {}, Ids{12}},
        {"nothing allowed", {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QuestData> quests;
        for (const auto id : c.allowed) quests.push_back(Quest(id));
        Allow(quests);
        SetRecords(c.records);
        // Cleared after the records are set and before the popup opens, so the counts below cover
        // this case's build alone.
        spy.Clear();
        Open();
        EXPECT_EQ(ElementIds(), c.elements);
        EXPECT_FALSE(TestSupport::HasLine(LogTesting::KeptLines(*sink), "has no element of the UI animation kit", "E"));
        for (auto* element : Elements())
            EXPECT_TRUE(element->Object()->IsActiveInHierarchy()) << "a row stays shown once its view has woken";
        const auto shows = Calls(QuestsApiConfig::ShowQuests());
        const auto collects = Calls(QuestsApiConfig::CollectQuestsReward());
        // These stop the test on a wrong count, because the first entry is read below.
        ASSERT_EQ(shows.size(), c.show ? 1u : 0u);
        ASSERT_EQ(collects.size(), c.collect ? 1u : 0u);
        if (c.show) {
            EXPECT_EQ(IdsOf(shows[0], "ids"), c.show->first);
            EXPECT_EQ(IdsOf(shows[0], "idsStart"), c.show->second);
        }
        if (c.collect) {
            EXPECT_EQ(IdsOf(collects[0], "ids"), *c.collect);
        }
        // The completed ids are kept in the player as well as sent. The last case follows one that
        // stored 12 and expects none, so a build must also drop the ids of the build before it.
        const auto stored = player->GetCompletedQuests();
        EXPECT_EQ(stored ? *stored : Ids{}, c.collect.value_or(Ids{}));
        EXPECT_EQ(spy.On<Engine::Assets::AssetRequestNotice>(Engine::Assets::AssetNoticeKey::AssetRequest).size(), 1u)
            << "the quest picture";
        const auto children = ContainerChildren();
        ASSERT_FALSE(children.empty());
        EXPECT_EQ(children.back()->Name(), "BtnClose") << "the close button stays last";
        // The cases share one fixture, so the popup has to be gone before the next Open can build
        // it afresh.
        facade->SendNotice(UINoticeKey::HideAllPopups, false);
        Frames(10);
    }
}

TEST_F(AvailableQuestsPopupTest, ChangedRecordsRebuildTheList) {
    Allow({Quest(11), Quest(12)});
    SetRecords({Record(11), Record(12)});
    Open();
    ASSERT_EQ(ElementIds(), (Ids{11, 12}));
    auto done = Record(12, 5);
    done.Completed = done.Awarded = true;
    // Nothing reopens the popup here: the changed records alone must rebuild it within two frames.
    SetRecords({Record(11), done});
    Frames(2);
    EXPECT_EQ(ElementIds(), (Ids{11}));
    // One element and the close button. Elements left over from the first build would raise the
    // count.
    EXPECT_EQ(ContainerChildren().size(), 2u) << "the old elements are gone";
}

TEST_F(AvailableQuestsPopupTest, AnElementShowsItsTermsTheLastRewardAndAProgressWithinTheBar) {
    struct Case {
        std::int32_t value, goal;
        float fill;
    };
    // 2 of 5 fills 0.4 of the bar, 7 of 5 would be 1.4 and is held at 1, and a goal of 0 counts as
    // full.
    const Case cases[] = {{2, 5, 0.4f}, {7, 5, 1.0f}, {0, 5, 0.0f}, {3, 0, 1.0f}};
    std::vector<QuestData> quests;
    std::vector<ProjectPlayerQuestData> records;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto id = static_cast<std::int32_t>(21 + i);
        // Boost.JSON keeps members in the order they were inserted, so double_xp is the last entry
        // and its 2 is the amount shown.
        quests.push_back(Quest(id, cases[i].goal, R"({"credits": 150, "double_xp": 2})"));
        records.push_back(Record(id, cases[i].value));
    }
    quests[3].Award = std::make_shared<const boost::json::object>(boost::json::parse(R"({"mystery": 9})").as_object());
    // Three elements at most: the goal of 0 is checked on its own below.
    Allow({quests[0], quests[1], quests[2]});
    // Record 24 is set too, though its quest is not allowed yet; the second opening below relies
    // on it.
    SetRecords(records);
    Open();
    auto elements = Elements();
    ASSERT_EQ(elements.size(), 3u);
    const float full = elements[0]->DefaultProgressLineWidth();
    // With a width of 0 each comparison below would hold whatever the fill.
    ASSERT_GT(full, 0);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(elements[i]->ProgressLineWidth(), full * cases[i].fill, 0.01) << i;
    EXPECT_EQ(TextOf(*elements[0], "ProgressBar/TxtProgress"), "2/5");
    EXPECT_EQ(TextOf(*elements[0], "TxtQuestName"), "Win 5 bingos");
    EXPECT_EQ(TextOf(*elements[0], "TxtDesc"), "Win 5 bingos in any rounds.");
    EXPECT_EQ(TextOf(*elements[0], "Rewards/TxtValue"), "2") << "the last award entry wins";
    EXPECT_EQ(elements[0]->Object()->Find("Rewards/IconRewards")->GetComponent<Platform::UI::Image>()->Sprite(),
              "double_xp");

    // A goal of 0 fills the bar instead of dividing by zero; a reward without an icon has no sprite.
    facade->SendNotice(UINoticeKey::HideAllPopups, false);
    Frames(10);
    Allow({quests[3]});
    Open();
    elements = Elements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_NEAR(elements[0]->ProgressLineWidth(), elements[0]->DefaultProgressLineWidth(), 0.01);
    EXPECT_EQ(elements[0]->Object()->Find("Rewards/IconRewards")->GetComponent<Platform::UI::Image>()->Sprite(), "");
}

TEST_F(AvailableQuestsPopupTest, TheTimeLeftCountsDownToZeroAndAnExpiredQuestIsReportedOncePerBuild) {
    Allow({Quest(31), Quest(32), Quest(33)});
    // 31: 50 minutes left; 32: started exactly an hour ago; 33: no record yet.
    SetRecords({Record(31, 0, 10), Record(32, 0, 60)});
    Open();
    ASSERT_EQ(ElementIds(), (Ids{31, 32, 33}));
    // The texts are checked after a tick at kNow: 31 has run 10 of its 60 minutes, and 32 has used
    // up all of them.
    Tick(kNow);
    auto elements = Elements();
    EXPECT_EQ(TextOf(*elements[0], "TxtTime"), "00h 50m 00s");
    EXPECT_EQ(TextOf(*elements[1], "TxtTime"), "00h 00m 00s");
    EXPECT_EQ(TextOf(*elements[2], "TxtTime"), "") << "no start date: no time";
    // Two more seconds past the end give the popup the chance to report 32 again, which it must
    // not do.
    Tick(kNow.AddSeconds(1));
    Tick(kNow.AddSeconds(2));
    EXPECT_EQ(TextOf(*elements[1], "TxtTime"), "00h 00m 00s") << "past zero it stays at zero";
    auto checks = Calls(QuestsApiConfig::CheckExpireQuests());
    ASSERT_EQ(checks.size(), 1u) << "once, not every second";
    EXPECT_EQ(IdsOf(checks[0], "ids"), (Ids{32}));

    // The reply's records rebuild the list, and a quest still expired is reported again.
    auto expired = Record(32, 0, 61);
    expired.Expired = true;
    SetRecords({Record(31, 0, 10), expired, Record(33, 0, 0)});
    Frames(2);
    // The spy was not cleared, so the count of 2 below includes the first report. Quest 33 now
    // starts at kNow, and three seconds later 59 minutes and 57 seconds remain.
    Tick(kNow.AddSeconds(3));
    checks = Calls(QuestsApiConfig::CheckExpireQuests());
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(IdsOf(checks[1], "ids"), (Ids{32}));
    EXPECT_EQ(TextOf(*Elements()[2], "TxtTime"), "00h 59m 57s");
}

TEST_F(AvailableQuestsPopupTest, ChoosingAQuestRemembersItHidesThePopupAndEntersHallOne) {
    Allow({Quest(41), Quest(42)});
    SetRecords({Record(41), Record(42)});
    player->SetBrokerId(7);
    Open();
    // Drops what opening the popup sent, so the order checked below starts with the click.
    spy.Clear();
    Elements()[1]->Object()->Find("BtnPlayNow")->GetComponent<Platform::UI::Button>()->Click();
    EXPECT_EQ(catalogue->CurrentQuestId(), 42);
    std::vector<std::string> keys;
    // The keys are gathered over all bound notices in the order sent, which shows the sequence
    // between different kinds and would reveal an extra one.
    for (const auto& notice : spy.Notices()) keys.push_back(notice.key);
    const std::string broker = Project::GameApi::ProjectGameApiConfig::CheckBrokerState().RequestNoticeKey();
    const std::string click = Quillon::NoticeKey(Engine::Audio::AudioNoticeKey::Request).ToString();
    const std::string game = Quillon::NoticeKey(Project::UI::ProjectUINoticeKey::ShowGame).ToString();
    // The click, the hide sound, then the broker state and the game.
    EXPECT_THAT(keys, ElementsAre(click, click, broker, game));
    // The broker call carries the id given to the player above, and the game notice carries the
    // hall, 1.
    EXPECT_EQ(spy.On<std::int32_t>(Quillon::NoticeKey(broker)), std::vector<std::int32_t>{7});
    EXPECT_EQ(spy.On<std::int32_t>(Project::UI::ProjectUINoticeKey::ShowGame), std::vector<std::int32_t>{1});
    // Hiding takes some frames, so the popup is checked only after them.
    Frames(10);
    EXPECT_FALSE(IsShown(*Popup()));
}

}  // namespace AvailableQuestsPopupTest
