#pragma once
// The chat model: ChatProxy (messages keyed by id, so an insertion is a lookup and readers get
// display order without sorting) and ChatBlackListProxy. Both start empty at every start.
#include "Framework/Patterns/Proxy.h"
#include "Project/Chat/API/IChatProxies.h"

#include <map>

namespace Project::Chat {

class ChatProxy final : public Quillon::Patterns::Proxy<std::map<std::int32_t, Data::ChatMessageData>>,
                        public IChatProxy {
public:
    void AddMessage(const Data::ChatMessageData& message) override;
    void RemoveMessage(std::int32_t messageId) override;
    std::vector<Data::ChatMessageData> GetData() const override;
    std::size_t Count() const override { return Data.size(); }
    bool IsAuthorized() const override { return _authorized; }
    void SetIsAuthorized(bool value) override { _authorized = value; }

private:
    bool _authorized = false;
};

class ChatBlackListProxy final : public Quillon::Patterns::Proxy<std::vector<std::string>>,
                                 public IChatBlackListProxy {
public:
    void SetData(const std::optional<std::vector<std::string>>& list) override {
        if (list) Data = *list;
    }
    std::vector<std::string> GetData() const override { return Data; }
};

}  // namespace Project::Chat
