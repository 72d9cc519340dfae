#pragma once
// The game's promotion table: one row per promotion code the game knows, with the component that
// shows it and the notice that is sent, with the row as payload, to show it. The rows are built
// once, on first use, and compared by identity; GetMap returns a copy the caller may change.
//
//     SendNotice(PromoConfig::RateUsPromo().ShowNoticeKey(), static_cast<const PromoConfigBase*>(&row));
#include "Engine/Promo/API/PromoModels.h"
#include "Framework/Core/OrderedMap.h"

#include <string>

namespace Project::Promo {

// The promotion codes the game knows.
struct ProjectPromoName {
    static constexpr const char* Community = "community";
    static constexpr const char* LikeUs = "like";
    static constexpr const char* MoreGames = "more_games";
    static constexpr const char* NewQuests = "new_quests_available";
    static constexpr const char* PlayMobile = "play_mobile";
    static constexpr const char* BuyBoosters = "buy_boosters";
    static constexpr const char* Return = "return";
    static constexpr const char* StarterPack = "exclusive_starter_pack";
    static constexpr const char* LimitedTimeBundle = "limited_time_bundle";
    static constexpr const char* FirstTimeBuyer = "first_time_buyer_special";
    static constexpr const char* HotDeal = "rewards_collect_first_buy";
    static constexpr const char* RateUs = "rate_us";
    static constexpr const char* BoostersSuperPack = "boosters_super_pack";
    static constexpr const char* HumpDaySale = "hump_day_sale";
    static constexpr const char* GetBoosters = "get_boosters";
};

// The game's places (the engine adds "lobby"); only login, lobby and choose_cards have a sender.
struct ProjectPromoPlaceToShow {
    static constexpr const char* Login = "login";
    static constexpr const char* RoundEnd = "round_end";
    static constexpr const char* RoundEndWin = "round_end_win";
    static constexpr const char* RoundEndLose = "round_end_lose";
    static constexpr const char* ChooseCards = "choose_cards";
    static constexpr const char* PurchaseFailed = "purchase_failed";
    static constexpr const char* PurchaseDismissed = "purchase_dismissed";
    static constexpr const char* PurchaseSuccess = "purchase_success";
};

// The preference the rate us popup writes when the player rates: the client version, dotted.
inline constexpr const char* kRateUsLatestVersion = "RateUsLatestVersion";

// X(Row)
#define PROJECT_PROMO_ROWS(X)                                                                          \
    X(CommunityPromo) X(LikeUsPromo) X(NewQuestsPromo) X(MoreGamesPromo) X(PlayMobile)                 \
    X(BuyBoostersPromo) X(ReturnPromo) X(FirstTimeBuyerSpecialPromo) X(HotDealPromo) X(StarterPackPromo) \
    X(LimitedTimeBundlePromo) X(RateUsPromo) X(HumpDaySalePromo) X(BoostersSuperPackPromo) X(GetBoostersPromo)

class PromoConfig final : public Engine::Promo::PromoConfigBase {
public:
    using Map = Quillon::OrderedMap<std::string, const PromoConfig*>;
    using PromoConfigBase::PromoConfigBase;

#define PROJECT_PROMO_ACCESSOR(Row) static const PromoConfig& Row();
    PROJECT_PROMO_ROWS(PROJECT_PROMO_ACCESSOR)
#undef PROJECT_PROMO_ACCESSOR

    // The rows by code, in table order (a copy).
    static Map GetMap();
};

}  // namespace Project::Promo
