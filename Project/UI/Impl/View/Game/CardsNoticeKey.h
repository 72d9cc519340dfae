#pragma once
// The phone cards' own notice key: the settings popup sends ChangeLayout with the layout it has
// just stored, and the phone cards rearrange at once (a round of two cards or fewer has nothing
// to rearrange).
//
//     SendNotice(CardsNoticeKey::ChangeLayout, Settings::CardsLayout::FourCards);
#include "Project/Settings/API/ProjectSettingsData.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::UI {

enum class CardsNoticeKey : std::int32_t {
    ChangeLayout = 0,  // Settings::CardsLayout
};
BOOST_DESCRIBE_ENUM(CardsNoticeKey, ChangeLayout)

}  // namespace Project::UI
