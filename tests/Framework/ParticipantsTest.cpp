/*
 * Exercises the life cycle of commands, proxies, services, mediators and extensions as they are
 * registered with, used through and removed from a facade. The small classes at the top and
 * between the tests are sample participants whose hooks and handlers look things up or write a
 * line with Note. A test typically registers some of them, sends notices, removes them and
 * compares the Journal with the expected lines, so the order of hooks and handlers is checked as
 * well as their effect. Several tests also pin what remains after a failed or incomplete step,
 * such as an entry stored before an exception or a handler that was not removed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FrameworkFixture.h"

namespace FrameworkTest {
namespace {

using namespace Quillon::Exceptions;

// A plain interface with no proxy base, used as a registration key that differs from the class
// stored under it.
class IScoreProxy {
public:
    virtual ~IScoreProxy() = default;
    virtual int Score() const = 0;
};
// Lets a test register under IScoreProxy and fetch the same object as this derived interface.
class IBestScoreProxy : public IScoreProxy {
public:
    virtual int Best() const = 0;
};

// Holds its record by pointer, so clearing it gives null, where CounterProxy's int gives 0. With
// the record {1, 2}, Score returns 1 and Best returns 2.
class ScoreProxy : public Proxy<std::shared_ptr<AnswerNotice>>, public IBestScoreProxy {
public:
    ScoreProxy() : Proxy(std::make_shared<AnswerNotice>(AnswerNotice{1, 2})) {}
    int Score() const override { return Data->Question; }
    int Best() const override { return Data->Answer; }
    // Filled by the hooks with a pointer to this same object, which makes it own itself until a
    // test resets both fields.
    std::shared_ptr<ScoreProxy> foundInRegister, foundInRemove;

protected:
    // The lookup uses the ScoreProxy key, so it finds this object only when it was registered
    // under that key, not under IScoreProxy.
    void OnRegister() override { foundInRegister = GetProxy<ScoreProxy>(); }
    void OnRemove() override { foundInRemove = GetProxy<ScoreProxy>(); }
};

// Starts at 5 so that a reset to 0 can be seen. It does not implement IScoreProxy, which makes it
// the mismatched type in the tests of casts and keys.
class CounterProxy : public Proxy<int> {
public:
    CounterProxy() : Proxy(5) {}
};

class ClockService : public Service {};

class ScreenMediator : public Mediator<std::shared_ptr<std::string>> {
public:
    // When true, OnRemove leaves the handler in place, for the test of a mediator that outlives
    // its removal.
    bool forgetToRemove = false;
    // May run after removal has cleared ViewComponent, so the null case is handled and noted as
    // "show (none)".
    void OnShow() { Note("show " + (ViewComponent ? *ViewComponent : std::string("(none)"))); }

protected:
    void OnRegister() override { AddContextHandler(AlphaNoticeKey::First, &ScreenMediator::OnShow); }
    void OnRemove() override {
        if (!forgetToRemove) RemoveContextHandler(AlphaNoticeKey::First, &ScreenMediator::OnShow);
    }
};

class ParticipantsTest : public FrameworkFixture {};

// ---- Communicator and Command life cycle ----

TEST_F(ParticipantsTest, InitializeErrors) {
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    auto service = std::make_shared<ClockService>();
    SimpleCommand<'A'> command;
    // The cases run in order and share one service: the null case must leave it uninitialized, so
    // that the first Initialize of the next case succeeds and only the second one throws.
    const Case cases[] = {
        {[&] { service->Initialize(nullptr); },
         "An attempt was made to initialize with null reference of a core"},
        {[&] {
             service->Initialize(facade.get());
             service->Initialize(facade.get());
         },
         "An attempt was made to initialize more than once"},
        {[&] { static_cast<Command&>(command).Initialize(facade.get()); },
         "An attempt was made to initialize the command without a key"},
        {[&] { command.Unbind(); },
         "An attempt was made to unbind the command with a null reference to the key"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call did not throw. ADD_FAILURE, unlike FAIL, lets the
            // remaining cases run.
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(service->Facade(), facade.get());  // kept unchanged by the second Initialize
    service->Destroy();
    EXPECT_EQ(service->Facade(), nullptr);
    // Anything through the facade without one is an error, not a crash.
    EXPECT_THROW(service->GetProxy<ClockService>(), std::runtime_error);
    EXPECT_THROW(service->SendNotice(AlphaNoticeKey::First), std::runtime_error);
}

// Registration under the second key stores the entry before Initialize refuses the participant,
// and the exception does not undo that. Code that catches it must expect the key to be taken.
TEST_F(ParticipantsTest, SameParticipantUnderASecondKeyStaysStoredThere) {
    auto counter = std::make_shared<CounterProxy>();
    facade->RegisterProxy(TypeKey::Of<CounterProxy>(), counter);
    try {
        facade->RegisterProxy(TypeKey::Of<IScoreProxy>(), counter);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "An attempt was made to initialize more than once");
    }
    EXPECT_TRUE(facade->HasProxy(TypeKey::Of<IScoreProxy>()));
    // A new instance under a taken key fails differently from a reused instance under a new key:
    // the key itself is refused, with its own exception type.
    try {
        facade->RegisterProxy(TypeKey::Of<CounterProxy>(), std::make_shared<CounterProxy>());
        FAIL();
    } catch (const DuplicateKeyException& e) {
        EXPECT_STREQ(e.what(), "The proxywith key \"CounterProxy\" is already registered in the proxy map");
    }
}

// ---- proxies, services, mediators ----

TEST_F(ParticipantsTest, ProxyFindsItselfInItsHooksAndIsClearedAfterRemoval) {
    auto score = std::make_shared<ScoreProxy>();
    auto counter = std::make_shared<CounterProxy>();
    facade->RegisterProxy(TypeKey::Of<ScoreProxy>(), score);
    facade->RegisterProxy(TypeKey::Of<CounterProxy>(), counter);
    // Inside OnRegister the proxy is already stored and has its facade; inside OnRemove it still
    // is and does. Only after that hook are Data and the facade cleared.
    EXPECT_EQ(score->foundInRegister, score);
    facade->RemoveProxy(TypeKey::Of<ScoreProxy>());
    facade->RemoveProxy(TypeKey::Of<CounterProxy>());
    EXPECT_EQ(score->foundInRemove, score);
    EXPECT_EQ(score->Data, nullptr);
    EXPECT_EQ(counter->Data, 0);  // a value record goes back to its zero value
    EXPECT_EQ(score->Facade(), nullptr);
    // Without these resets the proxy would hold shared pointers to itself and never be destroyed.
    score->foundInRegister.reset();
    score->foundInRemove.reset();
}

TEST_F(ParticipantsTest, GetProxyByKeyAndType) {
    class Reader : public Service {
    public:
        using Service::GetProxy;
    };
    auto reader = std::make_shared<Reader>();
    // The reader is registered too, because it looks others up through the facade it receives on
    // registration.
    facade->RegisterProxy(TypeKey::Of<Reader>(), reader);
    // The first type is the key to look under, the second the type the result is cast to. A
    // missing key gives null before any cast is tried.
    EXPECT_EQ((reader->GetProxy<IScoreProxy, IBestScoreProxy>()), nullptr);  // nothing under the key
    EXPECT_FALSE(reader->HasProxy<IScoreProxy>());

    facade->RegisterProxy<IScoreProxy>(std::make_shared<ScoreProxy>());
    EXPECT_TRUE(reader->HasProxy<IScoreProxy>());
    // Registered under an interface, fetched as a derived interface.
    auto best = reader->GetProxy<IScoreProxy, IBestScoreProxy>();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Best(), 2);
    // Found only under the exact key it was registered with.
    EXPECT_EQ(reader->GetProxy<ScoreProxy>(), nullptr);
    EXPECT_EQ(reader->GetService<ClockService>(), nullptr);
    // Something that is not a TProxy is a type-conversion error.
    EXPECT_THROW((reader->GetProxy<IScoreProxy, CounterProxy>()), std::bad_cast);
}

// FindProxy differs from GetProxy in the case of no facade: it returns null where GetProxy throws.
// A registered proxy of the wrong type is still a bad_cast, not a null.
TEST_F(ParticipantsTest, FindProxyIsNullWithoutAFacadeOrARegistration) {
    class Reader : public Service {};
    auto reader = std::make_shared<Reader>();
    EXPECT_EQ(reader->FindProxy<IScoreProxy>(), nullptr);  // no facade yet
    facade->RegisterProxy(TypeKey::Of<Reader>(), reader);
    EXPECT_EQ(reader->FindProxy<IScoreProxy>(), nullptr);  // nothing under the key

    facade->RegisterProxy<IScoreProxy>(std::make_shared<ScoreProxy>());
    ASSERT_TRUE(reader->FindProxy<IScoreProxy>());
    auto best = reader->FindProxy<IScoreProxy, IBestScoreProxy>();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Best(), 2);
    EXPECT_THROW((reader->FindProxy<IScoreProxy, CounterProxy>()), std::bad_cast);
}

TEST_F(ParticipantsTest, MediatorHandlersAreRemovedByPresentingTheSamePair) {
    auto screen = std::make_shared<ScreenMediator>();
    screen->ViewComponent = std::make_shared<std::string>("lobby");
    facade->RegisterMediator(TypeKey::Of<ScreenMediator>(), screen);
    // A handler is identified by its key and member function together, so OnRemove must name the
    // same two that OnRegister did.
    EXPECT_TRUE(screen->HasContextHandler(AlphaNoticeKey::First, &ScreenMediator::OnShow));
    facade->SendNotice(AlphaNoticeKey::First);
    facade->RemoveMediator(TypeKey::Of<ScreenMediator>());
    EXPECT_EQ(screen->ViewComponent, nullptr);
    facade->SendNotice(AlphaNoticeKey::First);
    // Two sends but one line: the second send, after the removal, reached no handler.
    EXPECT_EQ(Journal(), (Words{"show lobby"}));
    EXPECT_FALSE(facade->HasMediator(TypeKey::Of<ScreenMediator>()));
}

TEST_F(ParticipantsTest, ForgottenHandlerStaysAndIsCalledOnALiveMediator) {
    std::weak_ptr<ScreenMediator> watch;
    {
        auto screen = std::make_shared<ScreenMediator>();
        screen->ViewComponent = std::make_shared<std::string>("hall");
        screen->forgetToRemove = true;
        // The weak pointer watches without owning. Once this block ends and the facade lets go,
        // only the handler can still keep the mediator alive.
        watch = screen;
        facade->RegisterMediator(TypeKey::Of<ScreenMediator>(), screen);
    }
    facade->RemoveMediator(TypeKey::Of<ScreenMediator>());
    // Removed and destroyed, but its handler keeps it alive and is still called.
    ASSERT_FALSE(watch.expired());
    facade->SendNotice(AlphaNoticeKey::First);
    // The view was cleared by the removal even though the mediator lives on, so the late call
    // finds none.
    EXPECT_EQ(Journal(), (Words{"show (none)"}));
}

// ---- commands ----

TEST_F(ParticipantsTest, UnbindDuringASendEndsTheCommandFromTheNextSendOn) {
    class Once : public Command, public ISimpleCommand {
    public:
        void Execute() override {
            // Unbinding while the send is still running must not disturb it: this Execute
            // finishes, and the command bound after it still runs. Hence one "once" and two "run
            // A" over two sends.
            Unbind();
            Note("once");
        }
    };
    facade->BindCommand<Once>(AlphaNoticeKey::First);
    facade->BindCommand<SimpleCommand<'A'>>(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "once"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "run A"), 2);
    EXPECT_FALSE(facade->IsCommandBound(AlphaNoticeKey::First, CommandType::Of<Once>()));
}

// The one-shot pattern: a command starts a flow and binds the command that handles its end, once.
class FlowEndCommand : public Command, public ICustomCommand<CountNotice> {
public:
    void Execute(const CountNotice& notice) override {
        Note("end " + std::to_string(notice.Value));
        // Ends the binding from inside, so the next FlowStartCommand finds the key free of it and
        // may bind it again.
        Unbind();
    }
};
class FlowStartCommand : public Command, public ISimpleCommand {
public:
    void Execute() override {
        // A flow started again before its end has arrived keeps the existing binding. Two starts
        // followed by CountNotice{7} therefore give a single "end 7".
        if (!IsCommandBound<FlowEndCommand>(AlphaNoticeKey::Second)) {
            Facade()->BindCommand<CountNotice>(AlphaNoticeKey::Second, CommandType::Of<FlowEndCommand>());
        }
        Note("start");
    }
};

TEST_F(ParticipantsTest, OneShotCommandPattern) {
    facade->BindCommand<FlowStartCommand>(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::First);  // not bound twice
    facade->SendNotice(AlphaNoticeKey::Second, CountNotice{7});
    facade->SendNotice(AlphaNoticeKey::Second, CountNotice{8});  // unbound by then
    EXPECT_EQ(Journal(), (Words{"start", "start", "end 7"}));
}

TEST_F(ParticipantsTest, RunTimeBindIsCheckedAndTheTypedBindIsNot) {
    try {
        // FlowStartCommand implements only ISimpleCommand, so the check against the payload type
        // fails, and it does so before anything is bound. The message names the payload's int as
        // Int32.
        facade->BindCommand<PlayerNotice<int>>(AlphaNoticeKey::First, CommandType::Of<FlowStartCommand>());
        FAIL();
    } catch (const NoCommandInterfaceException& e) {
        EXPECT_STREQ(
            e.what(),
            "The command \"FlowStartCommand\" doesn't implement \"ICustomCommand<PlayerNotice<Int32>>\"");
    }
    EXPECT_FALSE(facade->IsCommandBound(AlphaNoticeKey::First, CommandType::Of<FlowStartCommand>()));
    // The two-type bind checks nothing; the first typed send of that payload then fails.
    facade->BindCommand<FlowStartCommand, PlayerNotice<int>>(AlphaNoticeKey::First);
    EXPECT_TRUE(facade->IsCommandBound(AlphaNoticeKey::First, CommandType::Of<FlowStartCommand>()));
    // The mismatch that the typed bind let through surfaces here, at the sender, as a failed cast.
    EXPECT_THROW(facade->SendNotice(AlphaNoticeKey::First, PlayerNotice<int>{1, ""}), std::bad_cast);
}

TEST_F(ParticipantsTest, CommandReachesExtensions) {
    class Feature : public Extension {};
    class Installer : public Command, public ISimpleCommand {
    public:
        void Execute() override {
            // Works as a switch: the first send finds no Feature and installs it, the second finds
            // it and removes it.
            if (!HasExtension<Feature>()) {
                InstallExtension<Feature>();
                Note("installed");
            } else {
                RemoveExtension<Feature>();
                Note("removed");
            }
        }
    };
    facade->BindCommand<Installer>(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_TRUE(facade->HasExtension(TypeKey::Of<Feature>()));
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_FALSE(facade->HasExtension(TypeKey::Of<Feature>()));
    EXPECT_EQ(Journal(), (Words{"installed", "removed"}));
}

// ---- extensions ----

class LobbyExtension : public Extension {
public:
    // Shared by all instances, so a test that sets it must set it back, or extensions installed
    // later would leave their command bound too.
    static inline bool forgetCommand = false;

protected:
    void Extend() override {
        Extension::Extend();
        // The nested extension is installed before this one notes anything, which is why "extend
        // nested" comes first in the Journal.
        InstallExtension<NestedExtension>();
        BindCommand<SimpleCommand<'A'>>(AlphaNoticeKey::First);
        // The first type is the key and the second the class that is created, so CleanUp must
        // remove it as IScoreProxy, not as ScoreProxy.
        AddProxy<IScoreProxy, ScoreProxy>();
        AddProxy<CounterProxy>();
        AddProxy(std::make_shared<ClockService>());
        AddMediator<ScreenMediator>();
        Note("extend lobby");
    }
    // Takes back by hand what Extend added, each item under the key it was added with. The base
    // CleanUp comes last, mirroring the base Extend that comes first.
    void CleanUp() override {
        RemoveExtension<NestedExtension>();
        if (!forgetCommand) UnbindCommand<SimpleCommand<'A'>>(AlphaNoticeKey::First);
        RemoveProxy<IScoreProxy>();
        RemoveProxy<CounterProxy>();
        RemoveProxy<ClockService>();
        RemoveMediator<ScreenMediator>();
        Note("clean up lobby");
        Extension::CleanUp();
    }

public:
    class NestedExtension : public Extension {
    protected:
        void Extend() override { Note("extend nested"); }
        void CleanUp() override { Note("clean up nested"); }
    };
};

TEST_F(ParticipantsTest, ExtensionInstallsAndCleansUpItsGroups) {
    facade->InstallExtension(std::make_shared<LobbyExtension>());
    EXPECT_EQ(Journal(), (Words{"extend nested", "extend lobby"}));
    EXPECT_TRUE(facade->HasExtension(TypeKey::Of<LobbyExtension::NestedExtension>()));
    EXPECT_TRUE(facade->HasProxy(TypeKey::Of<IScoreProxy>()));
    EXPECT_TRUE(facade->HasProxy(TypeKey::Of<CounterProxy>()));
    EXPECT_TRUE(facade->HasProxy(TypeKey::Of<ClockService>()));
    EXPECT_TRUE(facade->HasMediator(TypeKey::Of<ScreenMediator>()));

    // Drops the lines written during installation, so the next comparison covers the removal
    // alone.
    Journal().clear();
    facade->RemoveExtension<LobbyExtension>();
    EXPECT_EQ(Journal(), (Words{"clean up nested", "clean up lobby"}));
    EXPECT_FALSE(facade->HasExtension(TypeKey::Of<LobbyExtension>()));
    EXPECT_FALSE(facade->HasExtension(TypeKey::Of<LobbyExtension::NestedExtension>()));
    EXPECT_FALSE(facade->HasProxy(TypeKey::Of<IScoreProxy>()));
    EXPECT_FALSE(facade->HasMediator(TypeKey::Of<ScreenMediator>()));
    EXPECT_FALSE(facade->IsCommandBound(AlphaNoticeKey::First, CommandType::Of<SimpleCommand<'A'>>()));
}

// Removing an extension does not undo its bindings by itself; whatever CleanUp leaves out stays in
// the facade.
TEST_F(ParticipantsTest, ForgottenCommandStaysBoundAfterTheExtensionIsRemoved) {
    LobbyExtension::forgetCommand = true;
    facade->InstallExtension(std::make_shared<LobbyExtension>());
    facade->RemoveExtension<LobbyExtension>();
    LobbyExtension::forgetCommand = false;
    EXPECT_TRUE(facade->IsCommandBound(AlphaNoticeKey::First, CommandType::Of<SimpleCommand<'A'>>()));
}

TEST_F(ParticipantsTest, CheckedAndUncheckedProxyKeys) {
    class Installer : public Extension {
    public:
        using Extension::AddProxy;
    };
    auto installer = std::make_shared<Installer>();
    // Installing first gives the extension its facade. The test keeps its own pointer so that it
    // can call AddProxy from outside Extend.
    facade->InstallExtension(installer);
    try {
        // With an interface as the key the message says "doesn't implement"; with a class, as in
        // the ScoreProxy case below, it says "is not inherited from". The check comes before
        // registration, so the key stays free.
        installer->AddProxy<IScoreProxy>(std::make_shared<CounterProxy>());
        FAIL();
    } catch (const IncompatibleKeyException& e) {
        EXPECT_STREQ(e.what(), "The proxy \"CounterProxy\" doesn't implement \"IScoreProxy\"");
    }
    EXPECT_FALSE(facade->HasProxy(TypeKey::Of<IScoreProxy>()));
    try {
        installer->AddProxy<ScoreProxy>(std::make_shared<CounterProxy>());
        FAIL();
    } catch (const IncompatibleKeyException& e) {
        EXPECT_STREQ(e.what(), "The proxy \"CounterProxy\" is not inherited from \"ScoreProxy\"");
    }
    // The two-type form checks nothing.
    installer->AddProxy<IScoreProxy, CounterProxy>();
    // CounterProxy now sits under an interface it does not implement, so with this form the caller
    // must make sure that the two types fit.
    EXPECT_TRUE(facade->HasProxy(TypeKey::Of<IScoreProxy>()));
}

}  // namespace
}  // namespace FrameworkTest
