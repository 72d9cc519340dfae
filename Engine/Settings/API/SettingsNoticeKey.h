#pragma once
// The settings reply's two sections: ParseSettings carries its "gameConfig" dictionary,
// ParseMobileSettings its "mobileSettings" dictionary (keyed by store vendor code). Both payloads
// are RawSettings: the reply's dictionary as the JSON reader gives it, shared, possibly null.
#include <boost/describe/enum.hpp>
#include <boost/json/fwd.hpp>

#include <cstdint>
#include <memory>

namespace Engine::Settings {

enum class SettingsNoticeKey : std::int32_t { ParseSettings = 0, ParseMobileSettings = 1 };
BOOST_DESCRIBE_ENUM(SettingsNoticeKey, ParseSettings, ParseMobileSettings)

using RawSettings = std::shared_ptr<const boost::json::object>;

}  // namespace Engine::Settings
