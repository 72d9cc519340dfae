#pragma once
// The rows of the game's UI: one row per popup, tabbed popup, tab and component, with every
// column it has, keyed by its entry's name. Everything else is made from these rows:
//
//   - the catalogues' accessors (PopupConfig::Settings(), ... in UICatalogues.h) and their entries
//     (UICatalogues.cpp), each held under its own name, so a row's place in its table only decides
//     where it stands in GetList and in the popup model;
//   - the family of members with commands of their own (FamilyExtensions.h declares a member's
//     class, FamilyTable.cpp writes its row, its commands in bind order).
//
// This header includes nothing and expands nothing: the columns name classes of Project/UI that
// only the files expanding them include. Adding a popup is one row here and its folder.
//
// The columns:
//   asset     the view template, an accessor of Project/Assets (a template table or a group; a
//             group's first member is the entry's own template)
//   modality  Modal (on the ModalPopups layer) or Modeless (on Popups)
//   scale     PopupScale (0.8) or KitScale (the kit's own, zero); the mobile scale is always KitScale
//   layer     a component's SceneLayerConfig accessor
//   tabs      a tabbed popup's tab catalogue
//   member    what shows the entry:
//       Plain(Mediator)                       the framework's extension of the mediator, no commands
//       Own(Extension)                        an extension of its own, declared with its views
//       Member(Extension, Mediator, commands) a family member: its class is made in
//                                             FamilyExtensions.h
//       OwnMember(Extension, Mediator, commands)
//                                             a family member declared with its views (a
//                                             FamilyMember over its mediator's extension)
//       SameMember(Extension)                 the member of an earlier row, which serves this
//                                             entry too
//   commands  (Built<Command>(key), ...), in bind order; the member binds them before its mediator
//             registers and unbinds them after it has gone, except a Guarded one (a promotion's
//             completion), which it binds only while unbound and never unbinds.
//
// The sounds are the catalogue's: Click on every entry, UsualPopupOpen on a popup's show and hide.

// clang-format off

// The five round-end commands both card views bind.
#define PROJECT_UI_CARDS_COMMANDS                                                                                    \
    (Built<BingoGame::UpdateCardsCommand>(BingoGame::BingoGameNoticeKey::UpdateCards),                               \
     Built<BingoGame::PreRewardsStartNextAnimationCommand>(BingoGame::PreRewardsNoticeKey::StartNextAnimation),      \
     Built<BingoGame::PreRewardsShowMissesCommand>(BingoGame::PreRewardsNoticeKey::ShowMisses),                      \
     Built<BingoGame::PreRewardsShowBingoChestCommand>(BingoGame::PreRewardsNoticeKey::ShowBingoChest),              \
     Built<BingoGame::PreRewardsShowScoreCommand>(BingoGame::PreRewardsNoticeKey::ShowScore))

