#pragma once
// A facade that records every notice sent through it (key and payload, in order), and the
// concrete player proxies the tests register (the engine's are abstract).
#include "Engine/Users/API/AnotherPlayerProxy.h"
#include "Engine/Users/API/PlayerProxy.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Framework/Quillon.h"

#include "Support/Retrieve.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace UsersTesting {

using namespace Engine::Users;

struct SentNotice {
    Quillon::NoticeKey key;
    std::any payload;
};

class RecordingFacade : public Quillon::Patterns::Facade {
public:
    std::vector<SentNotice> sent;

    void SendPayload(const Quillon::NoticeKey& key, const Quillon::Payload& payload) override {
        sent.push_back({key, payload.ToAny()});
        Facade::SendPayload(key, payload);
    }

    // "PlayerNoticeKey.CoinsChanged", ... in send order.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& notice : sent) keys.push_back(notice.key.ToString());
        return keys;
    }
    // The payload of the only notice sent on `key`; fails the test when there is not exactly one.
    template <class T>
    T Only(const Quillon::NoticeKey& key) const {
        const SentNotice* found = nullptr;
        int count = 0;
        for (const auto& notice : sent)
            if (notice.key == key) found = &notice, ++count;
        EXPECT_EQ(count, 1) << key.ToString();
        if (!found) return T{};
        const T* value = std::any_cast<T>(&found->payload);
        EXPECT_NE(value, nullptr) << key.ToString() << " carries another payload type";
        return value ? *value : T{};
    }
};

class TestPlayerProxy : public PlayerProxy {
public:
    TestPlayerProxy() = default;
    using PlayerProxy::Component;
};

class TestAnotherPlayerProxy : public AnotherPlayerProxy {
public:
    TestAnotherPlayerProxy() = default;
    using AnotherPlayerProxy::Component;
};

// Fresh facade and log state, a fixed local date (2024-03-05), and both proxies registered.
class UsersFixture : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        facade = Quillon::Patterns::Facade::GetOrNewCore<RecordingFacade>();
        facade->RegisterProxy<IPlayerProxy>(std::make_shared<TestPlayerProxy>());
        facade->RegisterProxy<IAnotherPlayerProxy>(std::make_shared<TestAnotherPlayerProxy>());
        player = TestSupport::Retrieve<TestPlayerProxy, IPlayerProxy>(*facade);
        others = TestSupport::Retrieve<TestAnotherPlayerProxy, IAnotherPlayerProxy>(*facade);
        facade->sent.clear();
    }
    void TearDown() override {
        Quillon::Patterns::Facade::RemoveCore<RecordingFacade>();
        LogFixture::TearDown();
    }

    std::vector<std::string> Warnings() const {
        return LogTesting::ConsoleTexts(Platform::ConsoleKind::Warning);
    }

    std::shared_ptr<RecordingFacade> facade;
    std::shared_ptr<TestPlayerProxy> player;
    std::shared_ptr<TestAnotherPlayerProxy> others;
};

// A user with both engine components of the local player, made with defaults.
inline std::shared_ptr<UserData> DefaultPlayerData() {
    auto user = std::make_shared<UserData>();
    user->SetComponent(std::make_shared<UserDataComponent>(true));
    user->SetComponent(std::make_shared<PlayerDataComponent>(true));
    return user;
}

}  // namespace UsersTesting
