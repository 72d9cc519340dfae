#pragma once
// Records the notices that spy commands are made for, in send order: each notice's key in its text
// form and a copy of its payload. A fixture owns one spy as a member; while it lives it is the spy
// that SpyCommand<T> and SimpleSpyCommand write to, so nothing recorded outlives its test.
//
//     TestSupport::NoticeSpy spied;                    // a fixture member
//     spied.Bind<PlayerNotice>(*facade, PlayerNoticeKey::Parsed);
//     facade->SendNotice(...);
//     EXPECT_EQ(spied.On<PlayerNotice>(PlayerNoticeKey::Parsed).size(), 1u);
//
// The commands are made by the controller from their type alone, so they find the spy of the test
// that runs; a spy command that runs with no spy alive fails that test.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Core/NoticeKey.h"
#include "Framework/Interfaces/IFacade.h"
#include "Framework/Patterns/Command.h"

namespace TestSupport {

class NoticeSpy {
public:
    struct Notice {
        std::string key;
        std::any payload;  // empty for a simple command
    };

    NoticeSpy();
    ~NoticeSpy();
    NoticeSpy(const NoticeSpy&) = delete;
    NoticeSpy& operator=(const NoticeSpy&) = delete;

    // The spy of the running test, or null (and a test failure) when none is alive.
    static NoticeSpy* Current();

    void Record(std::string key, std::any payload) {
        _notices.push_back({std::move(key), std::move(payload)});
    }
    void Clear() { _notices.clear(); }
    bool Empty() const { return _notices.empty(); }
    const std::vector<Notice>& Notices() const { return _notices; }
    // The keys recorded, in send order.
    std::vector<std::string> Keys() const;

    // Binds a spy command for payloads of type T (or for no payload: SimpleSpy) on `key`.
    template <class T>
    void Bind(Quillon::Interfaces::IController& controller, const Quillon::NoticeKey& key);
    void BindSimple(Quillon::Interfaces::IController& controller, const Quillon::NoticeKey& key);

    // The payloads of type T recorded on `key`, in send order.
    template <class T>
    std::vector<T> On(const Quillon::NoticeKey& key) const {
        const std::string name = key.ToString();
        std::vector<T> found;
        for (const auto& notice : _notices)
            if (notice.key == name)
                if (const T* value = std::any_cast<T>(&notice.payload)) found.push_back(*value);
        return found;
    }

private:
    std::vector<Notice> _notices;
    NoticeSpy* _previous = nullptr;
};

template <class T>
class SpyCommand : public Quillon::Patterns::CustomCommand<T> {
public:
    void Execute(const T& payload) override {
        if (NoticeSpy* spy = NoticeSpy::Current()) spy->Record(this->Key()->ToString(), std::any(payload));
    }
};

class SimpleSpyCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override {
        if (NoticeSpy* spy = NoticeSpy::Current()) spy->Record(Key()->ToString(), std::any());
    }
};

template <class T>
void NoticeSpy::Bind(Quillon::Interfaces::IController& controller, const Quillon::NoticeKey& key) {
    controller.BindCommand<SpyCommand<T>>(key);
}
inline void NoticeSpy::BindSimple(Quillon::Interfaces::IController& controller,
                                  const Quillon::NoticeKey& key) {
    controller.BindCommand<SimpleSpyCommand>(key);
}

}  // namespace TestSupport
