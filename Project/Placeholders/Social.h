#pragma once
// PLACEHOLDERS (see Placeholder.h) of the social network, the message centre, support and chat:
// the extensions the game facade installs, the social network's initialisation that answers
// with Authorize, the access token that account calls read, and the message list.
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Placeholder.h"
#include "Framework/Patterns/Command.h"
#include "Framework/Patterns/Proxy.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Project::Placeholders {

// The social network's application id and client token (a secret).
struct FacebookInitializeRequestNotice {
    static constexpr std::array<std::string_view, 1> SecretProperties{"PrivateKey"};
    std::string AppId;
    std::string PrivateKey;
};
BOOST_DESCRIBE_STRUCT(FacebookInitializeRequestNotice, (), (AppId, PrivateKey))

struct FacebookAccessToken {
    std::string TokenString;
    std::string UserId;
};

class IFacebookService {
public:
    virtual ~IFacebookService() = default;
    // The current access token, or none.
    virtual std::optional<FacebookAccessToken> AccessToken() const = 0;
    // Initialises the SDK (its defaults when the application id is empty); InitializeResponse
    // follows when it ends, successful or not.
    virtual void Initialize(const std::string& appId, const std::string& clientToken) = 0;
};

class FacebookService : public Quillon::Patterns::Service, public IFacebookService {
public:
    std::optional<FacebookAccessToken> AccessToken() const override;
    void Initialize(const std::string& appId, const std::string& clientToken) override;

protected:
    void OnRemove() override;

private:
    std::shared_ptr<bool> _alive;
};

// InitializeRequest: hands the application id and the client token to the service.
class FacebookInitializeRequestCommand : public Quillon::Patterns::Command,
                                         public Quillon::Patterns::ICustomCommand<FacebookInitializeRequestNotice> {
public:
    void Execute(const FacebookInitializeRequestNotice& notice) override;
};

// InitializeResponse: the start-up goes on with Authorize, whatever the outcome.
class FacebookInitializeResponseCommand : public Quillon::Patterns::Command,
                                          public Quillon::Patterns::ICustomCommand<bool> {
public:
    void Execute(const bool& initialized) override;
};

class ProjectFacebookExtension : public PlaceholderExtension {
protected:
    void Extend() override;
    void CleanUp() override;
};

PLACEHOLDER_LIST(MessageListProxy, "MessageList", "messages", InitializeMessageListCommand, ParseMessagesCommand)

class ProjectMessageCenterExtension final
    : public ListPlaceholderExtension<MessageListProxy, InitializeMessageListCommand, ParseMessagesCommand> {};

class ChatExtension : public EmptyPlaceholderExtension<ChatExtension> {};
class SupportExtension : public EmptyPlaceholderExtension<SupportExtension> {};

}  // namespace Project::Placeholders
