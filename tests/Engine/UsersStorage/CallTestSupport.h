#pragma once
// The HTTP fixture with the local player and the other users registered, commands that record
// what they are sent on chosen keys, and readers of the form a call sent.
#include "Engine/Http/HttpTestSupport.h"
#include "Engine/Users/Impl/Model/AnotherPlayerProxy.h"
#include "Engine/Users/Impl/Model/PlayerProxy.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace CallTesting {

using namespace HttpTesting;
using Fields = Platform::Http::FormFields;

// Every notice a spy command was made for: its key's text form and a copy of its payload.
struct Spied {
    static inline std::vector<std::pair<std::string, std::any>> notices;
};

template <class T>
class SpyCommand : public Quillon::Patterns::CustomCommand<T> {
public:
    void Execute(const T& payload) override { Spied::notices.emplace_back(this->Key()->ToString(), std::any(payload)); }
};

class TestPlayerProxy : public Engine::Users::PlayerProxy {};
class TestAnotherPlayerProxy : public Engine::Users::AnotherPlayerProxy {};

class CallFixture : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        Spied::notices.clear();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<TestPlayerProxy>());
        facade->RegisterProxy<Engine::Users::IAnotherPlayerProxy>(std::make_shared<TestAnotherPlayerProxy>());
        player = facade->RetrieveProxy<Engine::Users::IPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        others = facade->RetrieveProxy<Engine::Users::IAnotherPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>());
    }
    void TearDown() override {
        Spied::notices.clear();
        HttpFixture::TearDown();
    }

    // Records the payloads of type T sent on `key`.
    template <class T>
    void Spy(const Quillon::NoticeKey& key) {
        facade->BindCommand<SpyCommand<T>>(key);
    }
    // The payloads of type T recorded on `key`, in send order.
    template <class T>
    std::vector<T> SpiedOn(const Quillon::NoticeKey& key) const {
        std::vector<T> found;
        for (const auto& [name, payload] : Spied::notices)
            if (name == key.ToString())
                if (const T* value = std::any_cast<T>(&payload)) found.push_back(*value);
        return found;
    }

    // The form of the last request sent.
    Fields SentFields() { return transport->LastRequest().Fields().value_or(Fields{}); }
    std::string Field(const std::string& name) {
        for (const auto& [key, value] : SentFields())
            if (key == name) return value;
        return "<missing>";
    }
    std::vector<std::string> FieldNames() {
        std::vector<std::string> names;
        for (const auto& [key, value] : SentFields()) names.push_back(key);
        return names;
    }
    // Answers the last transfer sent with `body` (status 200) and runs the frame that delivers it.
    void Reply(std::string body, std::int64_t status = 200) {
        ASSERT_FALSE(transport->Sent().empty());
        AnswerSent(transport->Sent().size() - 1, MakeHttpResult(status, std::move(body)));
        Frame();
    }
    bool Logged(const std::string& text) {
        for (const auto& line : LogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<Engine::Users::IPlayerProxy> player;
    std::shared_ptr<Engine::Users::IAnotherPlayerProxy> others;
};

}  // namespace CallTesting
