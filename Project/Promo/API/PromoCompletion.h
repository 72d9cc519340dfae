#pragma once
// The promotion completion chain:
// - PromosCompleteCommand turns a completion code into the completion keys of the promotions the
//   event may complete ("Purchase" with a purchase: the hot deal's completed popup first on the
//   player's first purchase, then keys 0, 5, 6, 7, 4, 8, 9, 10; "MoreGames" key 2, "PlayMobile"
//   key 3; every other code nothing);
// - one completion command per promotion, all of one template over a rule (key, test, code): a
//   purchase passes when its status is "completed" and, for a rule that names a product field,
//   the catalogue's record of its product has that value (a product the catalogue lacks fails).
//   A pass sends CompleteIfActivePromo with the promotion's code, then unbinds the command; a
//   failure leaves it bound;
// - CompleteIfActivePromoCommand reports a completion only inside the promotion's active window
//   (always for a promotion without one, ActiveInterval -1), counts it in the local history at
//   once, and drops the promotion's event banner either way.
//
// The binders bind a completion command only while it is not bound already:
//
//     if (!IsCommandBound<HotDealPromoCompleteCommand>(PromoCompleteNoticeKey::HotDealPromoComplete)) ...
#include "Engine/Billing/API/PurchaseData.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Framework/Patterns/Command.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/Promo/API/PromoConfig.h"

#include <memory>
#include <string>

namespace Project::Promo {

using CompleteNoticePtr = std::shared_ptr<Engine::Promo::CompleteActivePromoNotice>;

class PromosCompleteCommand final : public Quillon::Patterns::CustomCommand<CompleteNoticePtr> {
public:
    void Execute(const CompleteNoticePtr& notice) override;
};

class CompleteIfActivePromoCommand final : public Quillon::Patterns::CustomCommand<CompleteNoticePtr> {
public:
    void Execute(const CompleteNoticePtr& notice) override;
};

// What of a purchase a completion rule tests.
enum class PurchaseTest {
    None,       // nothing: the event alone completes
    Completed,  // the status "completed"
    Type,       // the status, then the product's Type
    Code,       // the status, then the product's Code
    Group,      // the status, then the product's Group
};

struct PromoCompleteRule {
    PurchaseTest test;
    const char* value;  // the product field's value (Type, Code, Group); null otherwise
    const char* promoCode;
};

// The test and the completion the whole family shares.
class PromoCompletion {
public:
    // The purchase passes the rule (a null purchase passes only PurchaseTest::None).
    static bool Passes(const Quillon::Patterns::Communicator& participant, const PromoCompleteRule& rule,
                       const Engine::Billing::PurchaseData* purchase);
};

// A completion command on a key that carries the purchase (keys 0 and 4 to 10).
template <const PromoCompleteRule& Rule>
class PurchasePromoCompleteCommand : public Quillon::Patterns::CustomCommand<Engine::Billing::PurchaseDataPtr> {
public:
    void Execute(const Engine::Billing::PurchaseDataPtr& purchase) final {
        if (!PromoCompletion::Passes(*this, Rule, purchase.get())) return;
        BeforeComplete();
        SendNotice(Engine::Promo::PromoNoticeKey::CompleteIfActivePromo,
                   std::make_shared<Engine::Promo::CompleteActivePromoNotice>(std::string(Rule.promoCode)));
        Unbind();
    }

protected:
    virtual void BeforeComplete() {}
};

// A completion command on a key without payload (keys 2 and 3): the event alone completes.
template <const PromoCompleteRule& Rule>
class ActionPromoCompleteCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() final {
        SendNotice(Engine::Promo::PromoNoticeKey::CompleteIfActivePromo,
                   std::make_shared<Engine::Promo::CompleteActivePromoNotice>(std::string(Rule.promoCode)));
        Unbind();
    }
};

namespace CompleteRules {
using T = PurchaseTest;
using N = ProjectPromoName;
inline constexpr PromoCompleteRule BuyBoosters{T::Type, "boosters", N::BuyBoosters};
inline constexpr PromoCompleteRule MoreGames{T::None, nullptr, N::MoreGames};
inline constexpr PromoCompleteRule PlayMobile{T::None, nullptr, N::PlayMobile};
inline constexpr PromoCompleteRule FirstTimeBuyer{T::Completed, nullptr, N::FirstTimeBuyer};
inline constexpr PromoCompleteRule HotDeal{T::Completed, nullptr, N::HotDeal};
inline constexpr PromoCompleteRule StarterPack{T::Code, "exclusive_starter_pack", N::StarterPack};
inline constexpr PromoCompleteRule LimitedTimeBundle{T::Group, "limited_time_bundle_pack", N::LimitedTimeBundle};
inline constexpr PromoCompleteRule HumpDaySale{T::Group, "hump_day_sale", N::HumpDaySale};
inline constexpr PromoCompleteRule BoostersSuperPack{T::Group, "boosters_super_pack", N::BoostersSuperPack};
inline constexpr PromoCompleteRule GetBoosters{T::Group, "first_time_pack_boosters", N::GetBoosters};
}  // namespace CompleteRules

class BuyBoostersPromoCompleteCommand final : public PurchasePromoCompleteCommand<CompleteRules::BuyBoosters> {};
class MoreGamesPromoCompleteCommand final : public ActionPromoCompleteCommand<CompleteRules::MoreGames> {};
class PlayMobilePromoCompleteCommand final : public ActionPromoCompleteCommand<CompleteRules::PlayMobile> {};
class FirstTimeBuyerPromoCompleteCommand final
    : public PurchasePromoCompleteCommand<CompleteRules::FirstTimeBuyer> {};
class StarterPackPromoCompleteCommand final : public PurchasePromoCompleteCommand<CompleteRules::StarterPack> {};
class LimitedTimeBundlePromoCompleteCommand final
    : public PurchasePromoCompleteCommand<CompleteRules::LimitedTimeBundle> {};
class HumpDaySalePromoCompleteCommand final : public PurchasePromoCompleteCommand<CompleteRules::HumpDaySale> {};
class BoostersSuperPackPromoComplete final : public PurchasePromoCompleteCommand<CompleteRules::BoostersSuperPack> {};
class GetBoostersPromoCompleteCommand final : public PurchasePromoCompleteCommand<CompleteRules::GetBoosters> {};

// The hot deal's completion also opens its popup at once in the collect state, so the player can
// take the bonus.
class HotDealPromoCompleteCommand final : public PurchasePromoCompleteCommand<CompleteRules::HotDeal> {
protected:
    void BeforeComplete() override;
};

}  // namespace Project::Promo
