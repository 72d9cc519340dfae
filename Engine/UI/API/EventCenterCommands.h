#pragma once
// The event centre's banner commands, which the game's event-centre extension binds to the keys
// of EventCenterNoticeKey. UpdateEventCenter rebuilds the queue from the promotions that pass
// their conditions and have a banner (a promotion inside a timed active period becomes the only
// one); ShowNextBanner rotates the queue; ShowBanner loads a banner's template and announces
// BannerReady; RemoveBanner drops a promotion's banner and replaces it when it was on screen.
#include "Engine/Promo/API/PromoData.h"
#include "Framework/Patterns/Command.h"

#include <string>

namespace Engine::UI {

class UpdateEventCenterCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ShowNextBannerCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ShowBannerCommand : public Quillon::Patterns::CustomCommand<Promo::PromoData> {
public:
    void Execute(const Promo::PromoData& promo) override;
};

class RemoveBannerCommand : public Quillon::Patterns::CustomCommand<Promo::PromoData> {
public:
    void Execute(const Promo::PromoData& promo) override;
};

class InvokeBannerActionCommand : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& promoCode) override;
};

class SetAutoSwitchStateCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& autoSwitch) override;
};

}  // namespace Engine::UI
