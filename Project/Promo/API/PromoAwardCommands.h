#pragma once
// The promotion bonus calls' commands. The requests take no payload. The replies:
// - the hot deal: an error code warns; no text is "Response is null"; "true" in any case
//   refreshes the player (UpdatePlayer false), "false" in any case does nothing; any other text is
//   logged as an error and changes nothing;
// - the return bonus: an error code warns; a reply that never arrived (a network failure, or a
//   status other than 200) is the error "Can't take a reward for the CollectReturnPromoAward" and
//   nothing else, so a lost reply never counts as granted; a 200 reply other than exactly "false"
//   (an empty one too) reports "return" completed and refreshes the player; "false" is that error.
#include "Engine/Http/API/HttpResponse.h"
#include "Framework/Patterns/Command.h"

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

class CollectHotDealAwardResponseCommand final
    : public Quillon::Patterns::CustomCommand<Engine::Http::HttpResponsePtr> {
public:
    void Execute(const Engine::Http::HttpResponsePtr& response) override;
};

}  // namespace Project::Promo
