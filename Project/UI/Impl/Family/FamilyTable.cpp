#include "Project/UI/Impl/Family/FamilyTable.h"

#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/Promo/API/PromoCompletion.h"
#include "Project/UI/API/PromoPopupCommands.h"
#include "Project/Rewards/API/RewardsCommands.h"
#include "Project/Rewards/API/RewardsDataCommands.h"
#include "Project/Rewards/API/RewardsUpdateTournamentsCommand.h"
#include "Project/UI/Impl/View/Popups/Support/SupportCommands.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanelNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Patterns/PatternsNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/API/PurchaseSuccess.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/GameUI/API/UICommands.h"
#include "Project/UI/Impl/View/Chat/ChatPanelCommands.h"
#include "Project/UI/Impl/View/Popups/Bonus/DailyWheelCommands.h"
#include "Project/UI/Impl/View/Popups/Patterns/PatternsCommands.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTabCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTabCommands.h"
#include "Project/UI/Impl/View/Popups/Shop/PurchaseSuccessCommands.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsCommands.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopCommands.h"
#include "Project/UI/Impl/Family/FamilyExtensions.h"
#include "Project/UI/Impl/View/Components/HintComponent.h"
#include "Project/UI/Impl/View/Game/CardsMobileMediator.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"

#include <stdexcept>
#include <type_traits>
#include <unordered_map>

