// The game UI's registration over a facade that writes down every binding, proxy and mediator as
// it comes and goes.
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/UITestSupport.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/GameUI/API/UICommands.h"
#include "Project/UI/Impl/Configs/GameUIBindings.h"
#include "Project/UI/ProjectUIExtension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ProjectUIExtensionTest {

using Engine::UI::UINoticeKey;
using Project::UI::CommandMark;
using Project::UI::GameUIBindings;
using Project::UI::ProjectUINoticeKey;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Writes down, in order, what is bound, registered and removed.
class RecordingFacade : public Quillon::Patterns::Facade {
public:
    // One list for every kind of call, so the order between kinds can be checked as well. An entry
    // is a verb, a space and the type's name; "remove" stands for proxies and mediators alike.
    std::vector<std::string> log;
    // Stays 0 if no mediator is registered or no engine is current; a later mediator overwrites
    // it.
    int frameRateAtMediator = 0;

    // The entry is written before the call is passed on, so an unbind is logged even when the base
    // class finds nothing left to unbind. The removal test relies on this. Forwarding keeps the
    // real bindings in step, which the census comparisons need.
    void UnbindCommand(const Quillon::NoticeKey& key, const Quillon::TypeKey& type) override {
        log.push_back("unbind " + type.Name());
        Facade::UnbindCommand(key, type);
    }
    void RemoveProxy(const Quillon::TypeKey& key) override {
        log.push_back("remove " + key.Name());
        Facade::RemoveProxy(key);
    }
    void RegisterMediator(const Quillon::TypeKey& key,
                          std::shared_ptr<Quillon::Interfaces::IMediator> mediator) override {
        log.push_back("mediator " + key.Name());
        // Sampled before the base class registers the mediator, so a frame rate set during or
        // after the registration does not show here.
        if (auto* engine = Platform::GameEngine::Current()) frameRateAtMediator = engine->TargetFrameRate();
        Facade::RegisterMediator(key, std::move(mediator));
    }
    void RemoveMediator(const Quillon::TypeKey& key) override {
        log.push_back("remove " + key.Name());
        Facade::RemoveMediator(key);
    }

protected:
    void DoRegisterProxy(const Quillon::TypeKey& key, std::shared_ptr<Quillon::Interfaces::IProxy> proxy,
                         ProxyTest isA) override {
        log.push_back("proxy " + key.Name());
        Facade::DoRegisterProxy(key, std::move(proxy), isA);
    }
    void DoBindCommand(const Quillon::NoticeKey& key, const Quillon::CommandType& type,
                       const std::optional<Quillon::Interfaces::CommandRequirement>& requirement) override {
        // Takes the bare type name, the form the unbind entry uses too, so one list of names can
        // serve for both directions.
        log.push_back("bind " + type.Info().type.Name());
        Facade::DoBindCommand(key, type, requirement);
    }
};

// The order counts: the tests compare these names in sequence, and expect the framework's commands
// to be unbound in the same order as they were bound, not in reverse.
const std::vector<std::string> kFrameworkCommands{"SetComponentStateCommand",   "RemoveComponentStateCommand",
                                                  "RegisterUIComponentCommand", "ShowUIComponentCommand",
                                                  "HideUIComponentCommand",     "UIComponentShownCommand",
                                                  "UIComponentHiddenCommand",   "ShowSceneCommand",
                                                  "HideSceneCommand",           "SceneHiddenCommand"};

// Turns names into log lines: "bind " with "ShowSceneCommand" gives "bind ShowSceneCommand". The
// caller supplies the trailing space.
std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& name : names) out.push_back(prefix + name);
    return out;
}

// Reads the names from the binding table itself, in row order and with repeats kept. Expectations
// built on it follow the table when a row is added, so they check order and completeness rather
// than which commands the table should hold.
std::vector<std::string> BuiltCommands() {
    std::vector<std::string> names;
    for (const auto& row : GameUIBindings()) names.push_back(row.command);
    return names;
}

// Runs the extension on a recording core of its own, next to the facade of the base fixture.
// Nothing is installed by the set-up; each test calls Install when its starting state is ready.
class ProjectUIExtensionTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        // Must come before the base set-up, which runs with the flag as it finds it.
        installUI = false;
        UIFixture::SetUp();
        recording = Quillon::Patterns::Facade::NewCore<RecordingFacade>();
    }
    void TearDown() override {
        // Undone in the reverse order of the set-up: the recording core goes first, while the base
        // fixture's world still stands.
        Quillon::Patterns::Facade::RemoveCore<RecordingFacade>();
        UIFixture::TearDown();
    }
    void Install() { recording->InstallExtension(std::make_shared<Project::UI::ProjectUIExtension>()); }
    // Removal goes by type, so the instance made in Install need not be kept.
    void Remove() { recording->RemoveExtension(Quillon::TypeKey::Of<Project::UI::ProjectUIExtension>()); }
    // The entries of the log that start with `prefix`, in order.
    std::vector<std::string> Logged(const std::string& prefix) const {
        std::vector<std::string> found;
        // A search that may start only at index 0 is a prefix test. It matters for "bind ", which
        // also occurs inside "unbind ShowSceneCommand" at index 2 and must not match there.
        for (const auto& line : recording->log)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }

    std::shared_ptr<RecordingFacade> recording;
};

