#pragma once
// The parameters of the last dynamic link, absent until one arrives and again once the next
// account request has taken them. While registered it listens to the SDK's link event: a link's
// query (with its "?") is parsed by UriUtil::ParseQueryUnique; a query that repeats a key is
// ignored whole, anything else (no pairs included: an empty map) becomes the new map and is
// announced on DynamicLinkReceived with a copy. An event without a link changes nothing.
#include "Engine/FirebaseDynamicLink/API/DynamicLinkNoticeKey.h"
#include "Framework/Patterns/Proxy.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine::FirebaseDynamicLink {

class FirebaseDynamicLinkProxy : public Quillon::Patterns::Proxy<std::optional<DynamicLinkParameters>> {
public:
    // A new copy of the stored map; nothing when none is stored.
    std::optional<DynamicLinkParameters> GetData() const { return Data; }
    // Replaces the stored map; nothing clears it.
    void SetData(std::optional<DynamicLinkParameters> parameters) { Data = std::move(parameters); }

    // The link event's work (on the main thread).
    void OnLinkReceived(const std::optional<std::string>& url);

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    std::uint64_t _subscription = 0;
};

}  // namespace Engine::FirebaseDynamicLink
