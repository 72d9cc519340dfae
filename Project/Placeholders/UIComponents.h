#pragma once
// PLACEHOLDERS (see Placeholder.h) of the views the game's UI catalogues name: the lobby panels,
// the game screen's panels, the chat, the tutorial, the popups of the shop, promotions, rewards,
// social and meta-game features, and the tabs of the tabbed popups. One pattern serves them all,
// instantiated here under each real class name, so type identity and the sharing the tables rely
// on hold (StatusBar and StatusBarMobile share UIComponentExtension<StatusBarMediator>). Each
// shows a plain kit view from its generated template (PlaceholderTemplates) and closes on
// HideUIComponent like any component. Each is replaced, whole, when its feature is built.
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIPopups.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Framework/Patterns/Mediator.h"

#include <string>

namespace Project::Placeholders {

using Engine::UI::SceneObjectPtr;
using Engine::UI::UIComponentConfigBase;
using Engine::UI::ViewTemplate;

// The view of a placeholder: a kit view; the named ones let a mediator ask for its own class.
class PlaceholderBehaviour : public Engine::UI::VeltraUIComponentBehaviour {};
class RoundInfoPanelBehaviour : public PlaceholderBehaviour {};
class TutorialBehaviour : public PlaceholderBehaviour {};

// A component's mediator that shows its view as soon as it is registered.
template <class Self, class TBehaviour = PlaceholderBehaviour>
class PlaceholderMediator : public Engine::UI::UIComponentMediator<TBehaviour> {
public:
    PlaceholderMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
        : Engine::UI::UIComponentMediator<TBehaviour>(config, view, true) {}
    PlaceholderMediator(const UIComponentConfigBase* config, const ViewTemplate& view,
                        SceneObjectPtr container)
        : Engine::UI::UIComponentMediator<TBehaviour>(config, view, std::move(container), true) {}
};

// A popup's mediator that shows its view as soon as it is registered.
template <class Self>
class PlaceholderPopupMediator : public Engine::UI::UIPopupMediator<PlaceholderBehaviour> {
public:
    PlaceholderPopupMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
        : UIPopupMediator(config, view, true) {}
};

#define PROJECT_PLACEHOLDER_MEDIATOR(Mediator)                    \
    class Mediator final : public PlaceholderMediator<Mediator> { \
    public:                                                       \
        using PlaceholderMediator::PlaceholderMediator;           \
    };
#define PROJECT_PLACEHOLDER_EXTENSION(Extension, Mediator)                      \
    PROJECT_PLACEHOLDER_MEDIATOR(Mediator)                                      \
    class Extension final : public Engine::UI::UIComponentExtension<Mediator> { \
    public:                                                                     \
        using UIComponentExtension::UIComponentExtension;                       \
    };
#define PROJECT_PLACEHOLDER_POPUP_MEDIATOR(Mediator)                   \
    class Mediator final : public PlaceholderPopupMediator<Mediator> { \
    public:                                                            \
        using PlaceholderPopupMediator::PlaceholderPopupMediator;      \
    };
#define PROJECT_PLACEHOLDER_POPUP_EXTENSION(Extension, Mediator)            \
    PROJECT_PLACEHOLDER_POPUP_MEDIATOR(Mediator)                            \
    class Extension final : public Engine::UI::UIPopupExtension<Mediator> { \
    public:                                                                 \
        using UIPopupExtension::UIPopupExtension;                           \
    };

// Component mediators under UIComponentExtension.
PROJECT_PLACEHOLDER_MEDIATOR(PendingScreenMediator)
PROJECT_PLACEHOLDER_MEDIATOR(ShadedScreenMediator)
PROJECT_PLACEHOLDER_MEDIATOR(ShadedScreenModalMediator)
PROJECT_PLACEHOLDER_MEDIATOR(BackgroundMediator)
PROJECT_PLACEHOLDER_MEDIATOR(TrayNotificationMediator)
PROJECT_PLACEHOLDER_MEDIATOR(StatusBarMediator)
PROJECT_PLACEHOLDER_MEDIATOR(LobbyTournamentPanelMediator)
PROJECT_PLACEHOLDER_MEDIATOR(LobbyCollectionPanelMediator)
PROJECT_PLACEHOLDER_MEDIATOR(RoundInfoPanelMobileMediator)
PROJECT_PLACEHOLDER_MEDIATOR(RoundInfoPanelMobileGameMediator)
PROJECT_PLACEHOLDER_MEDIATOR(ChatFastMessagesMediator)
PROJECT_PLACEHOLDER_MEDIATOR(ChatSettingsMediator)
PROJECT_PLACEHOLDER_MEDIATOR(ChatSmilesMediator)
PROJECT_PLACEHOLDER_MEDIATOR(ChatFullScreenSmilesMediator)
PROJECT_PLACEHOLDER_MEDIATOR(ChatFullScreenFastMessagesMediator)
PROJECT_PLACEHOLDER_MEDIATOR(ChatBlackListMediator)
PROJECT_PLACEHOLDER_MEDIATOR(TournamentPanelMediator)
PROJECT_PLACEHOLDER_MEDIATOR(ChooseCardsMediator)
PROJECT_PLACEHOLDER_MEDIATOR(BallsMediator)
class RoundInfoPanelMediator final
    : public PlaceholderMediator<RoundInfoPanelMediator, RoundInfoPanelBehaviour> {
public:
    using PlaceholderMediator::PlaceholderMediator;
};

// The in-app web view: opens the address stored under its configuration when it is shown, and
// closes the platform's web view when it goes.
class WebViewMediator final : public PlaceholderMediator<WebViewMediator> {
public:
    using PlaceholderMediator::PlaceholderMediator;

protected:
    void OnRegister() override;
    void OnRemove() override;
};

// The preloader screen: when the guest is offered to connect the social network, it takes the
// guest choice (the screen has no buttons yet) and asks for the account.
class PreloaderMediator final : public PlaceholderMediator<PreloaderMediator> {
public:
    using PlaceholderMediator::PlaceholderMediator;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;

private:
    void OnShowPreConnectToFacebook();
};

// Components with extensions of their own.
PROJECT_PLACEHOLDER_EXTENSION(HintExtension, HintMediator)
PROJECT_PLACEHOLDER_EXTENSION(StatusBarMobileGameExtension, StatusBarMobileGameMediator)
PROJECT_PLACEHOLDER_EXTENSION(LobbyButtonsPanelExtension, LobbyButtonsPanelMediator)
PROJECT_PLACEHOLDER_EXTENSION(ChatPanelExtension, ChatPanelMediator)
PROJECT_PLACEHOLDER_EXTENSION(ChatFullScreenExtension, ChatFullScreenMediator)
PROJECT_PLACEHOLDER_EXTENSION(CardsExtension, CardsMediator)
PROJECT_PLACEHOLDER_EXTENSION(CardsMobileExtension, CardsMobileMediator)
class TutorialMediator final : public PlaceholderMediator<TutorialMediator, TutorialBehaviour> {
public:
    using PlaceholderMediator::PlaceholderMediator;
};
class TutorialExtension final : public Engine::UI::UIComponentExtension<TutorialMediator> {
public:
    using UIComponentExtension::UIComponentExtension;
};

// Popup mediators under UIPopupExtension.
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(ProvideYourEmailMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(RoundInProgressMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(PurchaseFailedMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(SettingsMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(ChooseLanguageMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(OutOfTicketsMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(ActiveCollectionMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(BeSocialMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(LikeUsPromoMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(NewQuestsPromoMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(TournamentEndRewardMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(StarTourneyEndRewardMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(ReturnPromoMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(BingoChestRewardMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(HotDealPromoMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(DailyBonusMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(HourlyBonusMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(UpdateGameMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(UpdateApplicationMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(MergeAccountsMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(AvailableQuestsMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(PermissionsMediator)
PROJECT_PLACEHOLDER_POPUP_MEDIATOR(StarTourneyPanelMediator)

// Popups with extensions of their own, and the tabbed popups.
PROJECT_PLACEHOLDER_POPUP_EXTENSION(PurchaseSuccessExtension, PurchaseSuccessMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(SelectFriendsExtension, SelectFriendsMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(PlayMobilePromoExtension, PlayMobilePromoMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(MoreGamesPromoExtension, MoreGamesPromoMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(BuyBoostersPromoExtension, BuyBoostersPromoMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(StarterPackPromoExtension, StarterPackPromoMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(LimitedTimeBundlePromoExtension, LimitedTimeBundlePromoMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(DailyWheelExtension, DailyWheelMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(RateUsPromoExtension, RateUsPromoMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(BoostersSuperPackPromoExtension, BoostersSuperPackPromoMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(HumpDaySalePromoExtension, HumpDaySalePromoMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(GetBoostersPromoExtension, GetBoostersPromoMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(ProjectSupportExtension, SupportMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(GiftCenterExtension, GiftCenterMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(ShopExtension, ShopMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(ProfileExtension, ProfileMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(RewardsExtension, RewardsMediator)
PROJECT_PLACEHOLDER_POPUP_EXTENSION(PatternsExtension, PatternsMediator)

// Tabs: under UIComponentExtension, or with extensions of their own.
PROJECT_PLACEHOLDER_EXTENSION(GiftCenterAcceptTabExtension, GiftCenterAcceptTabMediator)
PROJECT_PLACEHOLDER_MEDIATOR(GiftCenterAcceptEmptyTabMediator)
PROJECT_PLACEHOLDER_MEDIATOR(GiftCenterSendTabMediator)
PROJECT_PLACEHOLDER_MEDIATOR(PatternsMainTabMediator)
PROJECT_PLACEHOLDER_MEDIATOR(PatternsBoostersTabMediator)
PROJECT_PLACEHOLDER_MEDIATOR(PatternsRewardsTabMediator)
PROJECT_PLACEHOLDER_MEDIATOR(PatternsRubyTabMediator)
PROJECT_PLACEHOLDER_MEDIATOR(PatternsStarTourneyTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(ProfileAchievementsTabExtension, ProfileAchievementsTabMediator)
PROJECT_PLACEHOLDER_MEDIATOR(ProfileCollectionsTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(ProfileMainTabExtension, ProfileMainTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(ProfileMyFriendsTabExtension, ProfileMyFriendsTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(RewardsAchievementsTabExtension, RewardsAchievementsTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(RewardsChestsTabExtension, RewardsChestsTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(RewardsCollectionsTabExtension, RewardsCollectionsTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(RewardsLevelUpTabExtension, RewardsLevelUpTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(RewardsQuestsTabExtension, RewardsQuestsTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(RewardsStarTourneyTabExtension, RewardsStarTourneyTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(RewardsTourneyPlacementTabExtension, RewardsTourneyPlacementTabMediator)
PROJECT_PLACEHOLDER_MEDIATOR(RewardsTourneyPointsTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(ShopBoostersTabExtension, ShopBoostersTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(ShopTicketsTabExtension, ShopTicketsTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(SupportMessagesTabExtension, SupportMessagesTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(SupportMessagesOpenedTabExtension, SupportMessagesOpenedTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(SupportFormTabExtension, SupportFormTabMediator)
PROJECT_PLACEHOLDER_EXTENSION(SupportNoMessagesTabExtension, SupportNoMessagesTabMediator)

#undef PROJECT_PLACEHOLDER_MEDIATOR
#undef PROJECT_PLACEHOLDER_EXTENSION
#undef PROJECT_PLACEHOLDER_POPUP_MEDIATOR
#undef PROJECT_PLACEHOLDER_POPUP_EXTENSION

// The generated templates of the catalogues' views (a named root with a kit element that fades
// in and out, the view class, and a caption naming the component for `dump`), registered once
// under each packaged path the catalogues name that has no template of its own; the behaviour
// classes are registered with them. A path outside the catalogues stays a missing template.
void RegisterPlaceholderTemplates();

}  // namespace Project::Placeholders