// The 36 plain popups: X(Entry, asset, modality, scale, member) makes PopupConfig::Entry().
#define PROJECT_UI_POPUPS(X)                                                                                         \
    X(SystemMessage, PopupAssetConfig::SystemMessage, Modal, PopupScale, Plain(SystemMessageMediator))               \
    X(ProvideYourEmail, PopupAssetConfig::ProvideYourEmail, Modal, PopupScale, Plain(ProvideYourEmailMediator))      \
    X(RoundInProgress, PopupAssetConfig::RoundInProgress, Modal, PopupScale, Plain(RoundInProgressMediator))         \
    X(PurchaseSuccess, PopupAssetConfig::PurchaseSuccess, Modal, PopupScale,                                         \
      Member(PurchaseSuccessExtension, PurchaseSuccessMediator,                                                      \
             (Built<PurchaseSuccessApplyDataCommand>(PurchaseSuccessNoticeKey::ApplyData))))                         \
    X(PurchaseFailed, PopupAssetConfig::PurchaseFailed, Modal, PopupScale, Plain(PurchaseFailedMediator))            \
    X(Settings, PopupAssetConfig::Settings, Modeless, PopupScale, Plain(SettingsMediator))                           \
    X(ChooseLanguage, PopupAssetGroupConfig::ChooseLanguageAssetGroup, Modal, PopupScale,                            \
      Plain(ChooseLanguageMediator))                                                                                 \
    X(SelectFriends, PopupAssetGroupConfig::SelectFriendsAssetGroup, Modal, PopupScale,                              \
      Member(SelectFriendsExtension, SelectFriendsMediator,                                                          \
             (Built<SelectFriendsInitializePopupCommand>(SelectFriendsNoticeKey::InitializePopup),                   \
              Built<SelectFriendsUpdateFriendsCommand>(SelectFriendsNoticeKey::UpdateFriends))))                     \
    X(OutOfTickets, PopupAssetConfig::OutOfTickets, Modeless, PopupScale, Plain(Project::UI::OutOfTicketsMediator))  \
    X(ActiveCollection, PopupAssetConfig::ActiveCollection, Modal, PopupScale, Plain(ActiveCollectionMediator))      \
    X(BeSocial, PopupAssetConfig::BeSocial, Modal, PopupScale, Plain(BeSocialMediator))                              \
    X(LikeUsPromo, PopupAssetConfig::LikeUsPromo, Modeless, PopupScale, Plain(LikeUsPromoMediator))                  \
    X(NewQuestsPromo, PopupAssetConfig::NewQuestsPromo, Modeless, PopupScale,                                        \
      Plain(Project::UI::NewQuestsPromoMediator))                                                                    \
    X(PlayMobilePromo, PopupAssetConfig::PlayMobilePromo, Modeless, PopupScale,                                      \
      Member(PlayMobilePromoExtension, PlayMobilePromoMediator,                                                      \
             (Built<Promo::PlayMobilePromoCompleteCommand>(Promo::PromoCompleteNoticeKey::PlayMobilePromoComplete,   \
                                                           Guarded))))                                               \
    X(MoreGamesPromo, PopupAssetGroupConfig::MoreGamesAssetGroup, Modeless, PopupScale,                              \
      Member(MoreGamesPromoExtension, MoreGamesPromoMediator,                                                        \
             (Built<Promo::MoreGamesPromoCompleteCommand>(Promo::PromoCompleteNoticeKey::MoreGamesPromoComplete,     \
                                                          Guarded))))                                                \
    X(BuyBoostersPromo, PopupAssetConfig::BuyBoostersPromo, Modeless, PopupScale,                                    \
      Member(BuyBoostersPromoExtension, BuyBoostersPromoMediator,                                                    \
             (Built<Promo::BuyBoostersPromoCompleteCommand>(Promo::PromoCompleteNoticeKey::BuyBoostersPromoComplete, \
                                                            Guarded))))                                              \
    X(TournamentEndReward, PopupAssetConfig::TournamentEndReward, Modeless, PopupScale,                              \
      Plain(TournamentEndRewardMediator))                                                                            \
    X(StarTourneyEndReward, PopupAssetConfig::StarTourneyEndReward, Modeless, PopupScale,                            \
      Plain(StarTourneyEndRewardMediator))                                                                           \
    X(ReturnPromo, PopupAssetConfig::ReturnPromo, Modeless, PopupScale, Plain(ReturnPromoMediator))                  \
    X(StarterPackPromo, PopupAssetConfig::StarterPackPromo, Modeless, PopupScale,                                    \
      Member(StarterPackPromoExtension, StarterPackPromoMediator,                                                    \
             (Built<UpdateStarterPackPromoCommand>(Promo::ProjectPromoNoticeKey::UpdateStarterPack),                 \
              Built<Promo::StarterPackPromoCompleteCommand>(Promo::PromoCompleteNoticeKey::StarterPackPromoComplete, \
                                                            Guarded))))                                              \
    X(LimitedTimeBundlePromo, PopupAssetConfig::LimitedTimeBundlePromo, Modeless, PopupScale,                        \
      Member(LimitedTimeBundlePromoExtension, LimitedTimeBundlePromoMediator,                                        \
             (Built<UpdateLimitedTimeBundlePromoCommand>(Promo::ProjectPromoNoticeKey::UpdateLimitedTimeBundlePack), \
              Built<Promo::LimitedTimeBundlePromoCompleteCommand>(                                                   \
                  Promo::PromoCompleteNoticeKey::LimitedTimeBundlePromoComplete, Guarded))))                         \
    X(BingoChestReward, PopupAssetConfig::BingoChestReward, Modeless, PopupScale, Plain(BingoChestRewardMediator))   \
    X(HotDealPromo, PopupAssetConfig::HotDealPromo, Modeless, PopupScale, Plain(HotDealPromoMediator))               \
    X(DailyBonus, PopupAssetConfig::DailyBonus, Modeless, PopupScale, Plain(DailyBonusMediator))                     \
    X(HourlyBonus, PopupAssetConfig::HourlyBonus, Modeless, PopupScale, Plain(HourlyBonusMediator))                  \
    X(UpdateGame, PopupAssetConfig::UpdateGame, Modal, PopupScale, Plain(UpdateGameMediator))                        \
    X(UpdateApplication, PopupAssetConfig::UpdateApplication, Modal, PopupScale, Plain(UpdateApplicationMediator))   \
    X(DailyWheel, PopupAssetConfig::DailyWheel, Modal, KitScale,                                                     \
      Member(DailyWheelExtension, DailyWheelMediator,                                                                \
             (Built<DailyWheelInitializePopupCommand>(Bonus::ProjectDailyWheelNoticeKey::InitializePopup))))         \
    X(MergeAccounts, PopupAssetConfig::MergeAccounts, Modal, PopupScale, Plain(MergeAccountsMediator))               \
    X(AvailableQuests, PopupAssetGroupConfig::AvailableQuestsGroup, Modeless, KitScale,                              \
      Plain(AvailableQuestsMediator))                                                                                \
    X(RateUsPromo, PopupAssetConfig::RateUsPromo, Modeless, PopupScale,                                              \
      Member(RateUsPromoExtension, RateUsPromoMediator, ()))                                                         \
    X(BoostersSuperPackPromo, PopupAssetConfig::BoostersSuperPackPromo, Modeless, PopupScale,                        \
      Member(BoostersSuperPackPromoExtension, BoostersSuperPackPromoMediator,                                        \
             (Built<Promo::BoostersSuperPackPromoComplete>(                                                          \
                 Promo::PromoCompleteNoticeKey::BoostersSuperPackPromoComplete, Guarded))))                          \
    X(HumpDaySalePromo, PopupAssetConfig::HumpDaySalePromo, Modeless, PopupScale,                                    \
      Member(HumpDaySalePromoExtension, HumpDaySalePromoMediator,                                                    \
             (Built<Promo::HumpDaySalePromoCompleteCommand>(Promo::PromoCompleteNoticeKey::HumpDaySalePromoComplete, \
                                                            Guarded))))                                              \
    X(GetBoostersPromo, PopupAssetGroupConfig::GetBoostersPromoAssetGroup, Modeless, PopupScale,                     \
      Member(GetBoostersPromoExtension, GetBoostersPromoMediator,                                                    \
             (Built<Promo::GetBoostersPromoCompleteCommand>(Promo::PromoCompleteNoticeKey::GetBoostersPromoComplete, \
                                                            Guarded),                                                \
              Built<GetBoostersPromoUpdateBoosterProductsCommand>(                                                   \
                  Promo::GetBoostersPromoNoticeKey::UpdateBoosterProducts),                                          \
              Built<GetBoostersPromoUpdateBoostersCommand>(Promo::GetBoostersPromoNoticeKey::UpdateBoosters))))      \
    X(Permissions, PopupAssetConfig::Permissions, Modal, PopupScale, Plain(PermissionsMediator))                     \
    X(StarTourneyPanel, PopupAssetConfig::StarTourneyPanel, Modal, KitScale, Plain(StarTourneyPanelMediator))