namespace Project::UI {

bool FamilyRow::Unbinds(std::size_t index) const {
    switch (unbinds) {
        case FamilyUnbinds::All:
            return true;
        case FamilyUnbinds::Nothing:
            return false;
        case FamilyUnbinds::First:
            return index == 0;
        case FamilyUnbinds::LastTwo:
            return index + 2 >= commands.size();
    }
    return false;
}

void BindFamilyRow(Quillon::Patterns::Extension& member, Quillon::Patterns::BindingTable& table,
                   const FamilyRow& row) {
    for (std::size_t i = 0; i < row.commands.size(); ++i) {
        const CommandRow& command = row.commands[i];
        if (!command.IsBuilt()) continue;
        if (command.mark == CommandMark::Guarded) {
            if (!member.IsCommandBound(command.key, command.type)) command.bindNow(member, command.key);
        } else if (row.Unbinds(i)) {
            command.bindInTable(table, command.key);
        } else {
            command.bindNow(member, command.key);
        }
    }
}

namespace {

using Engine::UI::UIComponentConfigBase;
using K = FamilyKind;
using U = FamilyUnbinds;
using Promo::GetBoostersPromoNoticeKey;
using Promo::ProjectPromoNoticeKey;
using Promo::PromoCompleteNoticeKey;
constexpr auto Guarded = CommandMark::Guarded;

// A catalogue entry as the component commands see it.
template <auto Accessor>
const UIComponentConfigBase* Entry() {
    const auto& entry = Accessor();
    if constexpr (std::is_base_of_v<PopupConfig, std::decay_t<decltype(entry)>>)
        return static_cast<const PopupConfig&>(entry).AsPopup();
    else
        return &entry;
}

template <class TMember>
FamilyRow Member(K kind, std::vector<FamilyRow::ConfigOf> configs, std::string mediator,
                 std::vector<CommandRow> commands, U unbinds) {
    return FamilyRow{Quillon::TypeName<TMember>(),
                     Quillon::TypeKey::Of<TMember>(),
                     kind,
                     std::move(configs),
                     std::move(mediator),
                     std::move(commands),
                     unbinds};
}

// The cards views' five: the cards refresh and the four round-end steps they show.
std::vector<CommandRow> CardsCommands() {
    using BingoGame::PreRewardsNoticeKey;
    return {Built<BingoGame::UpdateCardsCommand>(BingoGame::BingoGameNoticeKey::UpdateCards),
            Built<BingoGame::PreRewardsStartNextAnimationCommand>(PreRewardsNoticeKey::StartNextAnimation),
            Built<BingoGame::PreRewardsShowMissesCommand>(PreRewardsNoticeKey::ShowMisses),
            Built<BingoGame::PreRewardsShowBingoChestCommand>(PreRewardsNoticeKey::ShowBingoChest),
            Built<BingoGame::PreRewardsShowScoreCommand>(PreRewardsNoticeKey::ShowScore)};
}

std::vector<FamilyRow> MakeFamily() {
    using C = UIComponentConfig;
    using Pop = PopupConfig;
    using T = TabbedPopupConfig;
    using R = RewardsNoticeKey;
    std::vector<FamilyRow> rows;
    // Keys of features not built yet are written as the enumeration will name them.
    rows.push_back(Member<BoostersSuperPackPromoExtension>(
        K::Popup, {Entry<&Pop::BoostersSuperPackPromo>}, "BoostersSuperPackPromoMediator",
        {Built<Promo::BoostersSuperPackPromoComplete>(PromoCompleteNoticeKey::BoostersSuperPackPromoComplete, Guarded)},
        U::Nothing));
    // The game panels' buy-boosters offers.
    rows.push_back(Member<Game::BuyBoostersExtension>(
        K::Component, {Entry<&C::BuyBoosters>, Entry<&C::BuyBoostersMobile>}, "BuyBoostersMediator",
        {Built<BingoGame::BuyBoostersUpdateBoosterProductsCommand>(
            BingoGame::BuyBoostersNoticeKey::UpdateBoosterProducts)},
        U::All));
    rows.push_back(Member<BuyBoostersPromoExtension>(
        K::Popup, {Entry<&Pop::BuyBoostersPromo>}, "BuyBoostersPromoMediator",
        {Built<Promo::BuyBoostersPromoCompleteCommand>(PromoCompleteNoticeKey::BuyBoostersPromoComplete, Guarded)},
        U::Nothing));
    // The cards views (their extensions come with their mediators).
    rows.push_back(Member<Game::CardsExtension>(K::Component, {Entry<&C::Cards>},
                                             "CardsMediator<CardsBehaviour>", CardsCommands(), U::All));
    rows.push_back(Member<Game::CardsMobileExtension>(K::Component, {Entry<&C::CardsMobile>},
                                                   "CardsMobileMediator", CardsCommands(), U::All));
    rows.push_back(Member<ChatFullScreenExtension>(
        K::Component, {Entry<&C::ChatFullScreen>}, "ChatFullScreenMediator",
        {Built<ChatPanel::UpdateChatFullSreenMessagesCommand>(Chat::ChatFullScreenNoticeKey::UpdateMessages),
         Built<ChatPanel::OpenChatFullScreenSmilesCommand>(Chat::ChatFullScreenNoticeKey::OpenSmiles),
         Built<ChatPanel::OpenChatFullScreenFastMessagesCommand>(Chat::ChatFullScreenNoticeKey::OpenFastMessages)},
        U::All));
    rows.push_back(Member<ChatPanelExtension>(
        K::Component, {Entry<&C::ChatPanel>}, "ChatPanelMediator",
        {Built<ChatPanel::UpdateChatMessagesCommand>(Chat::ChatNoticeKey::UpdateMessages),
         Built<ChatPanel::OpenChatFastMessagesCommand>(Chat::ChatNoticeKey::OpentFastMessages),
         Built<ChatPanel::OpenChatSettingsCommand>(Chat::ChatNoticeKey::OpenSettings),
         Built<ChatPanel::OpenChatSmilesCommand>(Chat::ChatNoticeKey::OpenSmiles),
         Built<ChatPanel::OpenChatBlackListCommand>(Chat::BlackListNoticeKey::OpenChatBlackList),
         Built<ChatPanel::CloseChatPanelsCommand>(Chat::ChatNoticeKey::CloseChatPanels),
         Built<ChatPanel::ChangeFontSizeCommand>(Chat::ChatNoticeKey::ChangeFontSize)},
        U::All));
    rows.push_back(Member<DailyWheelExtension>(
        K::Popup, {Entry<&Pop::DailyWheel>}, "DailyWheelMediator",
        {Built<DailyWheelInitializePopupCommand>(Bonus::ProjectDailyWheelNoticeKey::InitializePopup)},
        U::All));
    rows.push_back(Member<GetBoostersPromoExtension>(
        K::Popup, {Entry<&Pop::GetBoostersPromo>}, "GetBoostersPromoMediator",
        {Built<Promo::GetBoostersPromoCompleteCommand>(PromoCompleteNoticeKey::GetBoostersPromoComplete, Guarded),
         Built<GetBoostersPromoUpdateBoosterProductsCommand>(GetBoostersPromoNoticeKey::UpdateBoosterProducts),
         Built<GetBoostersPromoUpdateBoostersCommand>(GetBoostersPromoNoticeKey::UpdateBoosters)},
        U::LastTwo));
    rows.push_back(Member<GiftCenterAcceptTabExtension>(
        K::Tab, {Entry<&GiftCenterTabConfig::GiftCenterAcceptTab>}, "GiftCenterAcceptTabMediator",
        {Built<GiftCenterUpdateRequestsCommand>(GiftCenterNoticeKey::UpdateRequests)}, U::All));
    rows.push_back(
        Member<GiftCenterExtension>(K::Popup, {Entry<&T::GiftCenter>}, "GiftCenterMediator",
                                    {Built<GiftCenterOpenTabCommand>(GiftCenterNoticeKey::OpenTab),
                                     Built<GiftCenterCloseTabCommand>(GiftCenterNoticeKey::CloseTab)},
                                    U::All));
    // The hint tooltip's extension lives with its view.
    rows.push_back(Member<HintExtension>(
        K::Component, {Entry<&C::Hint>}, "HintMediator",
        {Built<HintInitializeComponentCommand>(ProjectUINoticeKey::HintInitializeComponent)}, U::All));
    rows.push_back(Member<HumpDaySalePromoExtension>(
        K::Popup, {Entry<&Pop::HumpDaySalePromo>}, "HumpDaySalePromoMediator",
        {Built<Promo::HumpDaySalePromoCompleteCommand>(PromoCompleteNoticeKey::HumpDaySalePromoComplete, Guarded)},
        U::Nothing));
    rows.push_back(Member<LimitedTimeBundlePromoExtension>(
        K::Popup, {Entry<&Pop::LimitedTimeBundlePromo>}, "LimitedTimeBundlePromoMediator",
        {Built<UpdateLimitedTimeBundlePromoCommand>(ProjectPromoNoticeKey::UpdateLimitedTimeBundlePack),
         Built<Promo::LimitedTimeBundlePromoCompleteCommand>(PromoCompleteNoticeKey::LimitedTimeBundlePromoComplete, Guarded)},
        U::First));
    rows.push_back(Member<LobbyButtonsPanelExtension>(
        K::Component, {Entry<&C::LobbyButtonsPanel>, Entry<&C::LobbyButtonsPanelMobile>},
        "LobbyButtonsPanelMediator",
        {Built<GetPlayerMessagesCommand>(LobbyButtonsPanelNoticeKey::GetPlayerMessages)}, U::All));
    rows.push_back(Member<MoreGamesPromoExtension>(
        K::Popup, {Entry<&Pop::MoreGamesPromo>}, "MoreGamesPromoMediator",
        {Built<Promo::MoreGamesPromoCompleteCommand>(PromoCompleteNoticeKey::MoreGamesPromoComplete, Guarded)},
        U::Nothing));
    rows.push_back(
        Member<PatternsExtension>(K::Popup, {Entry<&T::Patterns>}, "PatternsMediator",
                                  {Built<PatternsOpenTabCommand>(PatternsNoticeKey::OpenTab),
                                   Built<PatternsCloseTabCommand>(PatternsNoticeKey::CloseTab)},
                                  U::All));
    rows.push_back(Member<PlayMobilePromoExtension>(K::Popup, {Entry<&Pop::PlayMobilePromo>},
                                                    "PlayMobilePromoMediator",
                                                    {Built<Promo::PlayMobilePromoCompleteCommand>(PromoCompleteNoticeKey::PlayMobilePromoComplete, Guarded)},
                                                    U::Nothing));
    rows.push_back(Member<ProfileAchievementsTabExtension>(
        K::Tab, {Entry<&ProfileTabConfig::ProfileAchievementsTab>}, "ProfileAchievementsTabMediator",
        {Built<ProfileUpdateAchievementsCommand>(ProfileNoticeKey::UpdateAchievements),
         Built<ProfileCountAchievementsCommand>(ProfileNoticeKey::CountAchievements),
         Built<ProfileClaimRewardCommand>(ProfileNoticeKey::ClaimReward)},
        U::All));
    rows.push_back(Member<ProfileExtension>(K::Popup, {Entry<&T::Profile>}, "ProfileMediator",
                                            {Built<ProfileOpenTabCommand>(ProfileNoticeKey::OpenTab),
                                             Built<ProfileCloseTabCommand>(ProfileNoticeKey::CloseTab)},
                                            U::All));
    rows.push_back(Member<ProfileMainTabExtension>(
        K::Tab, {Entry<&ProfileTabConfig::ProfileMainTab>}, "ProfileMainTabMediator",
        {Built<ProfileUpdatePlayerCommand>(ProfileNoticeKey::UpdatePlayer),
         Built<ProfileUpdateUserProgressCommand>(ProfileNoticeKey::UpdateUserProgress),
         Built<ProfileUpdateHistoryCommand>(ProfileNoticeKey::UpdateHistory),
         Built<ProfileUpdatePlacementsCommand>(ProfileNoticeKey::UpdatePlacements)},
        U::All));
    rows.push_back(Member<ProfileMyFriendsTabExtension>(
        K::Tab, {Entry<&ProfileTabConfig::ProfileMyFriendsTab>}, "ProfileMyFriendsTabMediator",
        {Built<ProfileUpdateFriendsCommand>(ProfileNoticeKey::UpdateFriends)}, U::All));
    rows.push_back(Member<PurchaseSuccessExtension>(
        K::Popup, {Entry<&Pop::PurchaseSuccess>}, "PurchaseSuccessMediator",
        {Built<PurchaseSuccessApplyDataCommand>(PurchaseSuccessNoticeKey::ApplyData)}, U::All));
    rows.push_back(Member<RateUsPromoExtension>(K::Popup, {Entry<&Pop::RateUsPromo>}, "RateUsPromoMediator",
                                                {}, U::Nothing));
    rows.push_back(Member<RewardsAchievementsTabExtension>(
        K::Tab, {Entry<&RewardsTabConfig::RewardsAchievementsTab>}, "RewardsAchievementsTabMediator",
        {Built<Rewards::RewardsAchievementsUpdateBoostersCommand>(R::AchievementsUpdateBoosters),
         Built<Rewards::RewardsUpdateAchievementsCommand>(R::UpdateAchievements)},
        U::All));
    rows.push_back(Member<RewardsChestsTabExtension>(
        K::Tab, {Entry<&RewardsTabConfig::RewardsChestsTab>}, "RewardsChestsTabMediator",
        {Built<Rewards::RewardsChestsUpdateBoostersCommand>(R::ChestsUpdateBoosters)}, U::All));
    rows.push_back(Member<RewardsCollectionsTabExtension>(
        K::Tab, {Entry<&RewardsTabConfig::RewardsCollectionsTab>}, "RewardsCollectionsTabMediator",
        {Built<Rewards::RewardsUpdateCollectionsCommand>(R::UpdateCollections)}, U::All));
    rows.push_back(Member<RewardsExtension>(
        K::Popup, {Entry<&T::Rewards>}, "RewardsMediator",
        {Built<Rewards::RewardsOpenTabCommand>(R::OpenTab), Built<Rewards::RewardsCloseTabCommand>(R::CloseTab),
         Built<Rewards::RewardsOpenNextTabCommand>(R::OpenNextTab),
         Built<Rewards::RewardsGetAnimationSpeedCommand>(R::GetAnimationSpeed),
         Built<Rewards::RewardsSetAnimationSpeedCommand>(R::SetAnimationSpeed),
         Built<Rewards::RewardsUpdateRatingCommand>(R::UpdateRating),
         Built<Rewards::RewardsUpdateRoundInfoCommand>(R::UpdateRoundInfo),
         Built<Rewards::RewardsUpdateQuestsCommand>(R::UpdateQuests)},
        U::All));
    rows.push_back(Member<RewardsLevelUpTabExtension>(
        K::Tab, {Entry<&RewardsTabConfig::RewardsLevelUpTab>}, "RewardsLevelUpTabMediator",
        {Built<Rewards::RewardsLevelUpUpdateBoostersCommand>(R::LevelUpUpdateBoosters)}, U::All));
    rows.push_back(Member<RewardsQuestsTabExtension>(
        K::Tab, {Entry<&RewardsTabConfig::RewardsQuestsTab>}, "RewardsQuestsTabMediator",
        {Built<Rewards::RewardsQuestsUpdateBoostersCommand>(R::QuestsUpdateBoosters)}, U::All));
    rows.push_back(Member<RewardsStarTourneyTabExtension>(
        K::Tab, {Entry<&RewardsTabConfig::RewardsStarTourneyTab>}, "RewardsStarTourneyTabMediator",
        {Built<Rewards::RewardsStarTourneyUpdateBoostersCommand>(R::StarTourneyUpdateBoosters)}, U::All));
    rows.push_back(Member<RewardsTourneyPlacementTabExtension>(
        K::Tab, {Entry<&RewardsTabConfig::RewardsTourneyPlacementTab>}, "RewardsTourneyPlacementTabMediator",
        {Built<Rewards::RewardsUpdateTournamentsCommand>(R::UpdateTournaments)}, U::All));
    rows.push_back(Member<SelectFriendsExtension>(
        K::Popup, {Entry<&Pop::SelectFriends>}, "SelectFriendsMediator",
        {Built<SelectFriendsInitializePopupCommand>(SelectFriendsNoticeKey::InitializePopup),
         Built<SelectFriendsUpdateFriendsCommand>(SelectFriendsNoticeKey::UpdateFriends)},
        U::All));
    rows.push_back(Member<ShopBoostersTabExtension>(
        K::Tab, {Entry<&ShopTabConfig::ShopBoostersTab>}, "ShopBoostersTabMediator",
        {Built<ShopUpdateBoosterProductsCommand>(ShopNoticeKey::UpdateBoosterProducts),
         Built<ShopUpdateBoostersCommand>(ShopNoticeKey::UpdateBoosters)},
        U::All));
    rows.push_back(Member<ShopExtension>(K::Popup, {Entry<&T::Shop>}, "ShopMediator",
                                         {Built<ShopOpenTabCommand>(ShopNoticeKey::OpenTab),
                                          Built<ShopCloseTabCommand>(ShopNoticeKey::CloseTab),
                                          Built<ShopBuyProductCommand>(ShopNoticeKey::BuyProduct)},
                                         U::All));
    rows.push_back(Member<ShopTicketsTabExtension>(
        K::Tab, {Entry<&ShopTabConfig::ShopTicketsTab>}, "ShopTicketsTabMediator",
        {Built<ShopUpdateTicketProductsCommand>(ShopNoticeKey::UpdateTicketProducts),
         Built<ShopCheckPromoCommand>(ShopNoticeKey::CheckPromo)},
        U::All));
    rows.push_back(Member<StarterPackPromoExtension>(
        K::Popup, {Entry<&Pop::StarterPackPromo>}, "StarterPackPromoMediator",
        {Built<UpdateStarterPackPromoCommand>(ProjectPromoNoticeKey::UpdateStarterPack),
         Built<Promo::StarterPackPromoCompleteCommand>(PromoCompleteNoticeKey::StarterPackPromoComplete, Guarded)},
        U::First));
    rows.push_back(Member<StatusBarMobileGameExtension>(K::Component, {Entry<&C::StatusBarMobileGame>},
                                                        "StatusBarMobileGameMediator", {}, U::Nothing));
    rows.push_back(Member<SupportMessagesExtension>(
        K::Tab, {Entry<&SupportTabConfig::SupportMessages>}, "SupportMessagesMediator",
        {Built<Support::SupportUpdateRequestsCommand>(Support::ProjectSupportNoticeKey::UpdateRequests)}, U::All));
    return rows;
}

}  // namespace

std::span<const FamilyRow> GameUIFamily() {
    static const std::vector<FamilyRow> rows = MakeFamily();
    return rows;
}

const FamilyRow& FamilyRowOf(const Quillon::TypeKey& member) {
    static const std::unordered_map<Quillon::TypeKey, const FamilyRow*> byType = [] {
        std::unordered_map<Quillon::TypeKey, const FamilyRow*> map;
        for (const FamilyRow& row : GameUIFamily()) map.emplace(row.type, &row);
        return map;
    }();
    const auto found = byType.find(member);
    if (found == byType.end())
        throw std::logic_error(member.Name() + " is not a member of the game UI's family");
    return *found->second;
}

}  // namespace Project::UI
