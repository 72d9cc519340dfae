#pragma once
// Two lobby panels. The collection panel shows the player's active episode as a puzzle (the
// collected pieces in colour over the dark picture), its item count, awards and time left, and
// the star tourney (the player's stars, the running leaderboard's score and time left); it stays
// hidden until the first answer for it arrives. The tournament panel shows the day's hall
// picture and the daily tournament's time left, and its PLAY asks the round server whether the
// player's broker is active before it enters hall 1.
//
//     SendNotice(UINoticeKey::ShowUIComponent,
//     UIComponentNotice{&UIComponentConfig::LobbyTournamentPanel()});
//     // PLAY -> "brokerState" -> BrokerStateReceived "active" -> ShowGame 1
//
// Templates: "Components/LobbyCollectionPanel", behaviour "LobbyCollectionPanelBehaviour" with the
// puzzle's parts and "textFieldChestCounter", "textFieldTicketCounter", "textFieldTimeLeft",
// "textFieldTimeLeftStar", "awardContainer", "awardContainerStars", "completeStamp",
// "textTotalStarsAmount" (optional), "btnCollection", "btnStarTourney", the stars "star0", ...
// in display order and the setting "inactiveStarColor" ("#RRGGBB[AA]"); the piece objects under
// "puzzleComponents" get code-made shapes when they have none (one cell each of a 6 by 4 grid).
// "Components/LobbyTournamentPanel", behaviour "LobbyTournamentPanelBehaviour" with parts
// "animator", "idleAnimations", "btnPlay", "txtTimeRemains", "icon" (a RawImage).
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/UI/Impl/View/Common/IdleAnimationsBehaviour.h"
#include "Project/UI/Impl/View/Common/PuzzleBehaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

class LobbyCollectionPanelBehaviour : public PuzzleBehaviour {
public:
    static constexpr const char* ClassName = "LobbyCollectionPanelBehaviour";
    // The shape grid of the code-made pieces.
    static constexpr int kPieceColumns = PuzzleComponentsBehaviour::kGridColumns;
    static constexpr int kPieceRows = PuzzleComponentsBehaviour::kGridRows;

    std::function<void()> OnClickCollectionAction;
    std::function<void()> OnClickStarTourneyAction;

    void SetEpisodeState(bool hasCompleted);
    void SetAwardCounters(const std::string& chest, const std::string& tickets);
    void SetCollectionTimeLeft(const std::string& text);
    void SetStarTourneyTimeLeft(const std::string& text);
    void SetStarsAmount(std::int32_t amount);
    void SetTotalStarsAmount(std::int32_t amount);
    void OnClickCollection();
    void OnClickStarTourney();

    // Read by tests.
    const std::vector<std::shared_ptr<Platform::UI::Image>>& Stars() const { return _listStars; }
    Platform::Color InactiveStarColor() const { return _inactiveStarColor; }

    // Piece `index` of a columns x rows grid: a width x height texture, opaque white on its cell
    // and clear elsewhere; made once per size and shared.
    static std::shared_ptr<Platform::Scene::Texture2D> PieceTexture(int index, int width, int height);

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Text> _textFieldChestCounter, _textFieldTicketCounter, _textFieldTimeLeft,
        _textFieldTimeLeftStar;
    std::shared_ptr<Platform::SceneObject> _awardContainer, _awardContainerStars, _completeStamp;
    std::vector<std::shared_ptr<Platform::UI::Image>> _listStars;
    Platform::Color _inactiveStarColor{0.35f, 0.35f, 0.43f, 1};
    std::shared_ptr<Platform::UI::Text> _textTotalStarsAmount;
    std::shared_ptr<Platform::SceneObject> _puzzlePieces;
};

class LobbyCollectionPanelMediator final
    : public Engine::UI::UIComponentMediator<LobbyCollectionPanelBehaviour> {
public:
    LobbyCollectionPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                                 const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    LobbyCollectionPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                                 const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    // Read by tests: the completed key whose handler the panel holds, if any.
    const std::optional<std::string>& GroupKey() const { return _groupKey; }

    // The episode time-left texts: "" for none, "1d 05h 07m" with a day left, else "05h 07m 09s".
    static std::string FormatTimeLeft(Platform::TimeSpan timeLeft);

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnCollectionEpisodeProgressReceived(
        const Collections::CollectionEpisodeProgressResultNotice& notice);
    void OnTimeChanged(const Platform::DateTime& serverTimeUtc);
    void OnLeaderboardTimeChanged(const Platform::TimeSpan& timeLeft);
    void OnCollectionEpisodeAssetGroupReceived(const Engine::Assets::AssetGroupResponseNotice& notice);
    void UpdateCollectionTimeLeft(const Platform::DateTime& serverTimeUtc);
    void DropGroupHandler();
    void PlayClick();

    std::optional<Collections::CollectionEpisodeProgressResultNotice> _collectionEpisodeProgress;
    Collections::CollectionAssetGroupConfig* _config = nullptr;
    std::string _code;
    // One group handler at a time: the key it is held under.
    std::optional<std::string> _groupKey;
};

class LobbyTournamentPanelBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "LobbyTournamentPanelBehaviour";

    std::function<void(std::int32_t)> PlayAction;

    void OnClickPlay();
    void SetTime(const std::string& text);
    // Playback speed 1 or 0 (frozen in place).
    void SetAnimationsState(bool enabled);
    // Activates the icon and shows the texture (none: an empty icon).
    void SetIcon(std::shared_ptr<Platform::Scene::Texture2D> texture);
    // Found on first use: its behaviour is made after this one (parents first).
    IdleAnimationsBehaviour* IdleAnimations() const;

    // Read by tests.
    const std::shared_ptr<Platform::UI::Animator>& GetAnimator() const { return _animator; }
    const std::shared_ptr<Platform::UI::RawImage>& Icon() const { return _icon; }
    const std::shared_ptr<Platform::UI::Text>& TimeRemains() const { return _txtTimeRemains; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Animator> _animator;
    std::shared_ptr<Platform::SceneObject> _idleAnimationsObject;
    mutable std::shared_ptr<IdleAnimationsBehaviour> _idleAnimationsBehaviour;
    std::shared_ptr<Platform::SceneObject> _btnPlay;
    std::shared_ptr<Platform::UI::Text> _txtTimeRemains;
    std::shared_ptr<Platform::UI::RawImage> _icon;
};

class LobbyTournamentPanelMediator final
    : public Engine::UI::UIComponentMediator<LobbyTournamentPanelBehaviour> {
public:
    LobbyTournamentPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                                 const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    LobbyTournamentPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                                 const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    void Hide() override;
    std::int32_t HallId() const { return _hallId; }
    const Assets::HallAssetConfig* CurrentHallAssetConfig() const { return _currentHallAssetConfig; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnTournamentTimerUpdated(const Platform::TimeSpan& duration);
    void OnBrokerStateReceived(const std::string& state);
    void OnHallAssetReceived(const Engine::Assets::AssetResponseNotice& notice);
    void EnterRoom(std::int32_t hallId);

    std::int32_t _hallId = 0;
    Assets::HallAssetConfig* _currentHallAssetConfig = nullptr;
    std::optional<std::string> _hallKey;
};

}  // namespace Project::UI