// The six tabbed popups: X(Entry, asset, modality, tabs, member) makes TabbedPopupConfig::Entry().
// Their scale is PopupScale.
#define PROJECT_UI_TABBED_POPUPS(X)                                                                                  \
    X(Support, PopupAssetGroupConfig::SupportAssetGroup, Modal, SupportTabConfig,                                    \
      Member(ProjectSupportExtension, SupportMediator,                                                               \
             (Built<Support::SupportOpenTabCommand>(Support::ProjectSupportNoticeKey::OpenTab),                      \
              Built<Support::SupportCloseTabCommand>(Support::ProjectSupportNoticeKey::CloseTab))))                  \
    X(GiftCenter, PopupAssetGroupConfig::GiftCenterAssetGroup, Modeless, GiftCenterTabConfig,                        \
      Member(GiftCenterExtension, GiftCenterMediator,                                                                \
             (Built<GiftCenterOpenTabCommand>(GiftCenterNoticeKey::OpenTab),                                         \
              Built<GiftCenterCloseTabCommand>(GiftCenterNoticeKey::CloseTab))))                                     \
    X(Shop, PopupAssetGroupConfig::ShopAssetGroup, Modeless, ShopTabConfig,                                          \
      Member(ShopExtension, ShopMediator,                                                                            \
             (Built<ShopOpenTabCommand>(ShopNoticeKey::OpenTab), Built<ShopCloseTabCommand>(ShopNoticeKey::CloseTab),\
              Built<ShopBuyProductCommand>(ShopNoticeKey::BuyProduct))))                                             \
    /* Modal: it opens in front of the rewards popup (its get-reward button) and leaves it shown. */                 \
    X(Profile, PopupAssetGroupConfig::ProfileAssetGroup, Modal, ProfileTabConfig,                                    \
      Member(ProfileExtension, ProfileMediator,                                                                      \
             (Built<ProfileOpenTabCommand>(ProfileNoticeKey::OpenTab),                                               \
              Built<ProfileCloseTabCommand>(ProfileNoticeKey::CloseTab))))                                           \
    X(Rewards, PopupAssetGroupConfig::RewardsAssetGroup, Modeless, RewardsTabConfig,                                 \
      Member(RewardsExtension, RewardsMediator,                                                                      \
             (Built<Rewards::RewardsOpenTabCommand>(RewardsNoticeKey::OpenTab),                                      \
              Built<Rewards::RewardsCloseTabCommand>(RewardsNoticeKey::CloseTab),                                    \
              Built<Rewards::RewardsOpenNextTabCommand>(RewardsNoticeKey::OpenNextTab),                              \
              Built<Rewards::RewardsGetAnimationSpeedCommand>(RewardsNoticeKey::GetAnimationSpeed),                  \
              Built<Rewards::RewardsSetAnimationSpeedCommand>(RewardsNoticeKey::SetAnimationSpeed),                  \
              Built<Rewards::RewardsUpdateRatingCommand>(RewardsNoticeKey::UpdateRating),                            \
              Built<Rewards::RewardsUpdateRoundInfoCommand>(RewardsNoticeKey::UpdateRoundInfo),                      \
              Built<Rewards::RewardsUpdateQuestsCommand>(RewardsNoticeKey::UpdateQuests))))                          \
    X(Patterns, PopupAssetGroupConfig::PatternsAssetGroup, Modeless, PatternsTabConfig,                              \
      Member(PatternsExtension, PatternsMediator,                                                                    \
             (Built<PatternsOpenTabCommand>(PatternsNoticeKey::OpenTab),                                             \
              Built<PatternsCloseTabCommand>(PatternsNoticeKey::CloseTab))))

