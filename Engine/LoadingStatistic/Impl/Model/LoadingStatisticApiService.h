#pragma once
// The "lt" call: the common form plus "ak". The service also counts the releases of the
// statistics queue it still owes: one per call made, so that a call whose reply comes more than
// once (a failed request replayed from the bad-request list) releases the queue only once, and
// later events are not taken off the queue unsent.
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/LoadingStatistic/Impl/Configs/LoadingStatisticApiConfig.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine::LoadingStatistic {

class LoadingStatisticApiService final : public Http::AuthKeyApiServiceBase<LoadingStatisticApiConfig> {
public:
    using Text = std::optional<std::string>;

    // "p", "eid", "gid", "il", "lsig", in this order; owes one release from now on.
    void SendLoadingAndFunnelStatistic(Text parameters, Text externalId, Text deviceId,
                                       Text internalLoadingLogId, Text internalLoadingSignature);

    // Takes one owed release: true when a call is still waiting for its release.
    bool TakeRelease();
    std::uint32_t OwedReleases() const { return _owedReleases; }

private:
    std::uint32_t _owedReleases = 0;
};

}  // namespace Engine::LoadingStatistic
