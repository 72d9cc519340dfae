#pragma once
// The HTTP fixture with the local player and the other users registered, a notice spy (owned by
// the fixture) that records what chosen keys are sent, and readers of the form a call sent.
#include "Engine/Http/HttpTestSupport.h"
#include "Engine/Users/API/AnotherPlayerProxy.h"
#include "Engine/Users/API/PlayerProxy.h"
#include "Support/NoticeSpy.h"
#include "Support/Retrieve.h"

#include <string>
#include <utility>
#include <vector>

namespace CallTesting {

using namespace HttpTesting;
using Fields = Platform::Http::FormFields;

using TestSupport::SpyCommand;

class TestPlayerProxy : public Engine::Users::PlayerProxy {};
class TestAnotherPlayerProxy : public Engine::Users::AnotherPlayerProxy {};

class CallFixture : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<TestPlayerProxy>());
        facade->RegisterProxy<Engine::Users::IAnotherPlayerProxy>(std::make_shared<TestAnotherPlayerProxy>());
        player = TestSupport::Retrieve<Engine::Users::IPlayerProxy>(*facade);
        others = TestSupport::Retrieve<Engine::Users::IAnotherPlayerProxy>(*facade);
    }

    // Records the payloads of type T sent on `key`.
    template <class T>
    void Spy(const Quillon::NoticeKey& key) {
        spy.Bind<T>(*facade, key);
    }
    // The payloads of type T recorded on `key`, in send order.
    template <class T>
    std::vector<T> SpiedOn(const Quillon::NoticeKey& key) const {
        return spy.On<T>(key);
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

    TestSupport::NoticeSpy spy;
    std::shared_ptr<Engine::Users::IPlayerProxy> player;
    std::shared_ptr<Engine::Users::IAnotherPlayerProxy> others;
};

}  // namespace CallTesting
