#pragma once
// The support popup's keys, its tab names and the rows of its message list. Only the popup's own
// classes send and handle them; UpdateRequests answers RequestsUpdated within its send.
//
//     SendNotice(UINoticeKey::ShowPopupAtTab, UIComponentTabNotice{TabbedPopupConfig::Support().AsPopup(),
//                                                                   ProjectSupportTabName::Support});
//     SendNotice(ProjectSupportNoticeKey::UpdateRequests);   // -> RequestsUpdated, dictionary order
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Users/API/UserDataRecords.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Project::Support {

enum class ProjectSupportNoticeKey : std::int32_t {
    OpenTab = 0,                // GameUI::TabActionNoticePtr
    TabOpened = 1,              // GameUI::TabActionNoticePtr
    CloseTab = 2,               // GameUI::TabActionNoticePtr
    ShowAtTab = 3,              // declared only: nothing sends or binds it
    UpdateRequests = 4,         // none
    RequestsUpdated = 5,        // SupportUpdateRequestsList
    UpdateMessagesCounter = 6,  // std::int32_t: the count the badge shows
};
BOOST_DESCRIBE_ENUM(ProjectSupportNoticeKey, OpenTab, TabOpened, CloseTab, ShowAtTab, UpdateRequests,
                    RequestsUpdated, UpdateMessagesCounter)

struct ProjectSupportTabName {
    static constexpr const char* Messages = "Messages";
    static constexpr const char* MessagesOpened = "MessagesOpened";
    static constexpr const char* Support = "Support";
    static constexpr const char* NoMessages = "NoMessages";
};

// One row of the message list: a message of type "message".
struct SupportUpdateRequestsData {
    SupportUpdateRequestsData() = default;
    SupportUpdateRequestsData(std::int32_t id, bool readed, std::shared_ptr<Engine::Users::TextMap> tokensValues,
                              std::optional<std::string> tokenId)
        : Id(id), Readed(readed), TokensValues(std::move(tokensValues)), TokenId(std::move(tokenId)) {}
    std::int32_t Id = 0;
    bool Readed = false;
    std::shared_ptr<Engine::Users::TextMap> TokensValues;  // null: no values
    std::optional<std::string> TokenId;
};
BOOST_DESCRIBE_STRUCT(SupportUpdateRequestsData, (), (Id, Readed, TokensValues, TokenId))
using SupportUpdateRequestsList = std::vector<SupportUpdateRequestsData>;

ENGINE_TRACKED(SupportUpdateRequestsData)

}  // namespace Project::Support
