// The game's verdict handling: the update prompt with its state, and the input triggers taken
// away for a forced update.
#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Framework/Quillon.h"
#include "Project/ClientVersion/ProjectClientVersionExtension.h"
#include "Project/InputTrigger/InputTriggerExtension.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::ClientVersion::ClientVersionNoticeKey;
using Engine::ClientVersion::ClientVersionStatus;
using Popup = const Engine::UI::PopupConfigBase*;

// BindCommand is given only the command's type, so a test has no instance to ask for results. The
// list is static for that reason and outlives each test.
struct Shown {
    static inline std::vector<Popup> popups;
};

// Keeps the address of the popup config, not a copy, which lets a test check that it is the very
// catalogue entry.
class RecordPopupCommand : public Quillon::Patterns::CustomCommand<Popup> {
public:
    void Execute(const Popup& popup) override { Shown::popups.push_back(popup); }
};

// Stands in for the input triggers under their key.
class TriggersStandIn : public Quillon::Patterns::Extension {};
// The type identifies the core: SetUp creates it and TearDown removes it by the same type.
class VersionFacade : public Quillon::Patterns::Facade {};

class CheckClientVersionStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Popups recorded by an earlier test would otherwise be counted in this one.
        Shown::popups.clear();
        facade = Quillon::Patterns::Facade::NewCore<VersionFacade>();
        facade->InstallExtension(std::make_shared<Project::ClientVersion::ProjectClientVersionExtension>());
        // The fixture registers its own instance, so StoredState reads the same object the command
        // under test writes to.
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>(), states);
        facade->BindCommand<RecordPopupCommand>(Engine::UI::UINoticeKey::ShowPopup);
        // Installed under the real extension's key, so its removal can be observed without running
        // the real triggers.
        facade->InstallExtension(Quillon::TypeKey::Of<Project::InputTrigger::InputTriggerExtension>(),
                                 std::make_shared<TriggersStandIn>());
    }
    void TearDown() override { Quillon::Patterns::Facade::RemoveCore<VersionFacade>(); }

    bool TriggersInstalled() const {
        return facade->HasExtension(Quillon::TypeKey::Of<Project::InputTrigger::InputTriggerExtension>());
    }
    // The state is looked up by the address of the popup config, so it has to be the same
    // catalogue object the command used.
    ClientVersionStatus StoredState() const {
        return states->GetComponentState<ClientVersionStatus>(&Project::UI::PopupConfig::UpdateApplication());
    }

    std::shared_ptr<VersionFacade> facade;
    std::shared_ptr<Engine::UI::UIStateProxy> states = std::make_shared<Engine::UI::UIStateProxy>();
};

TEST_F(CheckClientVersionStatusTest, AnAllowedUpdateOpensThePromptAndKeepsTheTriggers) {
    facade->SendNotice(ClientVersionNoticeKey::CheckStatus, ClientVersionStatus::UpdateAllowed);
    EXPECT_EQ(StoredState(), ClientVersionStatus::UpdateAllowed);
    // An ASSERT, because the next line indexes the first element.
    ASSERT_EQ(Shown::popups.size(), 1u);
    EXPECT_EQ(Shown::popups[0], &Project::UI::PopupConfig::UpdateApplication());
    EXPECT_TRUE(TriggersInstalled());
}

TEST_F(CheckClientVersionStatusTest, AForcedUpdateRemovesTheTriggersForGood) {
    // The second status arrives when the triggers are already gone, so this also covers a forced
    // verdict with nothing left to remove.
    for (auto status : {ClientVersionStatus::UpdateNeeded, ClientVersionStatus::Unsupported}) {
        facade->SendNotice(ClientVersionNoticeKey::CheckStatus, status);
        EXPECT_EQ(StoredState(), status);
        EXPECT_FALSE(TriggersInstalled());
    }
    // A milder verdict afterwards does not bring the triggers back, yet it still opens its prompt:
    // two forced updates and this one make the three popups counted below.
    facade->SendNotice(ClientVersionNoticeKey::CheckStatus, ClientVersionStatus::UpdateAllowed);
    EXPECT_FALSE(TriggersInstalled());
    EXPECT_EQ(Shown::popups.size(), 3u);
}

TEST_F(CheckClientVersionStatusTest, AuditThroughTheGameExtensionReachesThePrompt) {
    auto versions = std::make_shared<Engine::Settings::VersionSettingsProxy>();
    versions->Data.Current = "2.0";
    versions->Data.Allowed = "1.9";
    // The extension has been installed since SetUp, so the versions only need to be registered
    // before the audit notice is sent. Current 2.0 against Allowed 1.9 gives Unsupported.
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::VersionSettingsProxy>(), versions);
    facade->SendNotice(ClientVersionNoticeKey::Audit);
    EXPECT_EQ(StoredState(), ClientVersionStatus::Unsupported);
    EXPECT_FALSE(TriggersInstalled());

    facade->RemoveExtension<Project::ClientVersion::ProjectClientVersionExtension>();
    // Drops what the first audit recorded. The recording command stays bound, so an empty list
    // below means that the audit itself no longer runs once its extension is removed.
    Shown::popups.clear();
    facade->SendNotice(ClientVersionNoticeKey::Audit);
    EXPECT_TRUE(Shown::popups.empty());
}

}  // namespace
