#pragma once
// Small participants shared by the framework tests: they write what happens to them into one
// journal, so a test reads the order of events as a list of words.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Framework/Quillon.h"

namespace FrameworkTest {

using namespace Quillon;
using namespace Quillon::Patterns;
using Quillon::Interfaces::ICustomCommand;
using Quillon::Interfaces::IDestoryableManually;
using Quillon::Interfaces::IFacade;
using Quillon::Interfaces::ISimpleCommand;

enum class AlphaNoticeKey { First, Second, Third };
BOOST_DESCRIBE_ENUM(AlphaNoticeKey, First, Second, Third)
enum class BetaNoticeKey { First, Second };
BOOST_DESCRIBE_ENUM(BetaNoticeKey, First, Second)

template <class T>
struct PlayerNotice {
    T Value{};
    std::string ExternalId;
};

struct CountNotice {
    int Value = 0;
};

struct AnswerNotice {
    int Question = 0;
    int Answer = 0;
};

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
// What a test makes happen when a word is noted (the hook runs after the word is written).
inline std::map<std::string, std::function<void()>>& Hooks() {
    static std::map<std::string, std::function<void()>> hooks;
    return hooks;
}
inline void Note(const std::string& word) {
    Journal().push_back(word);
    auto hook = Hooks().find(word);
    if (hook != Hooks().end()) {
        auto action = hook->second;  // the hook may replace itself
        action();
    }
}

// A hook a test sets to make a participant do something at a given moment.
using Action0 = std::function<void()>;

class TestFacade : public Facade {
public:
    static inline Action0 onPreInitialize, onPostInitialize, onPreDestroy, onPostDestroy;

protected:
    void OnPreInitialize() override {
        Note("pre-init");
        if (onPreInitialize) onPreInitialize();
    }
    void OnPostInitialize() override {
        Note("post-init");
        if (onPostInitialize) onPostInitialize();
    }
    void OnPreDestroy() override {
        Note("pre-destroy");
        if (onPreDestroy) onPreDestroy();
    }
    void OnPostDestroy() override {
        Note("post-destroy");
        if (onPostDestroy) onPostDestroy();
    }
};

class FrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Hooks().clear();
        facade = Facade::GetOrNewCore<TestFacade>();
        Journal().clear();
    }
    void TearDown() override {
        // The hooks first: a test's hook may capture its locals, which are gone by now, and
        // removing the core runs the destroy hooks.
        TestFacade::onPreInitialize = TestFacade::onPostInitialize = nullptr;
        TestFacade::onPreDestroy = TestFacade::onPostDestroy = nullptr;
        Hooks().clear();
        Facade::RemoveCore<TestFacade>();
        Journal().clear();
    }

    std::shared_ptr<TestFacade> facade;
};

using Words = std::vector<std::string>;

// Commands and a listener that write their life into the journal: "new A", "init A", "run A",
// "destroy A"; a custom command also keeps the last payload it was given.
template <char Id>
class SimpleCommand : public Command, public ISimpleCommand {
public:
    static std::string Name(const char* what) { return std::string(what) + " " + Id; }
    SimpleCommand() { Note(Name("new")); }
    void Initialize(IFacade* core, const NoticeKey& key) override {
        Command::Initialize(core, key);
        Note(Name("init"));
    }
    void Execute() override { Note(Name("run")); }
    void Destroy() override {
        Note(Name("destroy"));
        Command::Destroy();
    }
};

template <char Id, class T>
class CustomCommand : public Command, public ICustomCommand<T> {
public:
    static inline std::optional<T> last;
    static std::string Name(const char* what) { return std::string(what) + " " + Id; }
    void Execute(const T& notice) override {
        last = notice;
        Note(Name("run"));
    }
    void Destroy() override {
        Note(Name("destroy"));
        Command::Destroy();
    }
};

class Listener : public Mediator<int> {
public:
    explicit Listener(std::string label = "L") : name(std::move(label)) {}
    std::string name;
    bool alive = true;
    ~Listener() override { alive = false; }

    void OnPlain() { Note(name + " plain"); }
    void OnOther() { Note(name + " other"); }
    void OnCount(CountNotice notice) {  // by value: its own copy
        Note(name + " count " + std::to_string(notice.Value));
        notice.Value += 100;
    }
    void OnText(const std::string& text) { Note(name + " text " + text); }
    void OnAnswer(const std::shared_ptr<AnswerNotice>& notice) {
        notice->Answer = notice->Question * 2;
        Note(name + " answer");
    }
    void OnPlayer(const PlayerNotice<int>& notice) { Note(name + " player " + std::to_string(notice.Value)); }
};

}  // namespace FrameworkTest
