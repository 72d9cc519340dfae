#pragma once
// The "lt" call: the common form plus "ak". Every reply releases the statistics queue; the
// queue itself pays each release against a hand-over it owes, so a call whose reply comes more
// than once (a failed request replayed from the bad-request list) never takes a later event off
// the queue unsent.
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/LoadingStatistic/Impl/Configs/LoadingStatisticApiConfig.h"

#include <optional>
#include <string>

namespace Engine::LoadingStatistic {

class LoadingStatisticApiService final : public Http::AuthKeyApiServiceBase<LoadingStatisticApiConfig> {
public:
    using Text = std::optional<std::string>;

    // "p", "eid", "gid", "il", "lsig", in this order.
    void SendLoadingAndFunnelStatistic(Text parameters, Text externalId, Text deviceId,
                                       Text internalLoadingLogId, Text internalLoadingSignature);
};

}  // namespace Engine::LoadingStatistic