// The tab tables, one per tabbed popup: X(Table, ROWS, templates) makes the tab catalogue Table
// (UICatalogues.h) of the rows ROWS, whose templates come from the template table `templates`.
#define PROJECT_UI_TAB_TABLES(X)                                                                                     \
    X(GiftCenterTabConfig, PROJECT_UI_GIFT_CENTER_TABS, GiftCenterTabAssetConfig)                                    \
    X(PatternsTabConfig, PROJECT_UI_PATTERNS_TABS, PatternAssetConfig)                                               \
    X(ProfileTabConfig, PROJECT_UI_PROFILE_TABS, ProfileAssetConfig)                                                 \
    X(RewardsTabConfig, PROJECT_UI_REWARDS_TABS, RewardsAssetConfig)                                                 \
    X(ShopTabConfig, PROJECT_UI_SHOP_TABS, ShopTabAssetConfig)                                                       \
    X(SupportTabConfig, PROJECT_UI_SUPPORT_TABS, SupportTabAssetConfig)

// The tabs of each table: X(Entry, "tab name", asset, member) makes Table::Entry(), the tab of
// that name, of the table named beside it. A tabbed popup opens at the first tab by name.

// GiftCenterTabConfig
#define PROJECT_UI_GIFT_CENTER_TABS(X)                                                                               \
    X(GiftCenterAcceptTab, "Accept", GiftCenterTabAssetConfig::GiftCenterAcceptTab,                                  \
      Member(GiftCenterAcceptTabExtension, GiftCenterAcceptTabMediator,                                              \
             (Built<GiftCenterUpdateRequestsCommand>(GiftCenterNoticeKey::UpdateRequests))))                         \
    X(GiftCenterAcceptEmptyTab, "AcceptEmpty", GiftCenterTabAssetConfig::GiftCenterAcceptEmptyTab,                   \
      Plain(GiftCenterAcceptEmptyTabMediator))                                                                       \
    X(GiftCenterSendTab, "Send", GiftCenterTabAssetConfig::GiftCenterSendTab, Plain(GiftCenterSendTabMediator))

