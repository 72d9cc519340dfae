#pragma once
// The members of the game UI's family made from the rows (UICatalogueRows.h): each row whose
// member column is Member(Extension, Mediator, commands) makes here the thin final class
//
//     class Extension final : public FamilyMember<Extension, Engine::UI::UIPopupExtension<Mediator>> {
//     public:
//         using FamilyMember::FamilyMember;
//     };
//
// (over UIComponentExtension for a component or a tab); an OwnMember row's class stands beside its
// views. PROJECT_UI_POPUP_CLASS and PROJECT_UI_COMPONENT_CLASS give the extension class that a
// row's member column names, to the catalogues and to the family table.
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIPopups.h"
#include "Project/GameUI/API/UICatalogueRows.h"
#include "Project/UI/Impl/Family/FamilyTable.h"
#include "Project/UI/Impl/View/Chat/ChatFullScreenViews.h"
#include "Project/UI/Impl/View/Chat/ChatPanelViews.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanel.h"
#include "Project/UI/Impl/View/Components/StatusBarViews.h"
#include "Project/UI/Impl/View/Popups/Bonus/DailyWheelViews.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterAcceptTab.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterViews.h"
#include "Project/UI/Impl/View/Popups/Patterns/PatternsViews.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTab.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTab.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMyFriendsTab.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileViews.h"
#include "Project/UI/Impl/View/Popups/Promotions/OfferPromoMediators.h"
#include "Project/UI/Impl/View/Popups/Promotions/PromotionMediators.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsAchievementsTab.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsChestsTab.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsCollectionsTab.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsLevelUpTab.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsQuestsTab.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsStarTourneyTab.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTourneyPlacementTab.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsViews.h"
#include "Project/UI/Impl/View/Popups/Shop/PurchaseViews.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopTabs/ShopTabsViews.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopViews.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsViews.h"
#include "Project/UI/Impl/View/Popups/Support/SupportTabsViews.h"
#include "Project/UI/Impl/View/Popups/Support/SupportViews.h"

namespace Project::UI {

// The extension class of a member column: a popup's, and a component's or a tab's.
#define PROJECT_UI_POPUP_CLASS(member) PROJECT_UI_POPUP_CLASS_##member
#define PROJECT_UI_POPUP_CLASS_Plain(Mediator) Engine::UI::UIPopupExtension<Mediator>
#define PROJECT_UI_POPUP_CLASS_Own(Extension) Extension
#define PROJECT_UI_POPUP_CLASS_Member(Extension, ...) Extension
#define PROJECT_UI_POPUP_CLASS_OwnMember(Extension, ...) Extension
#define PROJECT_UI_POPUP_CLASS_SameMember(Extension) Extension
#define PROJECT_UI_COMPONENT_CLASS(member) PROJECT_UI_COMPONENT_CLASS_##member
#define PROJECT_UI_COMPONENT_CLASS_Plain(Mediator) Engine::UI::UIComponentExtension<Mediator>
#define PROJECT_UI_COMPONENT_CLASS_Own(Extension) Extension
#define PROJECT_UI_COMPONENT_CLASS_Member(Extension, ...) Extension
#define PROJECT_UI_COMPONENT_CLASS_OwnMember(Extension, ...) Extension
#define PROJECT_UI_COMPONENT_CLASS_SameMember(Extension) Extension

// The class of a Member row, over the popup's or the component's extension of its mediator.
#define PROJECT_UI_FAMILY_CLASS(Extension, Base, Mediator)                               \
    class Extension final : public FamilyMember<Extension, Engine::UI::Base<Mediator>> { \
    public:                                                                              \
        using FamilyMember::FamilyMember;                                                \
    };
#define PROJECT_UI_POPUP_MEMBER(Entry, asset, modality, scaleOrTabs, member) PROJECT_UI_POPUP_MEMBER_##member
#define PROJECT_UI_POPUP_MEMBER_Member(Extension, Mediator, commands) \
    PROJECT_UI_FAMILY_CLASS(Extension, UIPopupExtension, Mediator)
#define PROJECT_UI_COMPONENT_MEMBER(Entry, nameOrAsset, assetOrLayer, member) \
    PROJECT_UI_COMPONENT_MEMBER_##member
#define PROJECT_UI_COMPONENT_MEMBER_Member(Extension, Mediator, commands) \
    PROJECT_UI_FAMILY_CLASS(Extension, UIComponentExtension, Mediator)
#define PROJECT_UI_POPUP_MEMBER_Plain(...)
#define PROJECT_UI_POPUP_MEMBER_Own(...)
#define PROJECT_UI_POPUP_MEMBER_OwnMember(...)
#define PROJECT_UI_POPUP_MEMBER_SameMember(...)
#define PROJECT_UI_COMPONENT_MEMBER_Plain(...)
#define PROJECT_UI_COMPONENT_MEMBER_Own(...)
#define PROJECT_UI_COMPONENT_MEMBER_OwnMember(...)
#define PROJECT_UI_COMPONENT_MEMBER_SameMember(...)

// Popups, tabbed popups, tabs and components.
PROJECT_UI_POPUPS(PROJECT_UI_POPUP_MEMBER)
PROJECT_UI_TABBED_POPUPS(PROJECT_UI_POPUP_MEMBER)
#define PROJECT_UI_TAB_MEMBERS(Table, ROWS, ...) ROWS(PROJECT_UI_COMPONENT_MEMBER)
PROJECT_UI_TAB_TABLES(PROJECT_UI_TAB_MEMBERS)
#undef PROJECT_UI_TAB_MEMBERS
PROJECT_UI_COMPONENTS(PROJECT_UI_COMPONENT_MEMBER)

}  // namespace Project::UI
