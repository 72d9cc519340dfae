#pragma once
// The chat model as the views read it: the messages since start (ascending id, one per id), the
// chat server's authorisation, and the ignore list of the last reply.
//
//     auto chat = GetProxy<IChatProxy, IChatProxy>();
//     for (const auto& line : chat->GetData()) ...;   // a copy, in id order
#include "Project/Chat/API/ChatMessageData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Project::Chat {

class IChatProxy {
public:
    // RemoveMessage keeps at most this many (nothing calls it: the list keeps every message).
    static constexpr std::size_t MessagesLimit = 100;

    virtual ~IChatProxy() = default;
    // Inserts at its place in id order; a message whose id is held already is dropped.
    virtual void AddMessage(const Data::ChatMessageData& message) = 0;
    // Removes that id when held, then the lowest ids while more than MessagesLimit are held.
    virtual void RemoveMessage(std::int32_t messageId) = 0;
    virtual std::vector<Data::ChatMessageData> GetData() const = 0;
    virtual std::size_t Count() const = 0;
    virtual bool IsAuthorized() const = 0;
    virtual void SetIsAuthorized(bool value) = 0;
};

class IChatBlackListProxy {
public:
    virtual ~IChatBlackListProxy() = default;
    // Replaces the list; none is ignored.
    virtual void SetData(const std::optional<std::vector<std::string>>& list) = 0;
    virtual std::vector<std::string> GetData() const = 0;
};

}  // namespace Project::Chat