// PatternsTabConfig
#define PROJECT_UI_PATTERNS_TABS(X)                                                                                  \
    X(PatternsMainTab, "0", PatternAssetConfig::PatternsMainTab, Plain(PatternsMainTabMediator))                     \
    X(PatternsBoostersTab, "1", PatternAssetConfig::PatternsBoostersTab, Plain(PatternsBoostersTabMediator))         \
    X(PatternsRewardsTab, "2", PatternAssetConfig::PatternsRewardsTab, Plain(PatternsRewardsTabMediator))            \
    X(PatternsRubyTab, "3", PatternAssetConfig::PatternsRubyTab, Plain(PatternsRubyTabMediator))                     \
    X(PatternsStarTourneyTab, "4", PatternAssetConfig::PatternsStarTourneyTab, Plain(PatternsStarTourneyTabMediator))

// ProfileTabConfig
#define PROJECT_UI_PROFILE_TABS(X)                                                                                   \
    X(ProfileAchievementsTab, "Achievements", ProfileAssetConfig::ProfileAchievementsTab,                            \
      Member(ProfileAchievementsTabExtension, ProfileAchievementsTabMediator,                                        \
             (Built<ProfileUpdateAchievementsCommand>(ProfileNoticeKey::UpdateAchievements),                         \
              Built<ProfileCountAchievementsCommand>(ProfileNoticeKey::CountAchievements),                           \
              Built<ProfileClaimRewardCommand>(ProfileNoticeKey::ClaimReward))))                                     \
    X(ProfileCollectionsTab, "Collections", ProfileAssetConfig::ProfileCollectionsTab,                               \
      Plain(ProfileCollectionsTabMediator))                                                                          \
    X(ProfileMainTab, "Main", ProfileAssetConfig::ProfileMainTab,                                                    \
      Member(ProfileMainTabExtension, ProfileMainTabMediator,                                                        \
             (Built<ProfileUpdatePlayerCommand>(ProfileNoticeKey::UpdatePlayer),                                     \
              Built<ProfileUpdateUserProgressCommand>(ProfileNoticeKey::UpdateUserProgress),                         \
              Built<ProfileUpdateHistoryCommand>(ProfileNoticeKey::UpdateHistory),                                   \
              Built<ProfileUpdatePlacementsCommand>(ProfileNoticeKey::UpdatePlacements))))                           \
    X(ProfileMyFriendsTab, "MyFriends", ProfileAssetConfig::ProfileMyFriendsTab,                                     \
      Member(ProfileMyFriendsTabExtension, ProfileMyFriendsTabMediator,                                              \
             (Built<ProfileUpdateFriendsCommand>(ProfileNoticeKey::UpdateFriends))))

