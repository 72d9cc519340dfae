#pragma once
// The friend picker's keys and records. A caller (the gift centre) says in a
// ShowSelectFriendsNotice which notice to send with the chosen friends, the product, the kind of
// request (which decides who may be chosen) and the header and button terms:
//
//     SendNotice(ProjectUINoticeKey::ShowSelectFriends,
//                ShowSelectFriendsNotice(ProjectMessageCenterNoticeKey::SendGift, "boosters", "gift",
//                                        "SEND_GIFT", "SEND"));
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/NoticeKey.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Project::UI {

enum class SelectFriendsNoticeKey : std::int32_t {
    InitializePopup = 0,   // none
    PopupInitialized = 1,  // ShowSelectFriendsNotice
    UpdateFriends = 2,     // Engine::UI::UIComponentScrollListNotice
};
BOOST_DESCRIBE_ENUM(SelectFriendsNoticeKey, InitializePopup, PopupInitialized, UpdateFriends)

// The picker's tab names; the game shows no tabbed picker, so nothing writes them.
struct SelectFriendsTabName {
    static constexpr const char* All = "All";
    static constexpr const char* InGame = "InGame";
};

// A value record, read-only once made.
class ShowSelectFriendsNotice {
public:
    ShowSelectFriendsNotice(Quillon::NoticeKey pendingNoticeKey, std::string productType, std::string messageType,
                            std::string header, std::string buttonText)
        : _pendingNoticeKey(std::move(pendingNoticeKey)),
          _productType(std::move(productType)),
          _messageType(std::move(messageType)),
          _header(std::move(header)),
          _buttonText(std::move(buttonText)) {}

    const Quillon::NoticeKey& PendingNoticeKey() const { return _pendingNoticeKey; }  // sent with the friends
    const std::string& ProductType() const { return _productType; }  // the result's currency
    const std::string& MessageType() const { return _messageType; }  // "gift" or "help_request"
    const std::string& Header() const { return _header; }            // a term
    const std::string& ButtonText() const { return _buttonText; }    // a term

private:
    Quillon::NoticeKey _pendingNoticeKey;
    std::string _productType;
    std::string _messageType;
    std::string _header;
    std::string _buttonText;
};
BOOST_DESCRIBE_STRUCT(ShowSelectFriendsNotice, (), (ProductType, MessageType, Header, ButtonText))

// One friend the picker lists.
struct SelectFriendsUpdateResponseData {
    std::string ExternalId;
    std::string FirstName;
    bool IsInApp = false;
    std::int32_t Level = 0;
    friend bool operator==(const SelectFriendsUpdateResponseData&, const SelectFriendsUpdateResponseData&) = default;
};
BOOST_DESCRIBE_STRUCT(SelectFriendsUpdateResponseData, (), (ExternalId, FirstName, IsInApp, Level))

ENGINE_TRACKED(ShowSelectFriendsNotice)
ENGINE_TRACKED(SelectFriendsUpdateResponseData)
ENGINE_TRACKED(std::vector<SelectFriendsUpdateResponseData>)

}  // namespace Project::UI
