/*
 * Gives the lobby's tests one fixture that registers the fakes and proxies the panels look up,
 * binds the spies and offers short ways to show a component, find its parts and press its buttons.
 * SetUp has to run before anything is shown, since panels look for their proxies, templates and
 * texts as they register. The clock, player and settings are members that a test changes directly,
 * while the quest count is static because its command is bound by type. Views are found by
 * searching the layer container's children, so the helpers work on what is really in the scene.
 */
#pragma once
// The lobby's panels on their shipped templates over the UI framework's test world: the game's
// player, settings and a server clock the test sets, a quest query answered with as many allowed
// quests as the test says, and spies on what the panels send.
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/UI/UITestSupport.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/Localization/Localization.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Assets/API/ObjectTemplateAssetGroupConfigs.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <memory>
#include <string>

namespace LobbyTesting {

using Engine::UI::UIComponentConfigBase;
using Engine::UI::UINoticeKey;
using Project::UI::UIComponentConfig;

// A server clock the test sets.
class SetServerClock : public Quillon::Patterns::Service,
                       public Engine::ServerTime::ISyncronizedServerTimeService {
public:
    // The single source of time here: the Unix reading is derived from it, so the three readings
    // cannot disagree.
    Platform::DateTime now = Engine::Utils::TimeUtil::ToDateTime(1'700'000'000);
    std::int64_t ServerUnixTime() const override { return Engine::Utils::TimeUtil::ToUnixTimestamp(now); }
    Platform::DateTime ServerDateTime() const override { return now; }
    Platform::DateTime ServerDateTimeUTC() const override { return now; }
    // The timer and date calls do nothing, so time stands still until a test writes `now`.
    void StartTimer() override {}
    void StopTimer() override {}
    void SetDate(std::int64_t, std::int64_t) override {}
};

// The number of quests the quest query allows.
struct AllowedQuests {
    static inline std::size_t count = 0;
};
class FakeQuestConditions final
    : public Quillon::Patterns::CustomCommand<std::shared_ptr<Project::Quests::QuestConditionNotice>> {
public:
    void Execute(const std::shared_ptr<Project::Quests::QuestConditionNotice>& query) override {
        // The list's length is what carries the answer; its entries are default-made and hold no
        // quest.
        query->AllowedList.resize(AllowedQuests::count);
    }
};

class LobbyFixture : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Static, so a count set by an earlier test has to be cleared.
        AllowedQuests::count = 0;
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        using U = Project::Assets::UIComponentAssetConfig;
        // Pairs an asset config with the shipped template of the same name, so the provider can
        // serve it when a panel asks: the config named X gets "Components/X".
        for (auto* asset :
             {&U::LobbyButtonsPanel(), &U::LobbyButtonsPanelMobile(), &U::LobbyCollectionPanel(),
              &U::LobbyTournamentPanel(), &U::TournamentPanel(), &U::TournamentPanelMobile()})
            provider->sources[asset] = templates.Find("Components/" + asset->Name);
        provider->sources[&Project::Assets::EventCenterComponentAssetConfig::EventBannerTimer()] =
            templates.Find("Components/EventCenter/EventBannerTimer");
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::ServerTime::ISyncronizedServerTimeService>(),
                              clock);
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Settings::ProjectSettingsProxy>(), settings);
        facade->BindCommand<FakeQuestConditions>(Project::Quests::QuestNoticeKey::CheckQuestConditions);
        // Spies record from here on, so they are bound before a test shows its first panel.
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::ShowPopup);
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
        spy.Bind<Engine::UI::SystemMessageData>(*facade, UINoticeKey::ShowSystemMessage);
        auto localization = std::make_shared<Platform::Localization::ResourceLocalizationComponent>();
        // A small table in place of the shipped texts. Placeholders are filled by the panels: 2 of
        // 24 becomes "2/24", and a share of 5 becomes "Top 5%".
        localization->SetLanguage("en", {{"collectionProgress", "{AMOUNT}/{MAX}"},
                                         {"leaguePercent", "Top {PERCENT}%"},
                                         {"place1", "1st place"},
                                         {"place2", "2nd place"},
                                         {"gold", "Gold"},
                                         {"silver", "Silver"}});
        (void)localization->SetCurrentLanguage("en");
        Platform::Localization::LocalizationSlot::Set(localization);
    }
    void TearDown() override {
        // The slot is global and would carry this table into other tests.
        Platform::Localization::LocalizationSlot::Reset();
        UIFixture::TearDown();
    }

    // Shows a catalogue component and lets its fade end.
    void ShowComponent(const UIComponentConfigBase& config) {
        Show(config);
        Frames(5);
    }
    // The first child of the component's layer with that behaviour, or null when the component is
    // not in the scene.
    template <class TBehaviour>
    std::shared_ptr<TBehaviour> View(const UIComponentConfigBase& config) const {
        const auto container = config.Layer()->Container();
        for (const auto& child : container->Children())
            if (auto view = child->GetComponent<TBehaviour>()) return view;
        return nullptr;
    }
    std::shared_ptr<Platform::SceneObject> Find(const UIComponentConfigBase& config,
                                                const std::string& path) const {
        const auto container = config.Layer()->Container();
        // The component's root is recognised by its asset's name. The first match decides: if the
        // path is not found below it, no further child is searched.
        for (const auto& child : container->Children())
            if (child->Name() == config.Asset()->GetName()) return child->Find(path);
        return nullptr;
    }
    void Click(const UIComponentConfigBase& config, const std::string& path) {
        auto object = Find(config, path);
        // Ends this helper alone, not the calling test, which goes on with the failure recorded.
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Platform::UI::Button>()->Click();
    }
    // Presses are counted by the sounds they request, so a sound requested for another reason
    // would count too.
    std::size_t Clicks() const {
        return spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).size();
    }
    std::vector<const Engine::UI::PopupConfigBase*> Popups() const {
        return spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::ShowPopup);
    }
    std::vector<Engine::UI::UIComponentTabNotice> TabPopups() const {
        return spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab);
    }
    // The number of handlers on every key, so a removal can be checked against the start.
    std::vector<std::string> Handlers() const {
        std::vector<std::string> rows;
        for (const auto& entry : facade->TakeCensus().handlers)
            rows.push_back(entry.key.ToString() + " " + std::to_string(entry.count));
        // Sorted, so that two snapshots can be compared whatever order the census lists its keys
        // in.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player =
        std::make_shared<Project::Users::ProjectPlayerProxy>();
    std::shared_ptr<SetServerClock> clock = std::make_shared<SetServerClock>();
    std::shared_ptr<Project::Settings::ProjectSettingsProxy> settings =
        std::make_shared<Project::Settings::ProjectSettingsProxy>();
};

}  // namespace LobbyTesting