// RewardsTabConfig
#define PROJECT_UI_REWARDS_TABS(X)                                                                                   \
    X(RewardsAchievementsTab, "Achievements", RewardsAssetConfig::RewardsAchievementsTab,                            \
      Member(RewardsAchievementsTabExtension, RewardsAchievementsTabMediator,                                        \
             (Built<Rewards::RewardsAchievementsUpdateBoostersCommand>(RewardsNoticeKey::AchievementsUpdateBoosters),\
              Built<Rewards::RewardsUpdateAchievementsCommand>(RewardsNoticeKey::UpdateAchievements))))              \
    X(RewardsChestsTab, "Chests", RewardsAssetConfig::RewardsChestsTab,                                              \
      Member(RewardsChestsTabExtension, RewardsChestsTabMediator,                                                    \
             (Built<Rewards::RewardsChestsUpdateBoostersCommand>(RewardsNoticeKey::ChestsUpdateBoosters))))          \
    X(RewardsCollectionsTab, "Collections", RewardsAssetConfig::RewardsCollectionsTab,                               \
      Member(RewardsCollectionsTabExtension, RewardsCollectionsTabMediator,                                          \
             (Built<Rewards::RewardsUpdateCollectionsCommand>(RewardsNoticeKey::UpdateCollections))))                \
    X(RewardsLevelUpTab, "LevelUp", RewardsAssetConfig::RewardsLevelUpTab,                                           \
      Member(RewardsLevelUpTabExtension, RewardsLevelUpTabMediator,                                                  \
             (Built<Rewards::RewardsLevelUpUpdateBoostersCommand>(RewardsNoticeKey::LevelUpUpdateBoosters))))        \
    X(RewardsQuestsTab, "Quests", RewardsAssetConfig::RewardsQuestsTab,                                              \
      Member(RewardsQuestsTabExtension, RewardsQuestsTabMediator,                                                    \
             (Built<Rewards::RewardsQuestsUpdateBoostersCommand>(RewardsNoticeKey::QuestsUpdateBoosters))))          \
    X(RewardsStarTourneyTab, "StarTourney", RewardsAssetConfig::RewardsStarTourneyTab,                               \
      Member(RewardsStarTourneyTabExtension, RewardsStarTourneyTabMediator,                                          \
             (Built<Rewards::RewardsStarTourneyUpdateBoostersCommand>(RewardsNoticeKey::StarTourneyUpdateBoosters)))) \
    X(RewardsTourneyPlacementTab, "TourneyPlacements", RewardsAssetConfig::RewardsTourneyPlacementTab,               \
      Member(RewardsTourneyPlacementTabExtension, RewardsTourneyPlacementTabMediator,                                \
             (Built<Rewards::RewardsUpdateTournamentsCommand>(RewardsNoticeKey::UpdateTournaments))))                \
    X(RewardsTourneyPointsTab, "TourneyPoints", RewardsAssetConfig::RewardsTourneyPointsTab,                         \
      Plain(RewardsTourneyPointsTabMediator))

// ShopTabConfig
#define PROJECT_UI_SHOP_TABS(X)                                                                                      \
    X(ShopBoostersTab, "Boosters", ShopTabAssetConfig::ShopBoostersTab,                                              \
      Member(ShopBoostersTabExtension, ShopBoostersTabMediator,                                                      \
             (Built<ShopUpdateBoosterProductsCommand>(ShopNoticeKey::UpdateBoosterProducts),                         \
              Built<ShopUpdateBoostersCommand>(ShopNoticeKey::UpdateBoosters))))                                     \
    X(ShopTicketsTab, "Tickets", ShopTabAssetConfig::ShopTicketsTab,                                                 \
      Member(ShopTicketsTabExtension, ShopTicketsTabMediator,                                                        \
             (Built<ShopUpdateTicketProductsCommand>(ShopNoticeKey::UpdateTicketProducts),                           \
              Built<ShopCheckPromoCommand>(ShopNoticeKey::CheckPromo))))

// SupportTabConfig
#define PROJECT_UI_SUPPORT_TABS(X)                                                                                   \
    X(SupportMessages, "Messages", SupportTabAssetConfig::SupportMessages,                                           \
      Member(SupportMessagesExtension, SupportMessagesMediator,                                                      \
             (Built<Support::SupportUpdateRequestsCommand>(Support::ProjectSupportNoticeKey::UpdateRequests))))      \
    X(SupportMessageContent, "MessagesOpened", SupportTabAssetConfig::SupportMessageContent,                         \
      Plain(SupportMessageContentMediator))                                                                          \
    X(SupportForm, "Support", SupportTabAssetConfig::SupportForm, Plain(SupportFormMediator))                        \
    X(SupportNoMessages, "NoMessages", SupportTabAssetConfig::SupportNoMessages, Plain(SupportNoMessagesMediator))

