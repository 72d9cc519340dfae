// Every extension the game installs leaves the facade as it found it once removed: each one, in
// the game's install order and on top of the ones before it, is installed, removed, and the
// facade's census is compared with the one taken before.
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/LoadingProgress/Impl/Controller/LoadingProgressCommands.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Framework/Quillon.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Console/Console.h"
#include "Platform/Device/Device.h"
#include "Platform/Firebase/Firebase.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/Storage/Folders.h"
#include "Platform/WebView/WebView.h"
#include "Project/Firebase/FirebaseExtension.h"
#include "Project/ProjectInstallOrder.h"
#include "Support/CensusMatchers.h"

#include <gmock/gmock.h>
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <optional>

namespace ExtensionCensusTest {

using CensusSupport::CensusEquals;
using Quillon::Patterns::Facade;

class CensusFacade : public Facade {};

// The extensions installed after start-up: by Start and by the Firebase check. A shown
// component's extension is built from its configuration and view (the UI framework's tests).
using LaterExtensions =
    Project::ExtensionList<Project::StartedExtension, Project::Firebase::FirebaseExtension>;

class ExtensionCensusTest : public ::testing::Test {
protected:
    std::optional<TestSupport::StandInSlots> slots;

    void SetUp() override {
        slots.emplace("device-1");
        facade = Facade::NewCore<CensusFacade>();
    }
    void TearDown() override {
        Facade::RemoveCore<CensusFacade>();
        slots.reset();
    }

    // Installs and removes a T, expecting the census unchanged, then installs it again for the
    // extensions after it.
    template <class T>
    void InstallRemoveInstall() {
        SCOPED_TRACE(Quillon::TypeName<T>());
        const Quillon::FacadeCensus before = facade->TakeCensus();
        facade->InstallExtension(std::make_shared<T>());
        EXPECT_THAT(facade->TakeCensus(), CensusSupport::HoldsExtension<T>());
        facade->RemoveExtension<T>();
        EXPECT_THAT(facade->TakeCensus(), CensusEquals(before));
        facade->InstallExtension(std::make_shared<T>());
    }

    Platform::Storage::TemporaryFolderRoots folders;
    std::shared_ptr<CensusFacade> facade;
};

TEST_F(ExtensionCensusTest, EachExtensionRemovedLeavesTheFacadeAsItFoundIt) {
    Project::InstallOrder::ForEach([this]<class T>() { InstallRemoveInstall<T>(); });
    LaterExtensions::ForEach([this]<class T>() { InstallRemoveInstall<T>(); });
    // The whole game is installed now.
    const auto census = facade->TakeCensus();
    EXPECT_EQ(census.extensions.size(),
              Project::InstallOrder::Count + LaterExtensions::Count + 16);  // 16 nested
    EXPECT_FALSE(census.proxies.empty());
    EXPECT_FALSE(census.commands.empty());
    EXPECT_FALSE(census.handlers.empty());
}

// The loading bar binds its hand-over to the host page only in a browser build, which it reads
// from the application options; at shut-down those are removed before the loading bar is, and
// the removal still takes away what the install bound.
TEST_F(ExtensionCensusTest, TheLoadingBarUndoesItsBrowserBindingAfterTheOptionsHaveGone) {
    Engine::App::ApplicationOptions browser;
    browser.IsWebGL = true;
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                          std::make_shared<Engine::App::ApplicationOptionsProxy>(browser));
    const Quillon::FacadeCensus before = facade->TakeCensus();
    facade->InstallExtension(std::make_shared<Engine::LoadingProgress::LoadingProgressExtension>());
    EXPECT_TRUE(facade->IsCommandBound(
        Engine::LoadingProgress::LoadingNoticeKey::LoadingProgressChanged,
        Quillon::TypeKey::Of<Engine::LoadingProgress::SendJSLoadingProgressCommand>()));

    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
    facade->RemoveExtension<Engine::LoadingProgress::LoadingProgressExtension>();
    Quillon::FacadeCensus expected = before;
    expected.proxies.clear();
    EXPECT_THAT(facade->TakeCensus(), CensusEquals(expected));
}

}  // namespace ExtensionCensusTest
