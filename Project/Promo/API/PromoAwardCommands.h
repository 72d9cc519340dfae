#pragma once
// The promotion bonus calls' commands. The requests take no payload. The replies:
// - the hot deal: an error code warns; no text is "Response is null"; "true" in any case
//   refreshes the player (UpdatePlayer false), "false" in any case does nothing; any other text is
//   logged as an error and changes nothing;
// - the return bonus: an error code warns; a reply that never arrived (a network failure, or a
//   status other than 200) is the error "Can't take a reward for the CollectReturnPromoAward" and
//   nothing else, so a lost reply never counts as granted; a 200 reply other than exactly "false"
//   (an empty one too) reports "return" completed and refreshes the player.
// "false" from either call refreshes the player too: the request queue retries a call whose reply
// was lost, and the retry of a granted bonus answers "false", so only the server's player shows
// what was granted. A return "false" while the player still holds its flag waits for that refresh:
// the player's next parse that names the flag reports "return" completed when the flag is clear,
// and logs the return's error when it is still set. A "false" without the flag is that error.
#include "Engine/Http/API/HttpResponse.h"
#include "Framework/Patterns/Command.h"

#include <boost/json/fwd.hpp>

#include <memory>

namespace Project::Promo {

class PromoReturnRequestCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class CollectHotDealAwardRequestCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class PromoReturnResponseCommand final : public Quillon::Patterns::CustomCommand<Engine::Http::HttpResponsePtr> {
public:
    void Execute(const Engine::Http::HttpResponsePtr& response) override;
};

// On PrepareToParsePlayer, after the player took the parsed values: settles a return award that
// answered "false" (above).
class PromoReturnConfirmCommand final
    : public Quillon::Patterns::CustomCommand<std::shared_ptr<const boost::json::object>> {
public:
    void Execute(const std::shared_ptr<const boost::json::object>& raw) override;
};

class CollectHotDealAwardResponseCommand final
    : public Quillon::Patterns::CustomCommand<Engine::Http::HttpResponsePtr> {
public:
    void Execute(const Engine::Http::HttpResponsePtr& response) override;
};

}  // namespace Project::Promo
