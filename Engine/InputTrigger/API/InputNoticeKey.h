#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::InputTrigger {

// ButtonClicked carries the button's name (text); BackKeyPressed carries nothing.
enum class InputNoticeKey : std::int32_t { ButtonClicked = 0, BackKeyPressed = 1 };
BOOST_DESCRIBE_ENUM(InputNoticeKey, ButtonClicked, BackKeyPressed)

}  // namespace Engine::InputTrigger
