#pragma once
// The members of the game UI's family that live here, each a thin final class over the generic
// member (FamilyTable.h).
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIPopups.h"
#include "Project/UI/Impl/Family/FamilyTable.h"
#include "Project/UI/Impl/View/Chat/ChatFullScreenViews.h"
#include "Project/UI/Impl/View/Chat/ChatPanelViews.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanel.h"
#include "Project/UI/Impl/View/Components/StatusBarViews.h"
#include "Project/UI/Impl/View/Popups/Bonus/DailyWheelViews.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterAcceptTab.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterViews.h"
#include "Project/UI/Impl/View/Popups/Promotions/OfferPromoMediators.h"
#include "Project/UI/Impl/View/Popups/Promotions/PromotionMediators.h"
#include "Project/UI/Impl/View/Popups/Patterns/PatternsViews.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTab.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTab.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMyFriendsTab.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileViews.h"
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

namespace Project::UI {

#define PROJECT_UI_FAMILY_MEMBER(Extension, Base, Mediator)                              \
    class Extension final : public FamilyMember<Extension, Engine::UI::Base<Mediator>> { \
    public:                                                                              \
        using FamilyMember::FamilyMember;                                                \
    };

// Components and tabs.
PROJECT_UI_FAMILY_MEMBER(ChatFullScreenExtension, UIComponentExtension, ChatFullScreenMediator)
PROJECT_UI_FAMILY_MEMBER(ChatPanelExtension, UIComponentExtension, ChatPanelMediator)
PROJECT_UI_FAMILY_MEMBER(GiftCenterAcceptTabExtension, UIComponentExtension, GiftCenterAcceptTabMediator)
PROJECT_UI_FAMILY_MEMBER(LobbyButtonsPanelExtension, UIComponentExtension, LobbyButtonsPanelMediator)
PROJECT_UI_FAMILY_MEMBER(ProfileAchievementsTabExtension, UIComponentExtension, ProfileAchievementsTabMediator)
PROJECT_UI_FAMILY_MEMBER(ProfileMainTabExtension, UIComponentExtension, ProfileMainTabMediator)
PROJECT_UI_FAMILY_MEMBER(ProfileMyFriendsTabExtension, UIComponentExtension, ProfileMyFriendsTabMediator)
PROJECT_UI_FAMILY_MEMBER(RewardsAchievementsTabExtension, UIComponentExtension,
                         RewardsAchievementsTabMediator)
PROJECT_UI_FAMILY_MEMBER(RewardsChestsTabExtension, UIComponentExtension, RewardsChestsTabMediator)
PROJECT_UI_FAMILY_MEMBER(RewardsCollectionsTabExtension, UIComponentExtension,
                         RewardsCollectionsTabMediator)
PROJECT_UI_FAMILY_MEMBER(RewardsLevelUpTabExtension, UIComponentExtension, RewardsLevelUpTabMediator)
PROJECT_UI_FAMILY_MEMBER(RewardsQuestsTabExtension, UIComponentExtension, RewardsQuestsTabMediator)
PROJECT_UI_FAMILY_MEMBER(RewardsStarTourneyTabExtension, UIComponentExtension,
                         RewardsStarTourneyTabMediator)
PROJECT_UI_FAMILY_MEMBER(RewardsTourneyPlacementTabExtension, UIComponentExtension,
                         RewardsTourneyPlacementTabMediator)
PROJECT_UI_FAMILY_MEMBER(ShopBoostersTabExtension, UIComponentExtension, ShopBoostersTabMediator)
PROJECT_UI_FAMILY_MEMBER(ShopTicketsTabExtension, UIComponentExtension, ShopTicketsTabMediator)
PROJECT_UI_FAMILY_MEMBER(StatusBarMobileGameExtension, UIComponentExtension, StatusBarMobileGameMediator)
PROJECT_UI_FAMILY_MEMBER(SupportMessagesExtension, UIComponentExtension, SupportMessagesMediator)

// Popups.
PROJECT_UI_FAMILY_MEMBER(BoostersSuperPackPromoExtension, UIPopupExtension, BoostersSuperPackPromoMediator)
PROJECT_UI_FAMILY_MEMBER(BuyBoostersPromoExtension, UIPopupExtension, BuyBoostersPromoMediator)
PROJECT_UI_FAMILY_MEMBER(DailyWheelExtension, UIPopupExtension, DailyWheelMediator)
PROJECT_UI_FAMILY_MEMBER(GetBoostersPromoExtension, UIPopupExtension, GetBoostersPromoMediator)
PROJECT_UI_FAMILY_MEMBER(GiftCenterExtension, UIPopupExtension, GiftCenterMediator)
PROJECT_UI_FAMILY_MEMBER(HumpDaySalePromoExtension, UIPopupExtension, HumpDaySalePromoMediator)
PROJECT_UI_FAMILY_MEMBER(LimitedTimeBundlePromoExtension, UIPopupExtension,
                         LimitedTimeBundlePromoMediator)
PROJECT_UI_FAMILY_MEMBER(MoreGamesPromoExtension, UIPopupExtension, MoreGamesPromoMediator)
PROJECT_UI_FAMILY_MEMBER(PatternsExtension, UIPopupExtension, PatternsMediator)
PROJECT_UI_FAMILY_MEMBER(PlayMobilePromoExtension, UIPopupExtension, PlayMobilePromoMediator)
PROJECT_UI_FAMILY_MEMBER(ProfileExtension, UIPopupExtension, ProfileMediator)
PROJECT_UI_FAMILY_MEMBER(PurchaseSuccessExtension, UIPopupExtension, PurchaseSuccessMediator)
PROJECT_UI_FAMILY_MEMBER(RateUsPromoExtension, UIPopupExtension, RateUsPromoMediator)
PROJECT_UI_FAMILY_MEMBER(RewardsExtension, UIPopupExtension, RewardsMediator)
PROJECT_UI_FAMILY_MEMBER(SelectFriendsExtension, UIPopupExtension, SelectFriendsMediator)
PROJECT_UI_FAMILY_MEMBER(ShopExtension, UIPopupExtension, ShopMediator)
PROJECT_UI_FAMILY_MEMBER(StarterPackPromoExtension, UIPopupExtension, StarterPackPromoMediator)

#undef PROJECT_UI_FAMILY_MEMBER

}  // namespace Project::UI
