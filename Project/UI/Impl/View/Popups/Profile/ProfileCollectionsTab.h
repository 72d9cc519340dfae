#pragma once
// The profile's collections tab: an album of every collection episode, drawn as an open book.
// The first spread has a title page in place of the left page (the player's active episode as a
// puzzle, its progress, time left, award counters and the completed stamp or reward box) and nine
// episode pictures on the right; later spreads show eighteen, nine a page, with the collection's
// name over a page. A picture (or its award button) opens the active collection popup for that
// episode; the title page opens it for the active one.
//
//     shown          -> GetCollectionEpisodeProgress {the tab's config, no code}
//     its answer     -> title page filled, GetCollectionSegmentEpisodeProgress {0, 9}
//     no answer      -> GetCollectionSegmentEpisodeProgress {0, 18} (the album without title page)
//     a page answer  -> slots reset, then bound one a frame, each asking for its pictures
//     BtnNext        -> {9, 18}, {27, 18}, ...   BtnPrev -> back, never below 0
//
// Only answers that carry the tab's own config are taken (the lobby panel, the popup and the
// rewards tab ask the same feature); page answers are taken whoever asked, since only the album
// asks for pages. A page answer stops the running binding, so two never bind at once. A page
// title equal to the left page's collection is left empty, and an empty name empties it.
//
// Template "Popups/ProfileTabs/ProfileCollectionsTab", behaviour "ProfileCollectionsTabBehaviour"
// (a PuzzleBehaviour) with the parts "episodeTitle", "timeLeft" ({TIME}), "chestsCount",
// "creditsCount", "completedStamp", "rewardsContainer", "titlePage" (a touch target), "leftPage",
// "rightPage", "leftPageTitle", "rightPageTitle", "nextButton", "prevButton". Each page holds rows
// "1" to "3" of cells "puzzle1" to "puzzle3": a RawImage (the picture) with the optional children
// "star", "BtnAward" and "ActiveEpisode".
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/UI/API/UIComponents.h"
#include "Platform/Engine/Routine.h"
#include "Platform/Time/TimeFwd.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/UI/Impl/View/Common/PuzzleBehaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Project::GameUI {
class UpdateCollectionsResultNotice;
}

namespace Project::UI {

class ProfileCollectionsTabBehaviour final : public PuzzleBehaviour {
public:
    static constexpr const char* ClassName = "ProfileCollectionsTabBehaviour";
    // Pages moved by one press of next or previous.
    static constexpr std::int32_t PageOffset = 2;

    // One picture slot of a page.
    struct EpisodeReference {
        bool Complete = false;
        std::shared_ptr<Platform::UI::Button> Button;  // added at binding, destroyed by the reset
        std::shared_ptr<Platform::UI::Image> Star;
        std::shared_ptr<Platform::SceneObject> ActiveEpisode;
        std::shared_ptr<Platform::UI::Button> BtnAward;
        std::shared_ptr<Platform::UI::RawImage> Image;
        std::shared_ptr<Platform::SceneObject> Transform;
        std::shared_ptr<Platform::UI::Outline> MeshEffect;
        const Collections::CollectionAssetGroupConfig* Config = nullptr;
    };

    std::function<void(std::int32_t)> PaginatorAction;
    std::function<void()> ActivePageAction;
    Platform::Scene::Color32 ColorStarBeforeComplete{}, ColorStarAfterComplete{}, ColorImageBeforeLoad{},
        ColorImageAfterLoad{};
    // The active episode's outline.
    static constexpr Platform::Scene::Vector2 kOutlineDistance{2, -2};
    static constexpr Platform::Color kOutlineColor{1, 0.92156863f, 0.015686275f, 1};

    // Every slot: no touch target, transparent, no marks, no outline (Complete and Config kept).
    void SetDefaultState();
    // Binds slot `index` (outside the slots: nothing).
    void Bind(std::int32_t index, const Collections::CollectionAssetGroupConfig* config, bool active,
              bool hasComplete, std::int32_t exchangedCount, std::int32_t allowedCompletion,
              std::function<void()> onClickAction);
    // The first slot holding `config` shows the coloured picture when complete, else the black one.
    void HandleAssetGroupConfig(const Collections::CollectionAssetGroupConfig* config,
                                std::shared_ptr<Platform::Scene::Texture2D> colourful,
                                std::shared_ptr<Platform::Scene::Texture2D> gray);
    void TitlePageClick();
    void OnNextClick();
    void OnPrevClick();
    // An empty text hides the time left.
    void SetTimeLeftEpisode(const std::string& text);
    void SetEpisodeTitle(const std::string& code);
    void SetCheat(const std::string& text);
    void SetCredit(const std::string& text);
    void SetLeftPageTitle(const std::string& name);
    void SetRightPageTitle(const std::string& name);
    void SwitchActivePages(bool title, bool left, bool right);
    void ActiveButtonNext(bool on);
    void ActiveButtonPrev(bool on);
    void SetEpisodeState(bool availableAwards, bool completed);

    const std::vector<EpisodeReference>& Slots() const { return _register; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Register(const std::shared_ptr<Platform::SceneObject>& page);

    std::shared_ptr<Platform::UI::Localize> _episodeTitle, _leftPageTitle, _rightPageTitle, _locParamsSkipTimer;
    std::shared_ptr<Platform::UI::Text> _cheatCount, _creditCount;
    std::shared_ptr<Platform::SceneObject> _timeLeftObject, _completedStamp, _rewardsContainer, _titlePage,
        _leftPage, _rightPage, _nextButton, _prevButton, _puzzlePieces;
    std::string _leftCollection;  // the collection named over the left page
    std::vector<EpisodeReference> _register;
};

class ProfileCollectionsTabMediator final : public Engine::UI::UIComponentMediator<ProfileCollectionsTabBehaviour> {
public:
    static constexpr std::int32_t CountItemsInPage = 9;

    ProfileCollectionsTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    ProfileCollectionsTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                                  Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    // The time-left text at `serverUtc`: empty once completed, the long style otherwise, a closing
    // time already past as zero.
    static std::string TimeLeftText(const Collections::CollectionEpisodeProgressResultNotice& episode,
                                    const Platform::DateTime& serverUtc);

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnCollectionEpisodeProgressReceived(const Collections::CollectionEpisodeProgressResultNotice& notice);
    void OnCollectionsUpdated(const GameUI::UpdateCollectionsResultNotice& notice);
    void OnCollectionEpisodeSegmentResultReceived(const Collections::CollectionEpisodeSegmentResultNotice& notice);
    void OnCollectionAssetGroupReceived(const Engine::Assets::AssetGroupResponseNotice& notice);
    void OnTimeChanged(const Platform::DateTime& serverUtc);
    void TakeActiveEpisode(const Collections::CollectionEpisodeProgressResultNotice& notice);
    void ShowPageWithPaginationOffset(std::int32_t offset);
    void HandlePaginator(std::int32_t direction);
    void HandleItemClick(const std::string& code);
    void HandleActivePage();
    void UpdateTimeLeft(const Platform::DateTime& serverUtc);
    void StopBinding();
    Platform::Routine EasyBind(std::vector<Collections::CollectionEpisodeStatusData> statuses, std::int32_t shift);

    Collections::CollectionEpisodeProgressResultNotice _activeEpisodeProgress;
    Collections::CollectionEpisodeSegmentResultNotice _episodeSegment;
    Platform::RoutineHandle _lastRoutine;
    std::vector<Collections::CollectionAssetGroupConfig*> _configs;
    bool _pageAsked = false;    // during the opening request: whether its answer asked for a page
    bool _pageArrived = false;
};

}  // namespace Project::UI
