// The binding tables of extensions and mediators: what install adds, removal takes away again,
// in the documented order, and the census shows both.
#include <gmock/gmock.h>

#include "FrameworkFixture.h"
#include "Support/CensusMatchers.h"

namespace FrameworkTest {
namespace {

using CensusSupport::CensusEquals;

// Serves as a registration key that differs from the class of the proxy stored under it.
class IGauge {
public:
    virtual ~IGauge() = default;
};

// Participants that note their registration and removal.
template <char Id>
class NotedProxy : public Proxy<int> {
protected:
    void OnRegister() override { Note(std::string("register ") + Id); }
    void OnRemove() override { Note(std::string("remove ") + Id); }
};
class GaugeProxy : public NotedProxy<'G'>, public IGauge {};

class NotedMediator : public Mediator<int> {
public:
    void OnPlain() { Note("mediator plain"); }
    void OnCount(const CountNotice& notice) { Note("mediator count " + std::to_string(notice.Value)); }

protected:
    // OnPlain is bound under two keys of different enumerations and OnCount under one, so the
    // tests can see that each row yields its own handler.
    void Handlers(HandlerTable& table) override {
        table.Add(AlphaNoticeKey::First, &NotedMediator::OnPlain)
            .Add(AlphaNoticeKey::Second, &NotedMediator::OnCount)
            .Add(BetaNoticeKey::First, &NotedMediator::OnPlain);
    }
    void OnRegister() override {
        // The base runs first here and last in OnRemove, so both notes are written while the
        // base's part of the registration is in place.
        Mediator::OnRegister();
        Note("register mediator");
    }
    void OnRemove() override {
        Note("remove mediator");
        Mediator::OnRemove();
    }
};

class NestedExtension : public Extension {
protected:
    void Bindings(BindingTable& table) override { table.AddProxy<NotedProxy<'N'>>(); }
    // The note comes before the base call because Extension::CleanUp is what removes the rows; the
    // journal therefore shows "clean up nested" ahead of "remove N".
    void CleanUp() override {
        Note("clean up nested");
        Extension::CleanUp();
    }
};

// Every kind of row, the nested extension last.
class FullExtension : public Extension {
protected:
    void Bindings(BindingTable& table) override {
        // The rows mix the ways to add a participant: interface with class, factory alone, key
        // with factory, and service. A and B share a notice key but stand apart in the table, so
        // their order in the census shows that rows are applied from top to bottom. The fourth
        // row, K, is the one the failure test makes collide.
        table.BindCommand<SimpleCommand<'A'>>(AlphaNoticeKey::First)
            .AddProxy<IGauge, GaugeProxy>()
            .AddProxy([] { return std::make_shared<NotedProxy<'P'>>(); })
            .AddProxy<NotedProxy<'K'>>([] { return std::make_shared<NotedProxy<'K'>>(); })
            .BindCommand<SimpleCommand<'B'>>(AlphaNoticeKey::First)
            .AddService<NotedProxy<'S'>>()
            .AddMediator<NotedMediator>()
            .BindCommand<CustomCommand<'C', CountNotice>, CountNotice>(AlphaNoticeKey::Second)
            .InstallExtension<NestedExtension>();
    }
};

// Adds one row to its base's table.
class DerivedExtension : public FullExtension {
protected:
    void Bindings(BindingTable& table) override {
        // Calling the base first puts its rows ahead, so D is bound after A and B. Leaving the
        // call out would replace the inherited table instead of extending it.
        FullExtension::Bindings(table);
        table.BindCommand<SimpleCommand<'D'>>(AlphaNoticeKey::First);
    }
};

// Declares rows but never removes them: the fault the census shows.
class ForgetfulExtension : public Extension {
protected:
    void Bindings(BindingTable& table) override {
        table.AddProxy<NotedProxy<'F'>>().BindCommand<SimpleCommand<'F'>>(AlphaNoticeKey::Third);
    }
    // The empty override skips Extension::CleanUp, so both rows stay in the facade after the
    // extension is gone.
    void CleanUp() override {}
};

class BindingTableTest : public FrameworkFixture {};

TEST_F(BindingTableTest, InstallThenRemoveLeavesTheFacadeAsItWas) {
    // A proxy that belongs to no extension makes the starting census non-empty, so a removal that
    // took too much would show as well as one that took too little.
    facade->RegisterProxy(TypeKey::Of<NotedProxy<'X'>>(), std::make_shared<NotedProxy<'X'>>());
    const FacadeCensus before = facade->TakeCensus();

    facade->InstallExtension(std::make_shared<DerivedExtension>());
    const FacadeCensus installed = facade->TakeCensus();
    // The outer extension is listed before the nested one that its table installs.
    EXPECT_EQ(installed.extensions,
              (std::vector<TypeKey>{TypeKey::Of<DerivedExtension>(), TypeKey::Of<NestedExtension>()}));
    // Proxies appear in order of registration: X from before, then the rows of FullExtension from
    // top to bottom, then N from the nested extension. GaugeProxy is listed under IGauge, the key
    // it was registered with.
    EXPECT_EQ(installed.proxies,
              (std::vector<TypeKey>{TypeKey::Of<NotedProxy<'X'>>(), TypeKey::Of<IGauge>(),
                                    TypeKey::Of<NotedProxy<'P'>>(), TypeKey::Of<NotedProxy<'K'>>(),
                                    TypeKey::Of<NotedProxy<'S'>>(), TypeKey::Of<NotedProxy<'N'>>()}));
    EXPECT_EQ(installed.mediators, std::vector<TypeKey>{TypeKey::Of<NotedMediator>()});
    // Four commands are bound but under two keys: A, B and D share First, and the custom command
    // has Second.
    ASSERT_EQ(installed.commands.size(), 2u);
    EXPECT_EQ(installed.commands[0].key, NoticeKey(AlphaNoticeKey::First));
    EXPECT_EQ(installed.commands[0].types,
              (std::vector<TypeKey>{TypeKey::Of<SimpleCommand<'A'>>(), TypeKey::Of<SimpleCommand<'B'>>(),
                                    TypeKey::Of<SimpleCommand<'D'>>()}));
    using CountCommand = CustomCommand<'C', CountNotice>;
    EXPECT_THAT(installed, CensusSupport::BindsCommand<CountCommand>(AlphaNoticeKey::Second));
    EXPECT_THAT(installed, CensusSupport::HasHandlers(AlphaNoticeKey::First, 1));
    EXPECT_THAT(installed, CensusSupport::HasHandlers(BetaNoticeKey::First, 1));

    facade->RemoveExtension<DerivedExtension>();
    EXPECT_THAT(facade->TakeCensus(), CensusEquals(before));
    // A second round installs and removes the same again (into the positions the removal freed,
    // so the entries are the same, not their order).
    facade->InstallExtension(std::make_shared<DerivedExtension>());
    EXPECT_THAT(CensusSupport::CensusDifference(installed, facade->TakeCensus()), ::testing::IsEmpty());
    facade->RemoveExtension<DerivedExtension>();
    EXPECT_THAT(facade->TakeCensus(), CensusEquals(before));
}

TEST_F(BindingTableTest, RemovalTakesTheNestedExtensionsFirstThenTheRowsInTableOrder) {
    facade->InstallExtension(std::make_shared<FullExtension>());
    // Commands leave no entry at install, since binding one does not create it. N comes last
    // because the nested extension is the last row.
    EXPECT_EQ(Journal(), (Words{"register G", "register P", "register K", "register S", "register mediator",
                                "register N"}));
    Journal().clear();
    facade->RemoveExtension<FullExtension>();
    // The nested extension goes first although it was installed last. The outer rows then go in
    // table order, not in reverse.
    EXPECT_EQ(Journal(), (Words{"clean up nested", "remove N", "remove G", "remove P", "remove K", "remove S",
                                "remove mediator"}));
}

TEST_F(BindingTableTest, ARowThatFailsStopsTheInstallAndOnlyTheRowsInstalledAreUndone) {
    // Another participant holds the key of the fourth row.
    facade->RegisterProxy(TypeKey::Of<NotedProxy<'K'>>(), std::make_shared<NotedProxy<'K'>>());
    Journal().clear();
    // Rows one to three (command A, IGauge, P) are installed, the fourth throws because its key is
    // taken, and the rows behind it are not reached.
    EXPECT_THROW(facade->InstallExtension(std::make_shared<FullExtension>()),
                 Exceptions::DuplicateKeyException);
    // The exception undoes nothing by itself: P is still registered here, and S and command B were
    // never added.
    EXPECT_TRUE(facade->HasProxy(TypeKey::Of<NotedProxy<'P'>>()));
    EXPECT_FALSE(facade->HasProxy(TypeKey::Of<NotedProxy<'S'>>()));
    EXPECT_FALSE(facade->IsCommandBound(AlphaNoticeKey::First, TypeKey::Of<SimpleCommand<'B'>>()));

    // The extension can still be removed after the failed install, and that removal is what undoes
    // its first three rows. K is left alone because this extension did not install it.
    facade->RemoveExtension<FullExtension>();
    EXPECT_FALSE(facade->HasProxy(TypeKey::Of<IGauge>()));
    EXPECT_FALSE(facade->HasProxy(TypeKey::Of<NotedProxy<'P'>>()));
    EXPECT_FALSE(facade->IsCommandBound(AlphaNoticeKey::First, TypeKey::Of<SimpleCommand<'A'>>()));
    // The other participant's proxy stays.
    EXPECT_TRUE(facade->HasProxy(TypeKey::Of<NotedProxy<'K'>>()));
}

TEST_F(BindingTableTest, AMediatorsHandlersAreAddedWithItAndRemovedWithIt) {
    auto mediator = std::make_shared<NotedMediator>();
    // Registering the mediator also installs its handler table, so the sends below reach it with
    // no AddNoticeHandler call.
    facade->RegisterMediator(TypeKey::Of<NotedMediator>(), mediator);
    facade->SendNotice(AlphaNoticeKey::First);
    facade->SendNotice(AlphaNoticeKey::Second, CountNotice{7});
    facade->SendNotice(BetaNoticeKey::First);
    EXPECT_EQ(Journal(),
              (Words{"register mediator", "mediator plain", "mediator count 7", "mediator plain"}));
    // MakeHandler builds a new handler object, which still matches the installed one because
    // handlers compare by owner and operation.
    EXPECT_TRUE(
        facade->HasNoticeHandler(AlphaNoticeKey::First, mediator->MakeHandler(&NotedMediator::OnPlain)));

    facade->RemoveMediator(TypeKey::Of<NotedMediator>());
    // Both records have to be empty: the facade's handler table and the mediator's own list of
    // what it installed.
    EXPECT_TRUE(facade->TakeCensus().handlers.empty());
    EXPECT_TRUE(mediator->InstalledHandlers().Empty());
    Journal().clear();
    facade->SendNotice(AlphaNoticeKey::First);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(BindingTableTest, TheCensusNamesWhatACleanUpForgot) {
    const FacadeCensus before = facade->TakeCensus();
    facade->InstallExtension(std::make_shared<ForgetfulExtension>());
    facade->RemoveExtension<ForgetfulExtension>();
    const FacadeCensus after = facade->TakeCensus();
    EXPECT_THAT(after, ::testing::Not(CensusEquals(before)));
    // A "+" marks an entry present after but not before. The template argument 'F' is printed as
    // its character code, 70.
    EXPECT_EQ(CensusSupport::CensusDifference(before, after),
              (std::vector<std::string>{"+ proxy NotedProxy<(char)70>",
                                        "+ command AlphaNoticeKey.Third -> SimpleCommand<(char)70>"}));
}

TEST_F(BindingTableTest, ADestroyedFacadeCountsNothing) {
    facade->InstallExtension(std::make_shared<FullExtension>());
    // The extension is deliberately still installed. The test's pointer keeps the facade object
    // usable after its core is removed, and its census then equals an empty one.
    Facade::RemoveCore<TestFacade>();
    EXPECT_EQ(facade->TakeCensus(), FacadeCensus{});
}

}  // namespace
}  // namespace FrameworkTest