// The 42 components: X(Entry, asset, layer, member) makes UIComponentConfig::Entry().
#define PROJECT_UI_COMPONENTS(X)                                                                                     \
    X(WebView, UIComponentAssetConfig::WebView, Overall, Plain(WebViewMediator))                                     \
    X(Preloader, UIComponentAssetConfig::Preloader, Primary, Plain(PreloaderMediator))                               \
    X(PendingScreen, UIComponentAssetConfig::PendingScreen, Overall, Plain(PendingScreenMediator))                   \
    X(ShadedScreen, UIComponentAssetConfig::ShadedScreen, PrimaryOver, Plain(ShadedScreenMediator))                  \
    X(ShadedScreenModal, UIComponentAssetConfig::ShadedScreen, PopupsOver, Plain(ShadedScreenModalMediator))         \
    X(Background, UIComponentAssetConfig::Background, Background, Plain(BackgroundMediator))                         \
    X(TrayNotification, UIComponentAssetConfig::TrayNotification, ModalPopupsOver, Plain(TrayNotificationMediator))  \
    X(Hint, UIComponentAssetConfig::Hint, ModalPopupsOver,                                                           \
      OwnMember(HintExtension, HintMediator,                                                                         \
                (Built<HintInitializeComponentCommand>(ProjectUINoticeKey::HintInitializeComponent))))               \
    X(StatusBar, UIComponentAssetConfig::StatusBar, AnimationsPrimary, Plain(StatusBarMediator))                     \
    X(StatusBarMobile, UIComponentAssetConfig::StatusBarMobile, PrimaryOver, Plain(StatusBarMediator))               \
    X(StatusBarMobileGame, UIComponentAssetConfig::StatusBarMobileGame, Primary,                                     \
      Member(StatusBarMobileGameExtension, StatusBarMobileGameMediator, ()))                                         \
    X(LobbyButtonsPanel, UIComponentAssetConfig::LobbyButtonsPanel, Primary,                                         \
      Member(LobbyButtonsPanelExtension, LobbyButtonsPanelMediator,                                                  \
             (Built<GetPlayerMessagesCommand>(LobbyButtonsPanelNoticeKey::GetPlayerMessages))))                      \
    X(LobbyButtonsPanelMobile, UIComponentAssetConfig::LobbyButtonsPanelMobile, Primary,                             \
      SameMember(LobbyButtonsPanelExtension))                                                                        \
    X(LobbyTournamentPanel, UIComponentAssetConfig::LobbyTournamentPanel, Primary,                                   \
      Plain(LobbyTournamentPanelMediator))                                                                           \
    X(LobbyCollectionPanel, UIComponentAssetConfig::LobbyCollectionPanel, Primary,                                   \
      Plain(LobbyCollectionPanelMediator))                                                                           \
    X(RoundInfoPanel, UIComponentAssetConfig::RoundInfoPanel, Primary, Plain(Game::RoundInfoPanelMediator<>))        \
    X(RoundInfoPanelMobile, UIComponentAssetConfig::RoundInfoPanelMobile, Primary,                                   \
      Plain(Game::RoundInfoPanelMobileMediator))                                                                     \
    X(RoundInfoPanelMobileGame, UIComponentAssetConfig::RoundInfoPanelMobileGame, Primary,                           \
      Plain(Game::RoundInfoPanelMobileGameMediator))                                                                 \
    X(ChatPanel, ChatPanelAssetGroupConfig::ChatPanelAssetGroup, Primary,                                            \
      Member(ChatPanelExtension, ChatPanelMediator,                                                                  \
             (Built<ChatPanel::UpdateChatMessagesCommand>(Chat::ChatNoticeKey::UpdateMessages),                      \
              Built<ChatPanel::OpenChatFastMessagesCommand>(Chat::ChatNoticeKey::OpentFastMessages),                 \
              Built<ChatPanel::OpenChatSettingsCommand>(Chat::ChatNoticeKey::OpenSettings),                          \
              Built<ChatPanel::OpenChatSmilesCommand>(Chat::ChatNoticeKey::OpenSmiles),                              \
              Built<ChatPanel::OpenChatBlackListCommand>(Chat::BlackListNoticeKey::OpenChatBlackList),               \
              Built<ChatPanel::CloseChatPanelsCommand>(Chat::ChatNoticeKey::CloseChatPanels),                        \
              Built<ChatPanel::ChangeFontSizeCommand>(Chat::ChatNoticeKey::ChangeFontSize))))                        \
    X(ChatFullScreen, ChatPanelAssetGroupConfig::ChatFullScreenAssetGroup, PrimaryOver,                              \
      Member(ChatFullScreenExtension, ChatFullScreenMediator,                                                        \
             (Built<ChatPanel::UpdateChatFullSreenMessagesCommand>(Chat::ChatFullScreenNoticeKey::UpdateMessages),   \
              Built<ChatPanel::OpenChatFullScreenSmilesCommand>(Chat::ChatFullScreenNoticeKey::OpenSmiles),          \
              Built<ChatPanel::OpenChatFullScreenFastMessagesCommand>(                                               \
                  Chat::ChatFullScreenNoticeKey::OpenFastMessages))))                                                \
    X(ChatFastMessages, ChatPanelComponentAssetConfig::ChatFastMessages, PrimaryOver,                                \
      Plain(ChatFastMessagesMediator))                                                                               \
    X(ChatSettings, ChatPanelComponentAssetConfig::ChatSettings, PrimaryOver, Plain(ChatSettingsMediator))           \
    X(ChatSmiles, ChatPanelComponentAssetConfig::ChatSmiles, PrimaryOver, Plain(ChatSmilesMediator))                 \
    X(ChatFullScreenSmiles, ChatPanelComponentAssetConfig::ChatFullScreenSmiles, PrimaryOver,                        \
      Plain(ChatFullScreenSmilesMediator))                                                                           \
    X(ChatFullScreenFastMessages, ChatPanelComponentAssetConfig::ChatFullScreenFastMessages, PrimaryOver,            \
      Plain(ChatFullScreenFastMessagesMediator))                                                                     \
    X(ChatBlackList, ChatPanelComponentAssetConfig::ChatBlackList, PrimaryOver, Plain(ChatBlackListMediator))        \
    X(Tutorial, UIComponentAssetConfig::Tutorial, PrimaryOver, Own(Game::TutorialExtension<Game::TutorialBehaviour>))\
    X(TutorialMobile, UIComponentAssetConfig::TutorialMobile, PrimaryOver,                                           \
      Own(Game::TutorialExtension<Game::TutorialBehaviour>))                                                         \
    X(TournamentPanel, TournamentPanelAssetGroupConfig::TournamentPanelAssetGroup, Primary,                          \
      Plain(TournamentPanelMediator))                                                                                \
    X(TournamentPanelMobile, TournamentPanelAssetGroupConfig::TournamentPanelMobileAssetGroup, Primary,              \
      Plain(TournamentPanelMediator))                                                                                \
    X(ChooseCards, UIComponentAssetConfig::ChooseCards, Primary, Plain(ChooseCardsMediator))                         \
    X(ChooseCardsMobile, UIComponentAssetConfig::ChooseCardsMobile, Primary, Plain(ChooseCardsMediator))             \
    X(HistoryPanel, GameAssetConfig::HistoryPanel, Primary,                                                          \
      Plain(Game::HistoryPanelMediator<Game::HistoryPanelBehaviour>))                                                \
    X(HistoryPanelMobile, GameAssetConfig::HistoryPanelMobile, Primary,                                              \
      Plain(Game::HistoryPanelMediator<Game::HistoryPanelMobileBehaviour>))                                          \
    X(BoostersPanel, GameAssetConfig::BoostersPanel, Primary, Plain(Game::BoostersPanelMediator))                    \
    X(BoostersPanelMobile, GameAssetConfig::BoostersPanelMobile, Primary, Plain(Game::BoostersPanelMediator))        \
    X(Balls, GameAssetConfig::Balls, Primary, Plain(Game::BallsMediator))                                            \
    X(BallsMobile, GameAssetConfig::BallsMobile, Primary, Plain(Game::BallsMediator))                                \
    X(Cards, GameAssetConfig::Cards, Primary,                                                                        \
      OwnMember(Game::CardsExtension, Game::CardsMediator<Game::CardsBehaviour>, PROJECT_UI_CARDS_COMMANDS))         \
    X(CardsMobile, GameAssetConfig::CardsMobile, Primary,                                                            \
      OwnMember(Game::CardsMobileExtension, Game::CardsMobileMediator, PROJECT_UI_CARDS_COMMANDS))                   \
    X(BuyBoosters, GameAssetConfig::BuyBoosters, Primary,                                                            \
      OwnMember(Game::BuyBoostersExtension, Game::BuyBoostersMediator,                                               \
                (Built<BingoGame::BuyBoostersUpdateBoosterProductsCommand>(                                          \
                    BingoGame::BuyBoostersNoticeKey::UpdateBoosterProducts))))                                       \
    X(BuyBoostersMobile, GameAssetConfig::BuyBoostersMobile, Primary, SameMember(Game::BuyBoostersExtension))

// The five scenes of the desktop and of the mobile set: X(Entry) makes SceneConfig::Entry() and
// SceneMobileConfig::Entry() (their components are written in UICatalogues.cpp).
#define PROJECT_UI_SCENES(X) X(ScenePreloader) X(SceneLobby) X(SceneChooseCards) X(SceneGame) X(SceneGameBuyBoosters)

// clang-format on
