/*
 * Follows a facade from its creation in the registry, through its construction hooks, to its
 * removal and what it answers afterwards, then covers extension keys and the route of sends.
 * Participants write their hooks into the shared journal, and a test compares that list of words
 * to prove both order and absence. A word can also trigger an action from Hooks(), which lets a
 * test call back into the facade in the middle of an event. The fixture has a TestFacade
 * registered before each test body and removes it afterwards, so a test that needs a new one must
 * remove that one first.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"

namespace FrameworkTest {
namespace {

using namespace Quillon::Exceptions;

// Participants that note their hooks with their name.
template <char Id>
class NamedProxy : public Proxy<int> {
protected:
    // Each Id makes a separate class and so a separate type key, which lets one test register
    // several proxies side by side and tell their words apart.
    void OnRegister() override { Note(std::string("register proxy ") + Id); }
    void OnRemove() override { Note(std::string("remove proxy ") + Id); }
};
template <char Id>
class NamedMediator : public Mediator<int> {
protected:
    void OnRegister() override { Note(std::string("register mediator ") + Id); }
    void OnRemove() override { Note(std::string("remove mediator ") + Id); }
};
template <char Id>
class NamedExtension : public Extension {
protected:
    void Extend() override {
        // The base runs first here and last in CleanUp, so an action hooked on either word runs
        // between the base's set-up and its clean-up.
        Extension::Extend();
        Note(std::string("extend ") + Id);
    }
    void CleanUp() override {
        Note(std::string("clean up ") + Id);
        Extension::CleanUp();
    }
};

class FacadeTest : public FrameworkFixture {};

TEST_F(FacadeTest, OneInstancePerFacadeClass) {
    EXPECT_EQ(Facade::GetOrNewCore<TestFacade>(), facade);
    EXPECT_EQ(Facade::GetCore<TestFacade>(), facade);
    try {
        // The fixture already holds a core for this class, so NewCore throws where GetOrNewCore
        // returned the existing one.
        Facade::NewCore<TestFacade>();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The facade with the type \"TestFacade\" has already been constructed");
    }
    EXPECT_EQ(Facade::GetCore<TestFacade>(), facade);
    EXPECT_TRUE(Journal().empty());  // the refused construction ran no hook
}

TEST_F(FacadeTest, ConstructionRunsHooksAroundTheContainers) {
    // NewCore refuses a class that already has a core, so the fixture's one goes first. The clear
    // then drops the words its destruction wrote.
    Facade::RemoveCore<TestFacade>();
    Journal().clear();
    // Both flags start at the opposite of the expected value, so a hook that never ran would fail
    // the test.
    bool hadModelBefore = true, hadModelAfter = false;
    TestFacade::onPreInitialize = [&] {
        auto core = Facade::GetCore<TestFacade>();  // already registered
        ASSERT_TRUE(core);
        // The registration is silently ignored at this stage: HasProxy answers false, and no
        // "register proxy A" appears in the expected journal.
        core->RegisterProxy(TypeKey::Of<NamedProxy<'A'>>(), std::make_shared<NamedProxy<'A'>>());
        hadModelBefore = core->HasProxy(TypeKey::Of<NamedProxy<'A'>>());
    };
    TestFacade::onPostInitialize = [&] {
        auto core = Facade::GetCore<TestFacade>();
        core->RegisterProxy(TypeKey::Of<NamedProxy<'B'>>(), std::make_shared<NamedProxy<'B'>>());
        hadModelAfter = core->HasProxy(TypeKey::Of<NamedProxy<'B'>>());
    };
    facade = Facade::NewCore<TestFacade>();
    EXPECT_FALSE(hadModelBefore);
    EXPECT_TRUE(hadModelAfter);
    EXPECT_EQ(Journal(), (Words{"pre-init", "post-init", "register proxy B"}));
}

TEST_F(FacadeTest, RemoveCoreAndWhatADestroyedFacadeAnswers) {
    facade->RegisterProxy(TypeKey::Of<NamedProxy<'A'>>(), std::make_shared<NamedProxy<'A'>>());
    facade->BindCommand<SimpleCommand<'A'>>(AlphaNoticeKey::First);
    // Starts non-null, so finding null later proves both that the hook ran and that the facade had
    // left the registry before OnPreDestroy.
    std::shared_ptr<TestFacade> seenInPreDestroy = facade;
    TestFacade::onPreDestroy = [&] { seenInPreDestroy = Facade::GetCore<TestFacade>(); };

    EXPECT_TRUE(Facade::RemoveCore<TestFacade>());
    // The first call took the entry out, so a repeated removal finds nothing and answers false.
    // The object itself lives on through the fixture's pointer.
    EXPECT_FALSE(Facade::RemoveCore<TestFacade>());
    EXPECT_EQ(seenInPreDestroy, nullptr);
    EXPECT_EQ(Facade::GetCore<TestFacade>(), nullptr);
    EXPECT_TRUE(facade->IsDestroyed());

    // Every operation of the old object does nothing; queries answer false or null.
    Journal().clear();
    facade->SendNotice(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::First, 1);
    facade->SendNotice(AlphaNoticeKey::First, std::any(1));
    facade->RegisterProxy(TypeKey::Of<NamedProxy<'B'>>(), std::make_shared<NamedProxy<'B'>>());
    facade->BindCommand<SimpleCommand<'B'>>(AlphaNoticeKey::First);
    facade->InstallExtension(std::make_shared<NamedExtension<'A'>>());
    facade->RegisterMediator(TypeKey::Of<NamedMediator<'A'>>(), std::make_shared<NamedMediator<'A'>>());
    facade->RemoveProxy(TypeKey::Of<NamedProxy<'A'>>());
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(facade->HasProxy(TypeKey::Of<NamedProxy<'A'>>()));
    EXPECT_EQ(facade->RetrieveProxy(TypeKey::Of<NamedProxy<'A'>>()), nullptr);
    EXPECT_FALSE(facade->IsCommandBound(AlphaNoticeKey::First, CommandType::Of<SimpleCommand<'A'>>()));
    EXPECT_FALSE(facade->HasExtension(TypeKey::Of<NamedExtension<'A'>>()));

    // A later GetOrNewCore makes a new facade.
    auto fresh = Facade::GetOrNewCore<TestFacade>();
    EXPECT_NE(fresh, facade);
    // Releases the destroyed facade. TearDown finds the new core by its class, not through this
    // pointer.
    facade = fresh;
}

TEST_F(FacadeTest, DestructionOrder) {
    facade->RegisterProxy(TypeKey::Of<NamedProxy<'A'>>(), std::make_shared<NamedProxy<'A'>>());
    facade->RegisterProxy(TypeKey::Of<NamedProxy<'B'>>(), std::make_shared<NamedProxy<'B'>>());
    facade->RegisterProxy(TypeKey::Of<NamedProxy<'C'>>(), std::make_shared<NamedProxy<'C'>>());
    // Frees the first position for D, so the proxies are later removed as D, B, C rather than in
    // registration order B, C, D.
    facade->RemoveProxy(TypeKey::Of<NamedProxy<'A'>>());
    facade->RegisterProxy(TypeKey::Of<NamedProxy<'D'>>(),
                          std::make_shared<NamedProxy<'D'>>());  // A's position
    facade->RegisterMediator(TypeKey::Of<NamedMediator<'A'>>(), std::make_shared<NamedMediator<'A'>>());
    facade->InstallExtension(std::make_shared<NamedExtension<'A'>>());
    facade->InstallExtension(std::make_shared<NamedExtension<'B'>>());
    // In the destruction loops a participant is out of its map before its hook runs, and an
    // extension's clean-up reaches no model, view or controller any more.
    bool registeredInOwnRemove = true;
    Hooks()["remove proxy D"] = [&] {
        registeredInOwnRemove = facade->HasProxy(TypeKey::Of<NamedProxy<'D'>>());
    };
    Hooks()["clean up A"] = [&] {
        // None of these three calls may leave a trace: a proxy that got registered would add
        // "register proxy E", and a command that ran would add "new A" and "run A" to the journal.
        facade->RegisterProxy(TypeKey::Of<NamedProxy<'E'>>(), std::make_shared<NamedProxy<'E'>>());
        facade->BindCommand<SimpleCommand<'A'>>(AlphaNoticeKey::First);
        facade->SendNotice(AlphaNoticeKey::First);
    };
    // Drops the words from the set-up, including the "remove proxy A" of the explicit removal, so
    // that the list below holds the destruction alone.
    Journal().clear();
    Facade::RemoveCore<TestFacade>();
    EXPECT_FALSE(registeredInOwnRemove);
    EXPECT_EQ(Journal(), (Words{"pre-destroy", "remove proxy D", "remove proxy B", "remove proxy C",
                                "remove mediator A", "clean up A", "clean up B", "post-destroy"}));
}

TEST_F(FacadeTest, RemovalWhileItsOwnSendRunsKeepsEverythingAliveUntilTheSendEnds) {
    facade->BindCommand<SimpleCommand<'A'>>(AlphaNoticeKey::First);
    facade->BindCommand<SimpleCommand<'B'>>(AlphaNoticeKey::First);
    auto listener = std::make_shared<Listener>();
    facade->AddNoticeHandler(AlphaNoticeKey::First, NoticeHandler::Bind(listener, &Listener::OnPlain));
    // A weak pointer observes the facade's lifetime without extending it; a shared one would make
    // the final expired() check fail.
    std::weak_ptr<TestFacade> watch = facade;
    facade.reset();  // only the registry of facades holds it now
    // Removes the facade from inside the first command, so "pre-destroy" and "post-destroy" fall
    // between "run A" and "destroy A". The listener's "L plain" never appears.
    Hooks()["run A"] = [] { Facade::RemoveCore<TestFacade>(); };
    Hooks()["run B"] = [&] { EXPECT_FALSE(watch.expired()); };
    // lock() gives a temporary owner that lasts until the end of this statement, so the facade can
    // be expired on the next one. Commands are created during the send, one after the other: B is
    // made only after A is destroyed.
    watch.lock()->SendNotice(AlphaNoticeKey::First);
    // B was in the snapshot and still ran (its sends reach nothing); the view was gone.
    EXPECT_EQ(Journal(), (Words{"new A", "init A", "run A", "pre-destroy", "post-destroy", "destroy A",
                                "new B", "init B", "run B", "destroy B"}));
    EXPECT_TRUE(watch.expired());
}

TEST_F(FacadeTest, ExtensionsUnderTheirOwnClassOrACheckedKey) {
    class IFeature {
    public:
        virtual ~IFeature() = default;
        virtual void Run() = 0;
    };
    class FeatureBase {
    public:
        virtual ~FeatureBase() = default;
    };
    // Derives from IFeature but not from FeatureBase, so the same class serves as the accepted
    // case for one key and the refused case for the other.
    class Feature : public Extension, public IFeature {
    public:
        void Run() override {}
    };
    auto feature = std::make_shared<Feature>();
    facade->InstallExtension(feature);
    EXPECT_TRUE(facade->HasExtension(TypeKey::Of<Feature>()));
    facade->RemoveExtension<Feature>();
    EXPECT_FALSE(facade->HasExtension(TypeKey::Of<Feature>()));

    // With an explicit key the extension is stored under IFeature, provided its class derives from
    // it; without one, as above, it is stored under its own class.
    facade->InstallExtension<IFeature>(std::make_shared<Feature>());
    EXPECT_TRUE(facade->HasExtension(TypeKey::Of<IFeature>()));
    try {
        facade->InstallExtension<IFeature>(std::make_shared<Feature>());
        FAIL();
    } catch (const DuplicateKeyException& e) {
        EXPECT_STREQ(e.what(),
                     "The extensionwith key \"IFeature\" is already registered in the extension map");
    }
    // Frees the key, so that the next install can fail only over its type and not as a duplicate.
    // It also lets the last checks show that a refused install leaves no entry behind.
    facade->RemoveExtension(TypeKey::Of<IFeature>());
    class Other : public Extension {};
    try {
        facade->InstallExtension<IFeature>(std::make_shared<Other>());
        FAIL();
    } catch (const IncompatibleKeyException& e) {
        EXPECT_STREQ(e.what(), "The extension \"Other\" doesn't implement \"IFeature\"");
    }
    try {
        facade->InstallExtension<FeatureBase>(std::make_shared<Feature>());
        FAIL();
    } catch (const IncompatibleKeyException& e) {
        EXPECT_STREQ(e.what(), "The extension \"Feature\" is not inherited from \"FeatureBase\"");
    }
    EXPECT_FALSE(facade->HasExtension(TypeKey::Of<IFeature>()));
    EXPECT_FALSE(facade->HasExtension(TypeKey::Of<FeatureBase>()));
    EXPECT_TRUE(Journal().empty());  // nothing was initialised
}

TEST_F(FacadeTest, DerivedFacadeSeesEverySendOfItsParticipants) {
    class TracingFacade : public Facade {
    public:
        std::vector<std::string> seen;

    protected:
        void SendPayload(const NoticeKey& key, const Payload& payload) override {
            // Records before forwarding, so a send is listed ahead of anything its handlers send
            // in turn. The base call does the actual dispatch.
            seen.push_back(key.ToString() + " " + payload.Type().Name());
            Facade::SendPayload(key, payload);
        }
    };
    class Sender : public Service {
    protected:
        void OnRegister() override {
            // The three forms show how a payload is named: no payload gives "Void", a struct its
            // own name, and a std::any the type it holds, here "String".
            SendNotice(AlphaNoticeKey::First);
            SendNotice(AlphaNoticeKey::Second, CountNotice{1});
            SendNotice(AlphaNoticeKey::Third, std::any(std::string("x")));
        }
    };
    // Cores are kept per facade class, so this one can exist beside the fixture's TestFacade.
    auto tracing = Facade::NewCore<TracingFacade>();
    // Registering runs OnRegister, so the three sends have already been recorded when this call
    // returns.
    tracing->RegisterProxy(TypeKey::Of<Sender>(), std::make_shared<Sender>());
    // The cached forms dispatch the same but do not pass through SendPayload.
    tracing->SendAndCacheNotice(AlphaNoticeKey::First);
    EXPECT_EQ(tracing->seen, (Words{"AlphaNoticeKey.First Void", "AlphaNoticeKey.Second CountNotice",
                                    "AlphaNoticeKey.Third String"}));
    // TearDown removes only the TestFacade core; without this call the tracing one would stay
    // registered after the test.
    Facade::RemoveCore<TracingFacade>();
}

}  // namespace
}  // namespace FrameworkTest
