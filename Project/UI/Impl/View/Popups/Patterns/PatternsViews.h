#pragma once
// The patterns popup: the game's help, five tabs paged with a left and a right arrow in the order
// of their names ("0" patterns, "1" boosters, "2" tournament rewards, "3" ruby, "4" star tourney).
// Every opener names the first tab (ShowPopupAtTab); the tab opens under the tab root once the
// show animation has ended. An arrow is active (its sprite, its button enabled) while there is a
// tab on its side; an arrow press plays the click sound and opens the neighbour tab. A tab name
// the list lacks counts as index -1: left inactive, right active and opening "0". Closing closes
// the open tab and forgets the tab states, so the next opening starts at its opener's tab.
//
// Tab "2" writes the first active tournament's league awards (credits, boosters) into its 14
// texts by league code; tab "4" writes the first active leaderboard's awards into its league
// entries by code, with the entry's "PERCENT" parameter from the league's user share. Without a
// competition both keep their template texts. The other three tabs are template pictures.
//
// Templates "Popups/Patterns" (behaviour "PatternsBehaviour": parts "tabRoot", "btnLeftArrow",
// "btnRightArrow" (each an image and a button), "btnCheckBox", "btnClose", "btnOk", the settings
// "spriteArrowActive" and "spriteArrowInactive"), "Popups/PatternsTabs/Patterns...Tab" (the
// rewards tab: a part per text, named as the fields below; the star tourney tab: "league{i}" with
// "league{i}.name", ".tickets", ".boosters" and the optional ".percent", a localized text).
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIPopups.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/View/Common/TabbedPopupMediator.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class Localize;
}

namespace Project::UI {

class PatternsBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "PatternsBehaviour";

    std::function<void()> LeftArrowAction;
    std::function<void()> RightArrowAction;
    std::function<void(bool)> CheckBoxAction;
    int TabCount = 0;

    const std::shared_ptr<Platform::SceneObject>& TabRoot() const { return _objTabRoot; }
    void SetLeftArrowActive(bool active);
    void SetRightArrowActive(bool active);
    void SetActiveTab(int index);
    void OnLeftArrowClick();
    void OnRightArrowClick();
    void OnClose();
    void OnCheckBox();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    struct Arrow {
        std::shared_ptr<Platform::UI::Image> Image;
        std::shared_ptr<Platform::UI::Button> Button;
    };
    void SetArrowActive(const Arrow& arrow, bool active);

    std::shared_ptr<Platform::SceneObject> _objTabRoot;
    Arrow _left, _right;
    std::string _spriteArrowActive, _spriteArrowInactive;
};

// The patterns' tabs open in the view's tab root and are paged by the arrows, not by tab buttons
// (TabbedPopupMediator).
class PatternsMediator final : public TabbedPopupMediator<PatternsBehaviour> {
public:
    PatternsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view);

    // The tab names in paging order.
    std::vector<std::string> Tabs() const;
    const std::string& CurrentTabName() const { return _currentTabName; }
    void OpenTab(const std::optional<std::string>& tabName) override;

protected:
    void OnRegister() override;
    void OnRemove() override;
    Engine::UI::SceneObjectPtr TabRoot() const override;
    // Keeps the tab opened for the arrows and lights its dot.
    void OnTabShown(const GameUI::TabActionNotice& notice) override;

private:
    void Page(int step);
    void PlayClick();
    int IndexOfCurrent() const;

    std::string _currentTabName;
};

// The three picture tabs: their template, shown on registration.
class PatternsStaticTabBehaviour : public Engine::UI::VeltraUIComponentBehaviour {};
class PatternsMainTabBehaviour final : public PatternsStaticTabBehaviour {
public:
    static constexpr const char* ClassName = "PatternsMainTabBehaviour";
};
class PatternsBoostersTabBehaviour final : public PatternsStaticTabBehaviour {
public:
    static constexpr const char* ClassName = "PatternsBoostersTabBehaviour";
};
class PatternsRubyTabBehaviour final : public PatternsStaticTabBehaviour {
public:
    static constexpr const char* ClassName = "PatternsRubyTabBehaviour";
};

template <class TBehaviour>
class PatternsStaticTabMediator : public Engine::UI::UIComponentMediator<TBehaviour> {
public:
    PatternsStaticTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : Engine::UI::UIComponentMediator<TBehaviour>(config, view, true) {}
    PatternsStaticTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                              Engine::UI::SceneObjectPtr container)
        : Engine::UI::UIComponentMediator<TBehaviour>(config, view, std::move(container), true) {}
};
class PatternsMainTabMediator final : public PatternsStaticTabMediator<PatternsMainTabBehaviour> {
public:
    using PatternsStaticTabMediator::PatternsStaticTabMediator;
};
class PatternsBoostersTabMediator final : public PatternsStaticTabMediator<PatternsBoostersTabBehaviour> {
public:
    using PatternsStaticTabMediator::PatternsStaticTabMediator;
};
class PatternsRubyTabMediator final : public PatternsStaticTabMediator<PatternsRubyTabBehaviour> {
public:
    using PatternsStaticTabMediator::PatternsStaticTabMediator;
};

class PatternsRewardsTabBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "PatternsRewardsTabBehaviour";

    // The credits and boosters texts of a league code (place1 .. place3, platinum, gold, silver,
    // bronze); false for any other code.
    bool SetLeagueAward(const std::string& code, std::int32_t credits, std::int32_t boosters);

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    struct Pair {
        std::shared_ptr<Platform::UI::Text> Credits, Boosters;
    };
    // In league order: place1, place2, place3, platinum, gold, silver, bronze.
    std::vector<Pair> _pairs;
};

class PatternsRewardsTabMediator final : public Engine::UI::UIComponentMediator<PatternsRewardsTabBehaviour> {
public:
    PatternsRewardsTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    PatternsRewardsTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                               Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

protected:
    void OnRegister() override;
};

class PatternsStarTourneyTabBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "PatternsStarTourneyTabBehaviour";

    struct LeagueAward {
        std::string Name;  // a league code
        std::shared_ptr<Platform::UI::Localize> LocParamsPercents;  // may be absent
        std::shared_ptr<Platform::UI::Text> TxtBoosters, TxtTickets;
    };

    // The first entry of that code shows the award, and its percentage text the share; false
    // when no entry has the code.
    bool SetLeagueAward(const std::string& code, std::int32_t tickets, std::int32_t boosters, double share);
    const std::vector<LeagueAward>& LeaguesAwards() const { return _leaguesAwards; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::vector<LeagueAward> _leaguesAwards;
};

class PatternsStarTourneyTabMediator final
    : public Engine::UI::UIComponentMediator<PatternsStarTourneyTabBehaviour> {
public:
    PatternsStarTourneyTabMediator(const Engine::UI::UIComponentConfigBase* config,
                                   const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view, true) {}
    PatternsStarTourneyTabMediator(const Engine::UI::UIComponentConfigBase* config,
                                   const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container), true) {}

protected:
    void OnRegister() override;
};

}  // namespace Project::UI
