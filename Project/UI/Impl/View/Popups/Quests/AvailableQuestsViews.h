#pragma once
// The available quests popup: up to three quests the player may play now, each with its title,
// description, reward, progress bar, time left and a play button.
//
// The list is built when the show animation has ended and again on every QuestsUpdated: the
// allowed quests (CheckQuestConditions) in their order, awarded ones skipped, at most three; the
// close button stays last in the container. Completed but unawarded quests are stored as the
// player's completed quests and their rewards collected (collectQuestsReward with their ids);
// otherwise the shown quests are reported (showQuests with "ids" and, for quests without a
// record or with an expired one, "idsStart"). Then the quest picture, the hall picture of the
// device's local day, is asked for; it reaches every element.
//
// Every second each element shows its time left in the long style (1d 02h 03m, 02h 03m 04s),
// never below zero. An element whose quest has no record or no start date yet shows no time and
// counts as nothing: its start is on the way and the records' change rebuilds the list. A quest
// whose time is up is reported (checkExpireQuests) once per list build, not every second: the
// reply's records rebuild the list. A goal of 0 or below counts as reached (a full bar).
//
// Choosing a quest stores it as the current quest, plays the click sound, hides the popup, asks
// the round server for the player's broker state and enters hall 1.
//
// Templates "Popups/AvailableQuests" (behaviour "AvailableQuestsBehaviour": parts "container",
// a layout group, and "btnClose", a child of it) and "Popups/AvailableQuestElement" (behaviour
// "AvailableQuestElementBehaviour": parts named as the fields below, the setting "boosters":
// "reward:sprite,..." the reward icons by reward name).
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIPopups.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/Time/TimeFwd.h"
#include "Project/Quests/API/QuestData.h"
#include "Project/UI/Impl/View/Common/NamedSprites.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Platform::Scene {
class Texture2D;
}
namespace Platform::UI {
class Localize;
}
namespace Project::Assets {
class HallAssetConfig;
}

namespace Project::UI {

class AvailableQuestsBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "AvailableQuestsBehaviour";

    Platform::SceneObject* Container() const { return _container.get(); }
    Platform::SceneObject* TransformBtnClose() const { return _btnClose.get(); }
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::SceneObject> _container, _btnClose;
};

class AvailableQuestElementBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "AvailableQuestElementBehaviour";

    std::function<void(std::int32_t)> ElementSelectAction;

    std::int32_t QuestId() const { return _questId; }
    void SetQuest(const Quests::QuestData& quest, const Users::ProjectPlayerQuestData& record);
    void SetIcon(std::shared_ptr<Platform::Scene::Texture2D> texture);
    void SetText(const std::string& time);
    void OnClick();
    // The filling's width now, and its full width (-1 until measured).
    float ProgressLineWidth() const;
    float DefaultProgressLineWidth() const;

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    NamedSprites _listBoosters;
    std::shared_ptr<Platform::UI::Text> _txtTime, _txtValue;
    std::shared_ptr<Platform::UI::Localize> _txtQuestName, _txtDesc, _txtProgressBar;
    std::shared_ptr<Platform::UI::Button> _btnPlayNow;
    std::shared_ptr<Platform::SceneObject> _transformProgressLine, _progressBarCheck, _iconQuest;
    std::shared_ptr<Platform::UI::Image> _iconRewards;
    bool _progressMeasured = false;
    std::int32_t _questId = 0;
};

class AvailableQuestsMediator final : public Engine::UI::UIPopupMediator<AvailableQuestsBehaviour> {
public:
    AvailableQuestsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view, true) {}

    const std::vector<std::shared_ptr<Platform::SceneObject>>& Elements() const { return _questsElements; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void BuildList();
    void ClearList();
    void UpdateTimeLeft(const Platform::DateTime& serverTimeUtc);
    void OnQuestsUpdated();
    void OnHallAssetReceived(const Engine::Assets::AssetResponseNotice& notice);
    void SelectQuest(std::int32_t questId);

    std::vector<std::shared_ptr<Platform::SceneObject>> _questsElements;
    bool _hasList = false;
    Assets::HallAssetConfig* _currentHallAssetConfig = nullptr;
    std::optional<std::string> _hallKey;
    // The ids reported as expired since the last build.
    std::set<std::int32_t> _reportedExpired;
};

}  // namespace Project::UI