TEST_F(ProjectUIExtensionTest, InstallGoesFrameworkFirstAndSetsTheFrameRateLast) {
    // Any value other than the 60 expected at the end would do. Seeing 30 while the mediator is
    // registered and 60 afterwards proves that the rate is set after the mediator.
    engine.SetTargetFrameRate(30);
    Install();
    std::vector<std::string> binds = Prefixed("bind ", kFrameworkCommands);
    for (const auto& name : Prefixed("bind ", BuiltCommands())) binds.push_back(name);
    EXPECT_THAT(Logged("bind "), ElementsAreArray(binds));
    EXPECT_THAT(Logged("proxy "), ElementsAre("proxy UIStateProxy", "proxy SceneProxy", "proxy PopupProxy"));
    EXPECT_THAT(Logged("mediator "), ElementsAre("mediator VeltraUIMediator"));
    // The proxies and the mediator come after every command.
    EXPECT_EQ(recording->log.back(), "mediator VeltraUIMediator");
    EXPECT_EQ(recording->frameRateAtMediator, 30);
    EXPECT_EQ(engine.TargetFrameRate(), 60);
}

TEST_F(ProjectUIExtensionTest, RemovalUndoesTheGamesRowsBeforeTheFrameworksAndLeavesNothing) {
    // Taken on the untouched core, so that the equal census at the end shows that no binding,
    // proxy or mediator stayed behind.
    const auto before = recording->TakeCensus();
    Install();
    // Two of the commands that unbind themselves have run; their rows find nothing at removal.
    recording->SendNotice(UINoticeKey::InitializeUI);
    recording->SendNotice(ProjectUINoticeKey::ShowYourRoundStarted);
    // Drops the entries of the install, leaving only what Remove causes for the full comparison
    // below.
    recording->log.clear();
    Remove();
    // All rows are expected, including those already unbound by their own commands, because
    // removal still asks for each of them.
    std::vector<std::string> expected = Prefixed("unbind ", BuiltCommands());
    for (const auto& name : Prefixed("unbind ", kFrameworkCommands)) expected.push_back(name);
    // Not a plain reversal of the install: PopupProxy, registered last, goes first, then the other
    // two proxies go in the order they came, and the mediator closes the list.
    for (const char* line :
         {"remove PopupProxy", "remove UIStateProxy", "remove SceneProxy", "remove VeltraUIMediator"})
        expected.push_back(line);
    EXPECT_THAT(recording->log, ElementsAreArray(expected));
    EXPECT_EQ(recording->TakeCensus(), before);
}

TEST_F(ProjectUIExtensionTest, AHideRunsTheComponentsHideThenThePopupQueues) {
    Install();
    // The census lists the command types under each key in order, which the log cannot show, since
    // its entries leave out the key.
    const auto census = recording->TakeCensus();
    std::vector<std::string> hide;
    for (const auto& entry : census.commands)
        if (entry.key == Quillon::NoticeKey(UINoticeKey::HideUIComponent))
            for (const auto& type : entry.types) hide.push_back(type.Name());
    EXPECT_THAT(hide, ElementsAre("HideUIComponentCommand", "HidePopupCommand"));
}

TEST_F(ProjectUIExtensionTest, ThePopupModelHoldsTheTabbedPopupsFirst) {
    Install();
    auto popups =
        recording->RetrieveProxy<Engine::UI::PopupProxy>(Quillon::TypeKey::Of<Engine::UI::PopupProxy>());
    // Pointers are compared, so the model must hold the catalogues' own entries, in this order,
    // and not equal copies.
    std::vector<const Engine::UI::PopupConfigBase*> expected;
    for (const auto* tabbed : Project::UI::TabbedPopupConfig::GetList())
        expected.push_back(tabbed->AsPopup());
    for (const auto* popup : Project::UI::PopupConfig::GetList()) expected.push_back(popup->AsPopup());
    // Keeps the comparison below from passing on two empty lists, and stops the test when a
    // catalogue changes size.
    ASSERT_EQ(expected.size(), 42u);
    EXPECT_EQ(popups->Data, expected);
}

