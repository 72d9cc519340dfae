/*
 * Plugs the game's promotions into the engine's promotion feature. The promotion table becomes the
 * engine's config map, the bonus service joins the engine's proxies, and a fixed list of rows ties
 * notice keys to commands. In both overrides that register things the engine's part runs first and
 * the game's follows.
 */
#include "Project/Promo/ProjectPromoExtension.h"

#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/Promo/API/ProjectPromoApiConfig.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/Promo/API/PromoAwardCommands.h"
#include "Project/Promo/API/PromoCompletion.h"
#include "Project/Promo/API/PromoConfig.h"
#include "Project/Promo/Impl/Controller/CheckCustomConditionPromoCommand.h"
#include "Project/Promo/Impl/Model/ProjectPromoApiService.h"
#include "Project/UI/API/PromoPopupCommands.h"

#include <vector>

namespace Project::Promo {

namespace {

using Engine::Promo::PromoNoticeKey;
using UI::Built;

const std::vector<UI::CommandRow>& Rows() {
    using Api = ProjectPromoApiConfig;
    using P = ProjectPromoNoticeKey;
    // Built once and kept for the whole run, so the span handed out by ProjectPromoBindings stays
    // valid. Row order is bind order. The hot deal's completed popup is the one row marked
    // RunsOnce.
    static const std::vector<UI::CommandRow> rows{
        Built<PromoReturnRequestCommand>(Api::CollectReturnPromoAward().RequestNoticeKey()),
        Built<CollectHotDealAwardRequestCommand>(Api::CollectHotDealAward().RequestNoticeKey()),
        Built<PromoReturnResponseCommand>(Api::CollectReturnPromoAward().ResponseNoticeKey()),
        Built<CollectHotDealAwardResponseCommand>(Api::CollectHotDealAward().ResponseNoticeKey()),
        Built<PromosCompleteCommand>(PromoNoticeKey::CompleteActivePromos),
        Built<CompleteIfActivePromoCommand>(PromoNoticeKey::CompleteIfActivePromo),
        Built<CheckCustomConditionPromoCommand>(PromoNoticeKey::CheckCustomConditionPromo),
        Built<UI::ShowFirstTimeBuyerPromoCommand>(P::ShowFirstTimeBuyerPromo),
        Built<UI::ShowHotDealCommand>(P::ShowHotDealPromo),
        Built<UI::ShowHotDealCompletedCommand>(P::ShowHotDealCompletedPromo, UI::CommandMark::RunsOnce),
        Built<UI::ShowCommunityCommand>(P::ShowCommunityPromo),
        Built<UI::ShowRateUsPromoCommand>(P::ShowRateUsPromo),
    };
    return rows;
}

}  // namespace

// Does not include PromoReturnConfirmCommand, which BindCommands adds separately after these rows.
std::span<const UI::CommandRow> ProjectPromoBindings() { return Rows(); }

// Copies the table into the engine's map type. The values still point to the static rows, so they
// outlive the returned map.
Engine::Promo::PromoConfigMap ProjectPromoExtension::GetConfigMap() {
    Engine::Promo::PromoConfigMap configs;
    for (const auto& [code, row] : PromoConfig::GetMap()) configs.try_emplace(code, row);
    return configs;
}

void ProjectPromoExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    PromoExtension::AddProxies(table);
    // The award commands look this service up when they run; without it their requests would
    // quietly do nothing and a doubtful return award could not be remembered.
    table.AddService<ProjectPromoApiService>();
}

void ProjectPromoExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    // The engine's commands are bound before the game's rows, so this order must be kept where
    // both listen to one notice.
    PromoExtension::BindCommands(table);
    for (const UI::CommandRow& row : ProjectPromoBindings())
        row.bindInTable(table, row.key);
    // After the player's own parse command (its feature installs first), so the flag is current.
    table.BindCommand<PromoReturnConfirmCommand>(Engine::Users::PlayerNoticeKey::PrepareToParsePlayer);
}

}  // namespace Project::Promo
