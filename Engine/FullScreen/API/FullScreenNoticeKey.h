#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::FullScreen {

// ToggleFullScreenMode carries nothing; SetFullScreenMode a boolean, true for full screen.
enum class FullScreenNoticeKey : std::int32_t { ToggleFullScreenMode = 0, SetFullScreenMode = 1 };
BOOST_DESCRIBE_ENUM(FullScreenNoticeKey, ToggleFullScreenMode, SetFullScreenMode)

}  // namespace Engine::FullScreen
