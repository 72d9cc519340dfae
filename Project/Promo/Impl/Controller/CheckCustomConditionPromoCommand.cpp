/*
 * Decides whether a promotion's game-specific rule holds and writes the answer into the notice it
 * was given, where the sender reads it. The code picks one branch; a code without a branch, or a
 * threshold rule without its setting, leaves CustomCondition as the sender set it. A missing
 * player fails the rules that ask the player directly.
 */
#include "Project/Promo/Impl/Controller/CheckCustomConditionPromoCommand.h"

#include "Engine/LocalStorage/API/StorageSlots.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Settings/API/Version.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Project/Promo/API/PromoConfig.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <boost/json.hpp>

namespace Project::Promo {

namespace {

using Engine::Utils::Log;

// The whole number under the key of the promotion's custom settings; none when there are no
// settings, no such key, or a value that does not convert.
std::optional<std::int32_t> Setting(const Engine::Promo::PromoData& promo, std::string_view key) {
    if (!promo.CustomSettings) return std::nullopt;
    const auto* value = promo.CustomSettings->if_contains(key);
    if (!value) return std::nullopt;
    // The conversion throws on a value it cannot read as a whole number; caught here, a bad
    // setting counts as absent and the rule is skipped instead of the check failing.
    try {
        return Engine::Utils::RawConvert::Int(*value);
    } catch (const std::exception&) {
        Log::Warn("The custom setting \"{0}\" of the promotion \"{1}\" is not a whole number, so it is ignored",
                  std::string(key), promo.Code.value_or(""));
        return std::nullopt;
    }
}

}  // namespace

void CheckCustomConditionPromoCommand::Execute(
    const std::shared_ptr<Engine::Promo::PromoCustomConditionNotice>& notice) {
    if (!notice || !notice->Data.Code) return;
    const std::string& code = *notice->Data.Code;
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();

    if (code == ProjectPromoName::Return) {
        notice->CustomCondition = player && player->GetNeedShowReturnPromo();
    } else if (code == ProjectPromoName::FirstTimeBuyer) {
        // The bound is inclusive: with a minimum of 5, a count of 5 passes and 4 fails.
        if (const auto minimum = Setting(notice->Data, "minBingoCount"))
            notice->CustomCondition = player && player->GetBingoCount() >= *minimum;
    } else if (code == ProjectPromoName::BuyBoosters) {
        // The bound is exclusive: with a maximum of 10, a count of 9 passes and 10 fails.
        if (const auto maximum = Setting(notice->Data, "maxBoostersCount"))
            notice->CustomCondition = player && player->GetBoosterCount() < *maximum;
    } else if (code == ProjectPromoName::NewQuests) {
        // Starts from a refusal, so an empty allowed list means no promotion.
        notice->CustomCondition = false;
        // The query is shared with the notice's handler, which fills AllowedList in place. The
        // loop reads it right after SendNotice, so the handler must have answered by the time that
        // call returns.
        auto query = std::make_shared<Quests::QuestConditionNotice>();
        SendNotice(Quests::QuestNoticeKey::CheckQuestConditions, query);
        const auto records = player ? player->GetQuests() : nullptr;
        for (const auto& quest : query->AllowedList) {
            const auto* record = records ? records->Find(quest.Id) : nullptr;
            // A quest still running (neither awarded nor expired) or already awarded does not
            // count. With no records at all, the first allowed quest is enough.
            if (!record || (!record->Awarded && record->Expired)) {
                notice->CustomCondition = true;
                break;
            }
        }
    } else if (code == ProjectPromoName::RateUs) {
        const auto preferences = Engine::LocalStorage::PreferencesSlot::Get();
        const std::string stored =
            preferences ? preferences->GetString(kRateUsLatestVersion, "0.0.0") : std::string("0.0.0");
        auto rated = Engine::Settings::Version::TryParse(stored);
        if (!rated) {
            Log::Warn("The stored rate us version \"{0}\" is not a version, so 0.0.0 is taken", stored);
            rated = Engine::Settings::Version(0, 0, 0);
        }
        std::optional<Engine::Settings::Version> current;
        if (const auto versions = FindProxy<Engine::Settings::VersionSettingsProxy>()) current = versions->Current();
        // Compares for difference, not order: a stored 2.0.0 against a running 1.9.0 passes as
        // well. An unknown running version also passes.
        notice->CustomCondition = !current || rated->ToString() != current->ToString();
    }
}

}  // namespace Project::Promo
