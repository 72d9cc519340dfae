/*
 * Checks how a facade delivers a notice: the commands bound to the key run first, then its
 * handlers. A send has no payload, a typed payload or one wrapped in std::any, and that form
 * decides which commands and handlers accept it and which exception a mismatch raises. Commands
 * and listeners write to a shared journal whose sequence the tests compare, and a hook stored
 * under a journal entry's text runs at that entry to change bindings, send again or throw. The
 * later tests cover changes made during a send, errors that leave it, and how the handler table
 * tells entries apart.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"

namespace FrameworkTest {
namespace {

using namespace Quillon::Exceptions;
using A = SimpleCommand<'A'>;
using B = SimpleCommand<'B'>;
using C = SimpleCommand<'C'>;
using D = SimpleCommand<'D'>;

// A derived payload registered with its base, and one that is not.
struct ShapeNotice {
    int Sides = 0;
};
struct SquareNotice : ShapeNotice {
    int Side = 0;
};
struct TriangleNotice : ShapeNotice {};
// std::any matches only the exact type it holds, so a derived payload can be taken as its base
// only where this registration links the two. TriangleNotice is left out on purpose, to show the
// refusal.
QUILLON_PAYLOAD_BASES(SquareNotice, ShapeNotice)

class ShapeListener : public Mediator<int> {
public:
    void OnShape(const ShapeNotice& notice) { Note("L shape " + std::to_string(notice.Sides)); }
    void OnSharedShape(const std::shared_ptr<ShapeNotice>& notice) {
        // Changes the object itself, not a copy, so the sender can see that this handler ran: 4
        // sides become 14.
        notice->Sides += 10;
        Note("L shared " + std::to_string(notice->Sides));
    }
};

class DispatchTest : public FrameworkFixture {
protected:
    // Creates a listener and binds one of its methods without a payload. The handler table holds
    // its own reference to the listener, so delivery does not depend on the caller keeping the
    // returned pointer.
    std::shared_ptr<Listener> Listen(const NoticeKey& key, std::string name, void (Listener::*method)()) {
        auto listener = std::make_shared<Listener>(std::move(name));
        facade->AddNoticeHandler(key, NoticeHandler::Bind(listener, method));
        return listener;
    }
    // Takes an existing listener, so one object can be bound several times, and accepts methods
    // with or without a payload parameter.
    template <class M>
    void Add(const NoticeKey& key, const std::shared_ptr<Listener>& listener, M method) {
        facade->AddNoticeHandler(key, NoticeHandler::Bind(listener, method));
    }
};

// ---- commands: order, life, binding ----

TEST_F(DispatchTest, CommandsRunInBindOrderEachANewObjectAllBeforeHandlers) {
    // B is bound before A so that bind order cannot be confused with alphabetical order.
    facade->BindCommand<B>(AlphaNoticeKey::First);
    facade->BindCommand<A>(AlphaNoticeKey::First);
    facade->BindCommand<B>(AlphaNoticeKey::First);  // already there: ignored
    auto listener = Listen(AlphaNoticeKey::First, "L", &Listener::OnPlain);
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_EQ(Journal(), (Words{"new B", "init B", "run B", "destroy B", "new A", "init A", "run A",
                                "destroy A", "L plain"}));
    Journal().clear();
    facade->SendNotice(AlphaNoticeKey::First);
    // Each command writes four entries (new, init, run, destroy) and the listener one: 2 * 4 + 1 =
    // 9.
    EXPECT_EQ(Journal().size(), 9u);  // fresh objects again
}

TEST_F(DispatchTest, UnboundPositionIsTakenByTheNextBoundType) {
    facade->BindCommand<A>(AlphaNoticeKey::First);
    facade->BindCommand<B>(AlphaNoticeKey::First);
    facade->BindCommand<C>(AlphaNoticeKey::First);
    // This frees the middle of three positions. D moves into it instead of going to the end, so
    // after an unbind the run order is no longer simply the order of binding.
    facade->UnbindCommand(AlphaNoticeKey::First, CommandType::Of<B>());
    facade->BindCommand<D>(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::First);
    Words runs;
    // rfind with start position 0 can match only at the beginning of the text, so this keeps just
    // the entries that start with "run".
    for (auto& w : Journal())
        if (w.rfind("run", 0) == 0) runs.push_back(w);
    EXPECT_EQ(runs, (Words{"run A", "run D", "run C"}));
}

TEST_F(DispatchTest, UnbindingTheLastCommandDropsTheKey) {
    facade->BindCommand<A>(AlphaNoticeKey::First);
    EXPECT_TRUE(facade->IsCommandBound(AlphaNoticeKey::First, CommandType::Of<A>()));
    facade->UnbindCommand(AlphaNoticeKey::First, CommandType::Of<A>());
    EXPECT_FALSE(facade->IsCommandBound(AlphaNoticeKey::First, CommandType::Of<A>()));
    // Sending a key with no commands and no handlers is not an error; nothing happens.
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_TRUE(Journal().empty());
    // Absent keys and types are silent.
    facade->UnbindCommand(AlphaNoticeKey::Third, CommandType::Of<A>());
    facade->UnbindCommand(AlphaNoticeKey::First, CommandType::Of<B>());
    EXPECT_FALSE(facade->IsCommandBound(AlphaNoticeKey::Third, CommandType::Of<A>()));
    facade->SendNotice(AlphaNoticeKey::Third);
}

TEST_F(DispatchTest, KeysOfOtherEnumsOrOtherCaseAreOtherKeys) {
    facade->BindCommand<A>(AlphaNoticeKey::First);
    facade->BindCommand<B>(NoticeKey("Request"));
    facade->SendNotice(BetaNoticeKey::First);  // same number, other enumeration
    // Text keys are compared with regard to case, so "request" does not reach the command bound to
    // "Request".
    facade->SendNotice(NoticeKey("request"));
    EXPECT_TRUE(Journal().empty());
    facade->SendNotice(NoticeKey("Request"));
    // The four entries are new, init, run and destroy of the single command B.
    EXPECT_EQ(Journal().size(), 4u);
}

// ---- the three send forms ----

TEST_F(DispatchTest, TypedSendReachesCustomCommandsAndHandlersOfExactlyThatType) {
    using Count = CustomCommand<'K', CountNotice>;
    facade->BindCommand<Count>(AlphaNoticeKey::First);
    auto first = std::make_shared<Listener>("L1");
    auto second = std::make_shared<Listener>("L2");
    Add(AlphaNoticeKey::First, first, &Listener::OnCount);
    Add(AlphaNoticeKey::First, second, &Listener::OnCount);
    facade->SendNotice(AlphaNoticeKey::First, CountNotice{5});
    // A value payload is copied into each call: L1's change is not seen by L2.
    EXPECT_EQ(Journal(), (Words{"run K", "destroy K", "L1 count 5", "L2 count 5"}));
    // The command object is gone by now; its type keeps the last payload in a static member, so
    // the value can still be checked.
    EXPECT_EQ(Count::last->Value, 5);
}

TEST_F(DispatchTest, SharedObjectPayloadCarriesTheAnswerBackToTheSender) {
    auto listener = std::make_shared<Listener>();
    Add(AlphaNoticeKey::First, listener, &Listener::OnAnswer);
    auto question = std::make_shared<AnswerNotice>(AnswerNotice{21, 0});
    // The pointer is copied, not the object it points to. Answer starts at 0, and the 42 written
    // by the handler is therefore visible to the sender.
    facade->SendNotice(AlphaNoticeKey::First, question);
    EXPECT_EQ(question->Answer, 42);
}

TEST_F(DispatchTest, TextLiteralTravelsAsString) {
    auto listener = std::make_shared<Listener>();
    Add(AlphaNoticeKey::First, listener, &Listener::OnText);
    // A literal is delivered as std::string, so it reaches a handler that takes a string and not
    // one for a character pointer.
    facade->SendNotice(AlphaNoticeKey::First, "Preloader");
    EXPECT_EQ(Journal(), (Words{"L text Preloader"}));
}

TEST_F(DispatchTest, UntypedSend) {
    using Count = CustomCommand<'K', CountNotice>;
    facade->BindCommand<A>(AlphaNoticeKey::First);      // simple: runs, payload ignored
    facade->BindCommand<Count>(AlphaNoticeKey::First);  // custom: gets the payload
    auto listener = std::make_shared<Listener>();
    Add(AlphaNoticeKey::First, listener, &Listener::OnCount);
    facade->SendNotice(AlphaNoticeKey::First, std::any(CountNotice{3}));
    EXPECT_EQ(Journal(), (Words{"new A", "init A", "run A", "destroy A", "run K", "destroy K", "L count 3"}));

    // A kept notice is sent with its key and body.
    Journal().clear();
    Notice kept(AlphaNoticeKey::First, CountNotice{4});
    facade->SendNotice(kept.Key(), kept.Body());
    EXPECT_EQ(Journal().back(), "L count 4");

    // Another type for the custom command is an argument error; the simple one has run.
    Journal().clear();
    // The commands run in bind order: A ignores the payload and completes, then the custom command
    // refuses the string. The send ends there, so neither "run K" nor a listener entry follows.
    EXPECT_THROW(facade->SendNotice(AlphaNoticeKey::First, std::any(std::string("x"))),
                 std::invalid_argument);
    EXPECT_EQ(Journal(), (Words{"new A", "init A", "run A", "destroy A"}));
}

TEST_F(DispatchTest, UntypedSendToHandlers) {
    // ok is true where payload and handler agree: both carry the same type, or the payload is
    // empty and the handler takes none.
    struct Case {
        std::any payload;
        bool handlerTakesCount;
        bool ok;
    };
    const Case cases[] = {
        {std::any(CountNotice{1}), true, true},
        {std::any(1), true, false},                // another payload type
        {std::any(), true, false},                 // no payload for a payload handler
        {std::any(CountNotice{1}), false, false},  // a payload for an Action
        {std::any(), false, true},                 // a kept notice without body, Action handler
    };
    for (const Case& c : cases) {
        auto listener = std::make_shared<Listener>();
        if (c.handlerTakesCount) {
            Add(AlphaNoticeKey::Second, listener, &Listener::OnCount);
        } else {
            Add(AlphaNoticeKey::Second, listener, &Listener::OnPlain);
        }
        Journal().clear();
        if (c.ok) {
            facade->SendNotice(AlphaNoticeKey::Second, c.payload);
            EXPECT_EQ(Journal().size(), 1u);
        } else {
            EXPECT_THROW(facade->SendNotice(AlphaNoticeKey::Second, c.payload), std::invalid_argument);
            EXPECT_TRUE(Journal().empty());
        }
        // One of these two removals finds nothing, which is harmless. Together they empty the key
        // whichever handler was added, and that is necessary because a remaining handler would fix
        // the key's type and make the next case's Add throw.
        facade->RemoveNoticeHandler(AlphaNoticeKey::Second,
                                    NoticeHandler::Bind(listener, &Listener::OnCount));
        facade->RemoveNoticeHandler(AlphaNoticeKey::Second,
                                    NoticeHandler::Bind(listener, &Listener::OnPlain));
    }
}

TEST_F(DispatchTest, UntypedDerivedPayloadIsAcceptedWhereItsBaseIs) {
    using Shape = CustomCommand<'S', ShapeNotice>;
    using SharedShape = CustomCommand<'P', std::shared_ptr<ShapeNotice>>;
    auto listener = std::make_shared<ShapeListener>();
    // Notices on First carry the shape by value and those on Second carry a shared pointer to it.
    // Each key has both a command and a handler, so both paths accept the derived type.
    facade->BindCommand<Shape>(AlphaNoticeKey::First);
    facade->AddNoticeHandler(AlphaNoticeKey::First, NoticeHandler::Bind(listener, &ShapeListener::OnShape));
    facade->BindCommand<SharedShape>(AlphaNoticeKey::Second);
    facade->AddNoticeHandler(AlphaNoticeKey::Second,
                             NoticeHandler::Bind(listener, &ShapeListener::OnSharedShape));

    SquareNotice square;
    square.Sides = 4;
    // The std::any holds a SquareNotice, while the command and the handler each receive its
    // ShapeNotice part, with Sides still 4.
    facade->SendNotice(AlphaNoticeKey::First, std::any(square));
    EXPECT_EQ(Journal(), (Words{"run S", "destroy S", "L shape 4"}));
    EXPECT_EQ(Shape::last->Sides, 4);

    // An object payload is shared through a pointer to its base: the sender reads the answer.
    Journal().clear();
    auto shared = std::make_shared<SquareNotice>();
    shared->Sides = 4;
    facade->SendNotice(AlphaNoticeKey::Second, std::any(shared));
    EXPECT_EQ(Journal(), (Words{"run P", "destroy P", "L shared 14"}));
    // Equal addresses show that the command received the sender's object seen through its base,
    // not a copy of it.
    EXPECT_EQ(SharedShape::last->get(), static_cast<ShapeNotice*>(shared.get()));
    EXPECT_EQ(shared->Sides, 14);
    // The static member still holds a reference to the shared object. It has to be dropped first,
    // or the count below would be 2 instead of 1.
    SharedShape::last.reset();
    EXPECT_EQ(shared.use_count(), 1);  // the base-typed view did not outlive the send

    // A derived class not registered with its base is refused as before; a typed send matches
    // exactly its own type.
    Journal().clear();
    EXPECT_THROW(facade->SendNotice(AlphaNoticeKey::First, std::any(TriangleNotice{})),
                 std::invalid_argument);
    // The same square was accepted inside std::any above. Sent typed it must match exactly, and
    // the error differs too: InvalidCastError here, std::invalid_argument for the untyped send.
    EXPECT_THROW(facade->SendNotice(AlphaNoticeKey::First, square), InvalidCastError);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(DispatchTest, CommandOfTheWrongFormIsATypeConversionErrorAndEndsTheSend) {
    using Count = CustomCommand<'K', CountNotice>;
    facade->BindCommand<A>(AlphaNoticeKey::First);
    facade->BindCommand<Count>(AlphaNoticeKey::First);
    // B and the listener stand behind the custom command so that their absence from the journal
    // shows where the send stopped.
    facade->BindCommand<B>(AlphaNoticeKey::First);
    auto listener = std::make_shared<Listener>();
    Add(AlphaNoticeKey::First, listener, &Listener::OnPlain);
    // No payload: A runs, the custom command is made, not initialised, and nothing after it runs.
    EXPECT_THROW(facade->SendNotice(AlphaNoticeKey::First), std::bad_cast);
    EXPECT_EQ(Journal(), (Words{"new A", "init A", "run A", "destroy A"}));
    // Typed with another payload type: the first (simple) command already fails.
    Journal().clear();
    EXPECT_THROW(facade->SendNotice(AlphaNoticeKey::First, 7), std::bad_cast);
    // A is created but fails before its initialisation, because a typed send does not accept a
    // simple command. An untyped send would have run A and ignored the payload.
    EXPECT_EQ(Journal(), (Words{"new A"}));
}

TEST_F(DispatchTest, CommandWithNoExecuteIsInitialisedAndDestroyedOnUntypedSend) {
    // Derives from Command alone, so it offers neither the simple nor the custom form of Execute.
    // An untyped send tolerates this and still initialises and destroys it, while a send without
    // payload demands the simple form and throws std::bad_cast.
    class Bare : public Command {
    public:
        void Initialize(IFacade* core, const NoticeKey& key) override {
            Command::Initialize(core, key);
            Note("init bare");
        }
        void Destroy() override {
            Note("destroy bare");
            // The base call comes last, so the note is written before Command::Destroy clears the
            // command's state.
            Command::Destroy();
        }
    };
    facade->BindCommand<Bare>(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::First, std::any(1));
    EXPECT_EQ(Journal(), (Words{"init bare", "destroy bare"}));
    EXPECT_THROW(facade->SendNotice(AlphaNoticeKey::First), std::bad_cast);
}

// The controller calls a command's overriders directly; an overload declared by the class itself
// that hides the overrider must not be called in its place.
TEST_F(DispatchTest, CommandRunsItsOverridersEvenWhenItsOwnOverloadsHideThem) {
    // Supplies the overriders that are expected to run. It writes no entry in Destroy, so the
    // expected journal has only init and run lines.
    class Counting : public Quillon::Patterns::CustomCommand<long> {
    public:
        void Initialize(IFacade* core, const NoticeKey& key) override {
            Command::Initialize(core, key);
            Note("init counting");
        }
        void Execute(const long& amount) override { Note("run counting " + std::to_string(amount)); }
    };
    // Name lookup stops at the class that declares a name, so these three overloads hide the
    // inherited Initialize, Execute and Destroy. A call by name on this type would choose among
    // them; for example, a long converts silently to the const int& parameter of Execute.
    class Hiding : public Counting {
    public:
        void Initialize(IFacade*) override { Note("wrong init"); }
        void Execute(const int&) { Note("wrong run"); }
        void Destroy(int) { Note("wrong destroy"); }
    };
    facade->BindCommand<Hiding>(AlphaNoticeKey::First);
    // The L suffix matters: a typed send needs exactly the command's payload type, long, and a
    // plain 5 would be sent as int.
    facade->SendNotice(AlphaNoticeKey::First, 5L);
    facade->SendNotice(AlphaNoticeKey::First, std::any(6L));
    EXPECT_EQ(Journal(), (Words{"init counting", "run counting 5", "init counting", "run counting 6"}));
}

TEST_F(DispatchTest, HandlerOfTheWrongFormRaisesInvalidActionAfterTheCommandsRan) {
    facade->BindCommand<A>(AlphaNoticeKey::First);
    auto listener = std::make_shared<Listener>();
    Add(AlphaNoticeKey::First, listener, &Listener::OnPlayer);
    try {
        facade->SendNotice(AlphaNoticeKey::First);
        // Reached only if the send did not throw. The message is compared in the catch block, so
        // without this line a send that succeeds would pass unnoticed.
        FAIL();
    } catch (const InvalidActionException& e) {
        EXPECT_STREQ(
            e.what(),
            "Error handling the sent notice with key \"AlphaNoticeKey.First\". The handler type \"Action\" "
            "does not match the expected handler type \"Action<PlayerNotice<Int32>>\"");
    }
    // Handlers come after the commands, so A has run and been destroyed in full although the send
    // as a whole ends in an exception.
    EXPECT_EQ(Journal(), (Words{"new A", "init A", "run A", "destroy A"}));
    // A has to go before the typed send: as a simple command it would fail first with a cast
    // error, and the handler check would not be reached.
    facade->UnbindCommand(AlphaNoticeKey::First, CommandType::Of<A>());
    try {
        // The message names the type derived from this payload first and the type of the
        // registered handler second.
        facade->SendNotice(AlphaNoticeKey::First, PlayerNotice<std::string>{"x", ""});
        FAIL();
    } catch (const InvalidActionException& e) {
        EXPECT_STREQ(e.what(),
                     "Error handling the sent notice with key \"AlphaNoticeKey.First\". The handler type "
                     "\"Action<PlayerNotice<String>>\" does not match the expected handler type "
                     "\"Action<PlayerNotice<Int32>>\"");
    }
}

TEST_F(DispatchTest, ManuallyDestroyedCommandIsNotDestroyedByTheController) {
    // IDestoryableManually tells the controller to leave Destroy to the command itself. The
    // override would write "destroy manual" if it were called, so its absence from the journal is
    // the proof.
    class Manual : public Command, public ISimpleCommand, public IDestoryableManually {
    public:
        void Execute() override { Note("run manual"); }
        void Destroy() override {
            Note("destroy manual");
            Command::Destroy();
        }
    };
    facade->BindCommand<Manual>(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_EQ(Journal(), (Words{"run manual"}));
}

TEST_F(DispatchTest, ManualCommandMayKeepItselfAlive) {
    // Static because a local class cannot use automatic variables of the enclosing function.
    static std::shared_ptr<Communicator> kept;
    class Waiting : public Command, public ISimpleCommand, public IDestoryableManually {
    public:
        // Stores an owning reference to the running command, so the object outlives the send that
        // created it.
        void Execute() override { kept = shared_from_this(); }
    };
    facade->BindCommand<Waiting>(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::First);
    ASSERT_TRUE(kept);
    // shared_from_this yields the Communicator base type, so the command has to be cast back
    // before its own members are used.
    auto command = std::dynamic_pointer_cast<Waiting>(kept);
    // The key is still set after the send because the controller did not destroy the command. The
    // explicit Destroy below clears it.
    EXPECT_TRUE(command->Key()->Is(AlphaNoticeKey::First));
    command->Destroy();
    EXPECT_FALSE(command->Key());
    // The variable is static, so without this the command would live on into later tests.
    kept.reset();
}

// ---- snapshots ----

TEST_F(DispatchTest, CommandBoundDuringTheSendRunsFromTheNextSend) {
    facade->BindCommand<A>(AlphaNoticeKey::First);
    // B is added while A executes. The send works on the list of commands taken at its start, so
    // the first journal has entries of A alone.
    Hooks()["run A"] = [this] { facade->BindCommand<B>(AlphaNoticeKey::First); };
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_EQ(Journal(), (Words{"new A", "init A", "run A", "destroy A"}));
    Journal().clear();
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_EQ(Journal().back(), "destroy B");
}

TEST_F(DispatchTest, CommandUnboundDuringTheSendStillRunsInIt) {
    facade->BindCommand<A>(AlphaNoticeKey::First);
    facade->BindCommand<B>(AlphaNoticeKey::First);
    // The unbind changes the table but not the list this send already took, so B still goes
    // through its whole life here.
    Hooks()["run A"] = [this] { facade->UnbindCommand(AlphaNoticeKey::First, CommandType::Of<B>()); };
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_EQ(Journal().back(), "destroy B");
}

TEST_F(DispatchTest, HandlerAddedByACommandRunsInTheSameSend) {
    facade->BindCommand<A>(AlphaNoticeKey::First);
    auto listener = std::make_shared<Listener>();
    // Unlike commands, handlers are looked up only after the commands have run, so one added by A
    // is found in the same send.
    Hooks()["run A"] = [&] { Add(AlphaNoticeKey::First, listener, &Listener::OnPlain); };
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_EQ(Journal().back(), "L plain");
}

TEST_F(DispatchTest, HandlerRemovedDuringTheViewStepIsStillCalledOnALiveOwner) {
    // Watches L2 without owning it, so the test can tell when the last owner lets go.
    std::weak_ptr<Listener> watch;
    {
        auto first = std::make_shared<Listener>("L1");
        auto second = std::make_shared<Listener>("L2");
        watch = second;
        Add(AlphaNoticeKey::First, first, &Listener::OnPlain);
        Add(AlphaNoticeKey::First, second, &Listener::OnPlain);
        // L1 removes L2's handler: the table then holds the only other reference to L2.
        Hooks()["L1 plain"] = [this, second] {
            facade->RemoveNoticeHandler(AlphaNoticeKey::First,
                                        NoticeHandler::Bind(second, &Listener::OnPlain));
        };
    }
    // Runs inside L2's own call. With the L1 hook erased and the table entry removed, the only
    // owner left is the copy of the handlers that the running send holds, and a successful lock
    // shows that this copy keeps L2 alive.
    Hooks()["L2 plain"] = [&] {
        Hooks().erase("L1 plain");  // drops the hook's reference to L2
        auto alive = watch.lock();
        ASSERT_TRUE(alive);
        EXPECT_TRUE(alive->alive);
    };
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_EQ(Journal(), (Words{"L1 plain", "L2 plain"}));
    // After the send nothing holds L2 any more.
    EXPECT_TRUE(watch.expired());
    Journal().clear();
    facade->SendNotice(AlphaNoticeKey::First);
    // The hook of L1 is gone and its handler is still bound, so the second send reaches L1 alone.
    EXPECT_EQ(Journal(), (Words{"L1 plain"}));
}

TEST_F(DispatchTest, NestedSendsCompleteBeforeTheOuterGoesOn) {
    facade->BindCommand<A>(AlphaNoticeKey::First);
    facade->BindCommand<B>(AlphaNoticeKey::First);
    facade->BindCommand<C>(AlphaNoticeKey::Second);
    auto listener = Listen(AlphaNoticeKey::Second, "L", &Listener::OnPlain);
    // The inner send starts while A is executing, so C and the listener on Second finish between
    // "run A" and "destroy A".
    Hooks()["run A"] = [this] { facade->SendNotice(AlphaNoticeKey::Second); };
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_EQ(Journal(), (Words{"new A", "init A", "run A", "new C", "init C", "run C", "destroy C",
                                "L plain", "destroy A", "new B", "init B", "run B", "destroy B"}));
}

// ---- errors leave the send ----

TEST_F(DispatchTest, ErrorInACommandSkipsTheRestAndLeavesItUndestroyed) {
    facade->BindCommand<A>(AlphaNoticeKey::First);
    facade->BindCommand<B>(AlphaNoticeKey::First);
    auto listener = Listen(AlphaNoticeKey::First, "L", &Listener::OnPlain);
    // The exception is thrown from within A's Execute and reaches the sender with its type
    // unchanged.
    Hooks()["run A"] = [] { throw std::runtime_error("boom"); };
    EXPECT_THROW(facade->SendNotice(AlphaNoticeKey::First), std::runtime_error);
    // There is no "destroy A": a command that throws is not passed to Destroy. B is not created
    // and the listener is not called.
    EXPECT_EQ(Journal(), (Words{"new A", "init A", "run A"}));
}

TEST_F(DispatchTest, ErrorInAHandlerSkipsTheLaterHandlers) {
    auto first = Listen(AlphaNoticeKey::First, "L1", &Listener::OnPlain);
    auto second = Listen(AlphaNoticeKey::First, "L2", &Listener::OnPlain);
    Hooks()["L1 plain"] = [] { throw std::runtime_error("boom"); };
    EXPECT_THROW(facade->SendNotice(AlphaNoticeKey::First), std::runtime_error);
    // L2 was added second, and the error raised in L1 leaves the send before L2's turn.
    EXPECT_EQ(Journal(), (Words{"L1 plain"}));
}

// ---- the handler table ----

TEST_F(DispatchTest, HandlerIdentityIsOwnerAndOperation) {
    auto listener = std::make_shared<Listener>();
    auto other = std::make_shared<Listener>();
    Add(AlphaNoticeKey::First, listener, &Listener::OnPlain);
    EXPECT_TRUE(
        facade->HasNoticeHandler(AlphaNoticeKey::First, NoticeHandler::Bind(listener, &Listener::OnPlain)));
    EXPECT_FALSE(
        facade->HasNoticeHandler(AlphaNoticeKey::First, NoticeHandler::Bind(listener, &Listener::OnOther)));
    EXPECT_FALSE(
        facade->HasNoticeHandler(AlphaNoticeKey::First, NoticeHandler::Bind(other, &Listener::OnPlain)));
    EXPECT_FALSE(
        facade->HasNoticeHandler(AlphaNoticeKey::Second, NoticeHandler::Bind(listener, &Listener::OnPlain)));
    // An empty handler matches nothing, even on a key that has handlers.
    EXPECT_FALSE(facade->HasNoticeHandler(AlphaNoticeKey::First, NoticeHandler()));
    // Another operation of the same owner and the same operation of another owner are other handlers.
    Add(AlphaNoticeKey::First, listener, &Listener::OnOther);
    Add(AlphaNoticeKey::First, other, &Listener::OnPlain);
    EXPECT_TRUE(facade->RemoveNoticeHandler(AlphaNoticeKey::First,
                                            NoticeHandler::Bind(listener, &Listener::OnPlain)));
    // Removal reports whether something was removed, so repeating it gives false, and so does a
    // key without handlers.
    EXPECT_FALSE(facade->RemoveNoticeHandler(AlphaNoticeKey::First,
                                             NoticeHandler::Bind(listener, &Listener::OnPlain)));
    EXPECT_FALSE(facade->RemoveNoticeHandler(AlphaNoticeKey::Third,
                                             NoticeHandler::Bind(listener, &Listener::OnPlain)));
    facade->AddNoticeHandler(AlphaNoticeKey::First, NoticeHandler());  // ignored
    facade->SendNotice(AlphaNoticeKey::First);
    // "L plain" comes from the second listener, whose handler was left alone when the first
    // listener's OnPlain was removed. Both listeners carry the same name in the journal.
    EXPECT_EQ(Journal(), (Words{"L other", "L plain"}));
}

TEST_F(DispatchTest, HandlerTypeOfAKeyIsFixedByItsFirstHandler) {
    auto listener = std::make_shared<Listener>();
    Add(AlphaNoticeKey::First, listener, &Listener::OnCount);
    try {
        // A repeated handler raises an exception, whereas binding the same command type twice is
        // silently ignored.
        Add(AlphaNoticeKey::First, listener, &Listener::OnCount);
        FAIL();
    } catch (const DuplicateHandlerException& e) {
        EXPECT_STREQ(e.what(),
                     "An attempt was made to add more than once the same handler bound with the notice key "
                     "\"AlphaNoticeKey.First\"");
    }
    try {
        // The first handler fixed the key's payload type as CountNotice, so one that takes a
        // string is refused even though it is a different operation.
        Add(AlphaNoticeKey::First, listener, &Listener::OnText);
        FAIL();
    } catch (const RegisterActionException& e) {
        EXPECT_STREQ(
            e.what(),
            "Error binding the notice key \"AlphaNoticeKey.First\" with the handler type \"Action<String>\" "
            "instead of the expected type of the handler \"Action<CountNotice>\"");
    }
    // The refused handler was not stored, and asking for a handler of another payload type returns
    // false instead of throwing.
    EXPECT_FALSE(
        facade->HasNoticeHandler(AlphaNoticeKey::First, NoticeHandler::Bind(listener, &Listener::OnText)));
    // Once the last handler is gone, the next first handler fixes the type anew.
    facade->RemoveNoticeHandler(AlphaNoticeKey::First, NoticeHandler::Bind(listener, &Listener::OnCount));
    Add(AlphaNoticeKey::First, listener, &Listener::OnText);
    // This send and the handler both use std::string, the type that now applies to the key after
    // the count handler was removed.
    facade->SendNotice(AlphaNoticeKey::First, std::string("ok"));
    EXPECT_EQ(Journal(), (Words{"L text ok"}));
}

}  // namespace
}  // namespace FrameworkTest
