#pragma once
// The gift centre popup's notice keys, its tab names, the rows of its request list and the test
// that tells a gift-centre message (a gift, a help request or a help answer) from the others.
// The lobby's badge, the tab opening and the request list all use that one test.
//
//     SendNotice(UINoticeKey::ShowPopupAtTab,
//                UIComponentTabNotice{TabbedPopupConfig::GiftCenter().AsPopup(), GiftCenterTabName::Accept});
//     SendNotice(GiftCenterNoticeKey::UpdateRequests);  // -> RequestsUpdated with the rows
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Users/API/UserDataRecords.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Project::UI {

enum class GiftCenterNoticeKey : std::int32_t {
    OpenTab = 0,          // GameUI::TabActionNoticePtr
    TabOpened = 1,        // GameUI::TabActionNoticePtr: the tab now open ("AcceptEmpty" reads "Accept")
    CloseTab = 2,         // GameUI::TabActionNoticePtr (no name: the current tab)
    UpdateRequests = 3,   // none
    RequestsUpdated = 4,  // std::vector<GiftCenterUpdateRequestsData>
};
BOOST_DESCRIBE_ENUM(GiftCenterNoticeKey, OpenTab, TabOpened, CloseTab, UpdateRequests, RequestsUpdated)

// The gift centre's tabs. "AcceptEmpty" stands under the "Accept" button when nothing waits.
struct GiftCenterTabName {
    static constexpr const char* Send = "Send";
    static constexpr const char* Accept = "Accept";
    static constexpr const char* AcceptEmpty = "AcceptEmpty";
};

// One waiting request as the accept tab shows it: the sender's name and level as the other-users
// store held them when the list was built. ProductType is the message's "currency" action
// ("credits", "boosters"), or "none".
struct GiftCenterUpdateRequestsData {
    std::int32_t Id = 0;
    std::string RequestType;
    std::string ProductType;
    std::string SenderExternalId;
    std::string SenderName;
    std::int32_t SenderLevel = 0;

    friend bool operator==(const GiftCenterUpdateRequestsData&, const GiftCenterUpdateRequestsData&) = default;
};
BOOST_DESCRIBE_STRUCT(GiftCenterUpdateRequestsData, (),
                      (Id, RequestType, ProductType, SenderExternalId, SenderName, SenderLevel))

ENGINE_TRACKED(GiftCenterUpdateRequestsData)
ENGINE_TRACKED(std::vector<GiftCenterUpdateRequestsData>)

// Whether a message belongs in the gift centre: its type is "gift", "help_request" or "help_response".
inline bool IsGiftCenterMessage(const Engine::Users::PlayerMessageData& message) {
    using Engine::Users::MessageType;
    if (!message.Type) return false;
    const std::string& type = *message.Type;
    return type == MessageType::Gift || type == MessageType::HelpRequest || type == MessageType::HelpResponse;
}

// Whether the type is one the claim button takes ("gift", "help_response").
inline bool IsClaimable(const std::string& requestType) {
    return requestType == Engine::Users::MessageType::Gift || requestType == Engine::Users::MessageType::HelpResponse;
}

}  // namespace Project::UI
