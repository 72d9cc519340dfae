#pragma once
// The event centre's vocabulary: a banner configuration (a banner code and its view template),
// the notice keys and the banner notice. The game derives its banner table from
// EventCenterComponentConfigBase; entries live for the whole run and are compared by identity.
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace Engine::Assets {
struct ObjectTemplateAssetConfigBase;
}

namespace Engine::EventCenter {

class EventCenterComponentConfigBase {
public:
    virtual ~EventCenterComponentConfigBase() = 0;
    const std::string& Code() const { return _code; }
    Assets::ObjectTemplateAssetConfigBase* Asset() const { return _asset; }

protected:
    EventCenterComponentConfigBase(std::string code, Assets::ObjectTemplateAssetConfigBase* asset)
        : _code(std::move(code)), _asset(asset) {}

private:
    std::string _code;
    Assets::ObjectTemplateAssetConfigBase* _asset;
};
inline EventCenterComponentConfigBase::~EventCenterComponentConfigBase() = default;

enum class EventCenterNoticeKey : std::int32_t {
    UpdateEventCenter = 0,
    ShowBanner = 1,  // Promo::PromoData
    HideAllBanners = 2,
    ShowNextBanner = 3,
    InvokeBannerAction = 4,  // std::string: the promotion code
    RemoveBanner = 5,        // Promo::PromoData
    BannerReady = 6,         // BannerNotice
    SetAutoSwitchState = 7,  // bool
};
BOOST_DESCRIBE_ENUM(EventCenterNoticeKey, UpdateEventCenter, ShowBanner, HideAllBanners, ShowNextBanner,
                    InvokeBannerAction, RemoveBanner, BannerReady, SetAutoSwitchState)

// A banner ready to show: its configuration and the promotion it advertises.
struct BannerNotice {
    const EventCenterComponentConfigBase* Config = nullptr;
    std::string PromoCode;
};
BOOST_DESCRIBE_STRUCT(BannerNotice, (), (PromoCode))

ENGINE_TRACKED(BannerNotice)

}  // namespace Engine::EventCenter
