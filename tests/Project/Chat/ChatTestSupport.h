/*
 * Builds a chat client over a recorded HTTP transport, so a test can send a notice, read the form
 * of the request it caused and answer that request by hand. The player, settings and scene proxies
 * are put on the facade before the chat extension is installed, and the chat proxies are looked up
 * after it. Requests are addressed by their place in the transport's sent list, so the helpers
 * that work on the last one depend on nothing else having been sent since.
 */
#pragma once
// The chat client on the HTTP fixture: the game's player, the settings the chat calls read, a
// scene the test picks, the other players' proxy, and readers of the form a call sent.
#include "Engine/Http/HttpTestSupport.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/Chat/API/IChatProxies.h"
#include "Project/Chat/ChatExtension.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/NoticeSpy.h"

#include <string>
#include <utility>
#include <vector>

namespace ChatTesting {

using namespace HttpTesting;
using Fields = Platform::Http::FormFields;

// A scene that has nothing but a name; the second base argument is left empty.
class TestScene : public Engine::UI::SceneConfigBase {
public:
    explicit TestScene(std::string name) : SceneConfigBase(std::move(name), {}) {}
};

class ChatFixture : public HttpFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because the lines below already use the inherited facade.
        HttpFixture::SetUp();
        // The player is registered under its interface, the key other code asks for, and then
        // fetched back as the concrete class so that tests can call its setters.
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = TestSupport::Retrieve<Project::Users::ProjectPlayerProxy, Engine::Users::IPlayerProxy>(*facade);
        player->SetAuthKey("ck-1");
        player->SetExternalId("me|fb");
        facade->RegisterProxy<Engine::Users::IAnotherPlayerProxy>(
            std::make_shared<Project::Users::ProjectAnotherPlayerProxy>());
        others = TestSupport::Retrieve<Engine::Users::IAnotherPlayerProxy, Engine::Users::IAnotherPlayerProxy>(
            *facade);
        common = Register<Engine::Settings::CommonSettingsProxy>();
        common->SetNetwork("gst");
        common->SetLanguage("en");
        settings = Register<Project::Settings::ProjectSettingsProxy>();
        settings->SetChatUrl("http://chat.example/chat/");
        scenes = Register<Engine::UI::SceneProxy>();
        // No line here registers the chat proxies, so they can be retrieved only once this
        // extension is in.
        facade->InstallExtension(std::make_shared<Project::Chat::ChatExtension>());
        chat = TestSupport::Retrieve<Project::Chat::IChatProxy, Project::Chat::IChatProxy>(*facade);
        blackList = TestSupport::Retrieve<Project::Chat::IChatBlackListProxy, Project::Chat::IChatBlackListProxy>(
            *facade);
    }

    // A request without form fields reads as an empty form, while an index that was never sent
    // makes at() throw.
    Fields SentFields(std::size_t index) {
        return transport->Sent().at(index)->Request().Fields().value_or(Fields{});
    }
    Fields LastFields() { return SentFields(transport->Sent().size() - 1); }
    static std::vector<std::string> Names(const Fields& fields) {
        std::vector<std::string> names;
        for (const auto& [name, value] : fields) names.push_back(name);
        return names;
    }
    // Returns the first match. The marker keeps an absent field apart from one sent with an empty
    // value.
    static std::string Field(const Fields& fields, const std::string& name) {
        for (const auto& [key, value] : fields)
            if (key == name) return value;
        return "<missing>";
    }
    // The "act" of every request sent, in order.
    std::vector<std::string> Acts() {
        std::vector<std::string> acts;
        for (std::size_t i = 0; i < transport->Sent().size(); ++i) acts.push_back(Field(SentFields(i), "act"));
        return acts;
    }
    void Flush() { Frames(5, 0.05); }
    // T is deduced from the argument, so a string literal travels as a const char*, not as a
    // std::string.
    template <class T>
    void Send(const std::string& key, T payload) {
        facade->SendNotice(key, std::move(payload));
        Flush();
    }
    void Send(const std::string& key) {
        facade->SendNotice(key);
        Flush();
    }
    // Answers the last request sent and runs the frame that delivers it.
    void Reply(std::string body) {
        // Guards the size() - 1 below, which would wrap around on an empty list. A failed ASSERT
        // leaves only Reply, not the test that called it.
        ASSERT_FALSE(transport->Sent().empty());
        AnswerSent(transport->Sent().size() - 1, MakeHttpResult(200, std::move(body)));
        Frame();
    }
    void ShowScene(const std::string& name) {
        // The proxy gets a raw pointer, so the fixture has to own the scene; a second call
        // destroys the previous one.
        scene = std::make_unique<TestScene>(name);
        scenes->SetCurrentScene(scene.get());
    }

    TestSupport::NoticeSpy spy;
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Engine::Users::IAnotherPlayerProxy> others;
    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common;
    std::shared_ptr<Project::Settings::ProjectSettingsProxy> settings;
    std::shared_ptr<Engine::UI::SceneProxy> scenes;
    std::unique_ptr<TestScene> scene;
    std::shared_ptr<Project::Chat::IChatProxy> chat;
    std::shared_ptr<Project::Chat::IChatBlackListProxy> blackList;
};

}  // namespace ChatTesting
