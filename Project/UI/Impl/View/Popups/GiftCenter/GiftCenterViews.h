#pragma once
// The gift centre popup's shell and its two simple tabs.
//
// The shell: the tab buttons "Accept" and "Send", a header, a close button and "TabRoot" where the
// open tab shows. The tab opens once the show animation has ended, at the tab the opener asked for
// ("NextTabState"); a tab button plays the click and opens its tab, and the open tab's button only
// re-lights it. Closing closes the current tab (the empty accept tab too) and forgets the tab states.
//
// The send tab: give or ask for tickets or boosters, each opening the friend picker set up for it.
// The empty accept tab: ask friends for tickets, or invite friends. It does not follow the
// player's messages: it stays until a tab button is clicked.
//
// Templates: "Popups/GiftCenter", behaviour "GiftCenterBehaviour" with the tab buttons of
// TabButtonRow ("tab0" Accept, "tab1" Send), "txtHeader", "btnClose" and "tabRoot".
// "Popups/GiftCenterTabs/GiftCenterSendTab", behaviour "GiftCenterSendTabBehaviour" with the parts
// "btnTicketsGive", "btnTicketsAsk", "btnBoostersGive" and "btnBoostersAsk".
// "Popups/GiftCenterTabs/GiftCenterAcceptEmptyTab", behaviour "GiftCenterAcceptEmptyTabBehaviour"
// with the parts "btnInviteFriends" and "btnAskForGift".
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIPopups.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/View/Common/TabButtonRow.h"
#include "Project/UI/Impl/View/Common/TabbedPopupMediator.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Project::UI {

class GiftCenterBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "GiftCenterBehaviour";

    std::function<void(const std::string&)> OpenTabAction;

    // In list order: the named button lit (active sprite, TextWhite), the others not.
    void SetActiveTab(const std::optional<std::string>& tabName) { _tabs.Paint(tabName); }
    // Where the tabs show (the view itself when the template has no tab root).
    std::shared_ptr<Platform::SceneObject> TabRoot() const;

    const TabButtonRow& Tabs() const { return _tabs; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    TabButtonRow _tabs;
    std::shared_ptr<Platform::SceneObject> _tabRoot;
    std::shared_ptr<Platform::UI::Button> _btnClose;
    std::uint64_t _closeListener = 0;
};

// The gift center's tabs open in the view's tab root (TabbedPopupMediator).
class GiftCenterMediator final : public TabbedPopupMediator<GiftCenterBehaviour> {
public:
    GiftCenterMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view);

protected:
    void OnRegister() override;
    Engine::UI::SceneObjectPtr TabRoot() const override;
};

// A view of a few buttons, each calling its action.
template <std::size_t N>
class GiftCenterButtonsBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    std::array<std::function<void()>, N> Actions;

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    virtual std::array<const char*, N> PartNames() const = 0;
    void OnDestroy() override;

private:
    std::array<std::shared_ptr<Platform::UI::Button>, N> _buttons;
};

class GiftCenterSendTabBehaviour final : public GiftCenterButtonsBehaviour<4> {
public:
    static constexpr const char* ClassName = "GiftCenterSendTabBehaviour";
    enum Action : std::size_t { TicketsGive = 0, TicketsAsk = 1, BoostersGive = 2, BoostersAsk = 3 };

protected:
    std::array<const char*, 4> PartNames() const override {
        return {"btnTicketsGive", "btnTicketsAsk", "btnBoostersGive", "btnBoostersAsk"};
    }
};

class GiftCenterAcceptEmptyTabBehaviour final : public GiftCenterButtonsBehaviour<2> {
public:
    static constexpr const char* ClassName = "GiftCenterAcceptEmptyTabBehaviour";
    enum Action : std::size_t { InviteFriends = 0, AskForGift = 1 };

protected:
    std::array<const char*, 2> PartNames() const override { return {"btnInviteFriends", "btnAskForGift"}; }
};

class GiftCenterSendTabMediator final : public Engine::UI::UIComponentMediator<GiftCenterSendTabBehaviour> {
public:
    GiftCenterSendTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    GiftCenterSendTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                              Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

protected:
    void OnRegister() override;
    void OnRemove() override;
};

class GiftCenterAcceptEmptyTabMediator final
    : public Engine::UI::UIComponentMediator<GiftCenterAcceptEmptyTabBehaviour> {
public:
    GiftCenterAcceptEmptyTabMediator(const Engine::UI::UIComponentConfigBase* config,
                                     const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    GiftCenterAcceptEmptyTabMediator(const Engine::UI::UIComponentConfigBase* config,
                                     const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

protected:
    void OnRegister() override;
    void OnRemove() override;
};

}  // namespace Project::UI
