#pragma once
// The patterns popup's notice keys and tab names. All three keys carry a
// GameUI::TabActionNoticePtr; the popup sends OpenTab (none: the opener's tab), its open-tab
// command answers TabOpened with the tab it opened, and CloseTab closes a tab (none: the current).
//
//     SendNotice(UINoticeKey::ShowPopupAtTab,
//                UIComponentTabNotice{&TabbedPopupConfig::Patterns(), PatternsTabName::StarTourney});
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::UI {

enum class PatternsNoticeKey : std::int32_t {
    OpenTab = 0,
    TabOpened = 1,
    CloseTab = 2,
};
BOOST_DESCRIBE_ENUM(PatternsNoticeKey, OpenTab, TabOpened, CloseTab)

// The tabs in paging order (their names sort that way).
struct PatternsTabName {
    static constexpr const char* Main = "0";
    static constexpr const char* Boosters = "1";
    static constexpr const char* Rewards = "2";
    static constexpr const char* Ruby = "3";
    static constexpr const char* StarTourney = "4";
};

}  // namespace Project::UI
