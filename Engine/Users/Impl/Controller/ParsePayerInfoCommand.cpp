#include "Engine/Users/API/ParsePayerInfoCommand.h"

#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/ConvertUtil.h"

namespace Engine::Users {

void ParsePayerInfoCommand::Execute() {
    const auto player = GetProxy<IPlayerProxy, IPlayerProxy>();
    if (!player) return;
    auto info = player->GetPayerInfo();

    // Flags are only ever switched on: a rule that does not hold leaves its flag as it is.
    const auto switchOn = [](bool& flag, bool rule) { flag = flag || rule; };
    switchOn(info.SpendLow, info.Sum < 20);
    switchOn(info.SpendMid, info.Sum >= 20 && info.Sum <= 70);
    switchOn(info.SpendHigh, info.Sum > 70);
    switchOn(info.SpendAny, info.Sum > 0);
    switchOn(info.PurCnt1, info.Count == 1);
    switchOn(info.PurCnt23, info.Count != 1 && info.Count < 4);
    switchOn(info.PurCnt3Plus, info.Count >= 4);
    switchOn(info.PurTrLow, info.Max < 7);
    switchOn(info.PurTrMid, info.Max >= 7 && info.Max <= 15);
    switchOn(info.PurTrHigh, info.Max > 15);

    // The predictions are replaced, not only switched on.
    if (const auto remote = GetProxy<IRemoteConfigValues, IRemoteConfigValues>()) {
        info.PredictSpend = Engine::Utils::ConvertUtil::ToBoolean(remote->GetValue(PredictSpendKey));
        info.PredictNotSpend = Engine::Utils::ConvertUtil::ToBoolean(remote->GetValue(PredictNotSpendKey));
    }

    // Sends ParsePayerInfo again only when something changed; the next run finds nothing new.
    player->SetPayerInfo(info);
}

}  // namespace Engine::Users
