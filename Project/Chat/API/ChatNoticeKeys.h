#pragma once
// The chat's notice keys. Payloads:
//   ChatNoticeKey::Authorization      bool, whether the chat server accepted the player
//   ChatNoticeKey::ParseMessages      Engine::App::GameData, a message reply's body
//   ChatNoticeKey::UpdateMessages     nothing; answered with MessagesUpdated
//   ChatNoticeKey::MessagesUpdated    std::vector<Project::UI::Data::ChatMessageData>, display lines
//   ChatNoticeKey::OpenSmiles, OpenSettings, OpentFastMessages   the container (SceneObjectPtr)
//   ChatNoticeKey::CloseChatPanels    nothing
//   ChatNoticeKey::ChangeFontSize     Project::Users::ChatFontSize
//   BlackListNoticeKey::OpenChatBlackList  nothing
//   BlackListNoticeKey::ParseBlackList     std::string, the raw "getIgnoredUsers" reply
//   BlackListNoticeKey::BlackListReceived  std::vector<std::string>, the ignored external ids
//   ChatFullScreenNoticeKey: UpdateMessages and MessagesUpdated as above, the two opens a container.
// `OpentFastMessages` keeps its spelling: the views name it so.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::Chat {

enum class ChatNoticeKey : std::int32_t {
    Authorization = 0,
    ParseMessages = 1,
    UpdateMessages = 2,
    MessagesUpdated = 3,
    OpenSmiles = 4,
    OpenSettings = 5,
    OpentFastMessages = 6,
    CloseChatPanels = 7,
    ChangeFontSize = 8,
};
BOOST_DESCRIBE_ENUM(ChatNoticeKey, Authorization, ParseMessages, UpdateMessages, MessagesUpdated, OpenSmiles,
                    OpenSettings, OpentFastMessages, CloseChatPanels, ChangeFontSize)

enum class BlackListNoticeKey : std::int32_t {
    OpenChatBlackList = 0,
    ParseBlackList = 1,
    BlackListReceived = 2,
};
BOOST_DESCRIBE_ENUM(BlackListNoticeKey, OpenChatBlackList, ParseBlackList, BlackListReceived)

enum class ChatFullScreenNoticeKey : std::int32_t {
    UpdateMessages = 0,
    MessagesUpdated = 1,
    OpenSmiles = 2,
    OpenFastMessages = 3,
};
BOOST_DESCRIBE_ENUM(ChatFullScreenNoticeKey, UpdateMessages, MessagesUpdated, OpenSmiles, OpenFastMessages)

}  // namespace Project::Chat
