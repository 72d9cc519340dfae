#include "Project/Promo/ProjectPromoExtension.h"

#include "Engine/Promo/API/PromoNotices.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/Promo/API/PromoConfig.h"
#include "Project/Promo/Impl/Controller/CheckCustomConditionPromoCommand.h"

#include <vector>

namespace Project::Promo {

namespace {

using Engine::Promo::PromoNoticeKey;
using UI::Built;
using UI::Pending;

const std::vector<UI::CommandRow>& Rows() {
    static const std::vector<UI::CommandRow> rows{
        Pending("CollectReturnPromoAwardRequest", "PromoReturnRequestCommand"),
        Pending("CollectHotDealAwardRequest", "CollectHotDealAwardRequestCommand"),
        Pending("CollectReturnPromoAwardResponse", "PromoReturnResponseCommand"),
        Pending("CollectHotDealAwardResponse", "CollectHotDealAwardResponseCommand"),
        Pending(PromoNoticeKey::CompleteActivePromos, "PromosCompleteCommand"),
        Pending(PromoNoticeKey::CompleteIfActivePromo, "CompleteIfActivePromoCommand"),
        Built<CheckCustomConditionPromoCommand>(PromoNoticeKey::CheckCustomConditionPromo),
        Pending(ProjectPromoNoticeKey::ShowFirstTimeBuyerPromo, "ShowFirstTimeBuyerPromoCommand"),
        Pending(ProjectPromoNoticeKey::ShowHotDealPromo, "ShowHotDealCommand"),
        Pending(ProjectPromoNoticeKey::ShowHotDealCompletedPromo, "ShowHotDealCompletedCommand"),
        Pending(ProjectPromoNoticeKey::ShowCommunityPromo, "ShowCommunityCommand"),
        Pending(ProjectPromoNoticeKey::ShowRateUsPromo, "ShowRateUsPromoCommand"),
    };
    return rows;
}

}  // namespace

std::span<const UI::CommandRow> ProjectPromoBindings() { return Rows(); }

Engine::Promo::PromoConfigMap ProjectPromoExtension::GetConfigMap() {
    Engine::Promo::PromoConfigMap configs;
    for (const auto& [code, row] : PromoConfig::GetMap()) configs.try_emplace(code, row);
    return configs;
}

void ProjectPromoExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    PromoExtension::BindCommands(table);
    for (const UI::CommandRow& row : ProjectPromoBindings())
        if (row.IsBuilt()) row.bindInTable(table, row.key);
}

}  // namespace Project::Promo