TEST_F(ProjectUIExtensionTest, CommandsThatRunOnceDoNothingTheSecondTime) {
    Install();
    // The spies listen on the recording core, where the notices below are sent, not on the base
    // fixture's facade.
    spy.Bind<Engine::UI::SystemMessageData>(*recording, UINoticeKey::ShowSystemMessage);
    spy.Bind<std::string>(*recording, UINoticeKey::ShowScene);
    // The first pass yields one scene and one message; the second must add nothing, so both counts
    // stay at 1.
    for (int i = 0; i < 2; ++i) {
        recording->SendNotice(UINoticeKey::InitializeUI);
        recording->SendNotice(ProjectUINoticeKey::ShowYourRoundStarted);
        recording->SendNotice(ProjectUINoticeKey::ShowTutorial);
        recording->SendNotice(ProjectUINoticeKey::HideTutorial);
    }
    EXPECT_EQ(spy.On<std::string>(UINoticeKey::ShowScene).size(), 1u);
    EXPECT_EQ(spy.On<Engine::UI::SystemMessageData>(UINoticeKey::ShowSystemMessage).size(), 1u);
    // The no-bingo-left message, by contrast, shows each time.
    recording->BindCommand<Project::UI::ShowNoBingoLeftCommand>(ProjectUINoticeKey::ShowNoBingoLeft);
    recording->SendNotice(ProjectUINoticeKey::ShowNoBingoLeft);
    recording->SendNotice(ProjectUINoticeKey::ShowNoBingoLeft);
    // The spy was never cleared: one message from the loop plus two from the notices just sent
    // make 3.
    EXPECT_EQ(spy.On<Engine::UI::SystemMessageData>(UINoticeKey::ShowSystemMessage).size(), 3u);
}

// Every row is bound on its own key once the extension is installed.
TEST_F(ProjectUIExtensionTest, EveryRowIsBoundOnItsKey) {
    Install();
    const auto rows = GameUIBindings();
    // An assertion that ends the test, because the fixed index 31 below would run past a shorter
    // table. A row inserted before that index shifts it and needs the index changed too.
    ASSERT_EQ(rows.size(), 36u);
    for (const auto& row : rows)
        EXPECT_TRUE(recording->IsCommandBound(row.key, row.type)) << row.KeyText() << " " << row.command;
    EXPECT_EQ(rows[31].KeyText(), "ProjectUINoticeKey.ShowTutorial");
    EXPECT_EQ(rows[31].mark, CommandMark::RunsOnce);
}

// Needs no facade: both messages are built by plain functions and checked field by field.
TEST(CannedRoundMessages, AskOnceWhetherToGoOnAndSayWhenNoBingoIsLeft) {
    const auto started = Project::UI::YourRoundStartedMessage();
    EXPECT_EQ(started.Type, Engine::UI::SystemMessageType::MessageYesNo);
    EXPECT_FALSE(started.TitleTerm.has_value());
    EXPECT_EQ(started.MessageTerm, std::optional<std::string>("RoundAlreadyStarted"));
    EXPECT_EQ(started.YesTerm, std::optional<std::string>("CONTINUE"));
    EXPECT_EQ(started.NoTerm, std::optional<std::string>("CLOSE"));
    // Stops here if either notice is absent, since both are dereferenced below.
    ASSERT_TRUE(started.YesNotice && started.NoNotice);
    EXPECT_EQ(started.YesNotice->Key().ToString(), "RoomStateNoticeKey.AllowToUpdate");
    EXPECT_FALSE(started.YesNotice->Body().has_value());
    EXPECT_EQ(started.NoNotice->Key().ToString(), "LogOutRequest");
    // The cast throws unless the body holds exactly a bool.
    EXPECT_EQ(std::any_cast<bool>(started.NoNotice->Body()), true);
    EXPECT_FALSE(started.CloseNotice.has_value());
    EXPECT_TRUE(started.CloseButtonVisible);

    const auto none = Project::UI::NoBingoLeftMessage();
    EXPECT_EQ(none.Type, Engine::UI::SystemMessageType::Message);
    EXPECT_EQ(none.TitleTerm, std::optional<std::string>("oops"));
    EXPECT_EQ(none.MessageTerm, std::optional<std::string>("NoMoreBingo"));
    EXPECT_EQ(none.YesTerm, std::optional<std::string>("CONTINUE"));
    // Fails if even one of the four is set: the message offers a single button text and sends no
    // notice of its own.
    EXPECT_FALSE(none.NoTerm || none.YesNotice || none.NoNotice || none.CloseNotice);
}

}  // namespace ProjectUIExtensionTest
