// The client version check: which verdict the published bounds give for the client's version.
#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/ClientVersion/ClientVersionExtension.h"
#include "Engine/ClientVersion/Impl/Controller/AuditClientVersionCommand.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Framework/Quillon.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::ClientVersion::ClientVersionNoticeKey;
using Engine::ClientVersion::ClientVersionStatus;
using Engine::Settings::VersionSettingsProxy;

// The command is bound by type and the test holds no instance of it, so the verdicts go into a
// static list. Being shared, the list is cleared in SetUp and before each case.
struct Verdicts {
    static inline std::vector<ClientVersionStatus> sent;
};

class RecordVerdictCommand : public Quillon::Patterns::CustomCommand<ClientVersionStatus> {
public:
    void Execute(const ClientVersionStatus& status) override { Verdicts::sent.push_back(status); }
};

class TestClientVersionExtension : public Engine::ClientVersion::ClientVersionExtension {};
// The facade's core is created and removed by this type, so the tests have one of their own and
// TearDown can drop it before the next test makes it anew.
class VersionFacade : public Quillon::Patterns::Facade {};

class AuditClientVersionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Verdicts::sent.clear();
        facade = Quillon::Patterns::Facade::NewCore<VersionFacade>();
        facade->InstallExtension(std::make_shared<TestClientVersionExtension>());
        facade->BindCommand<RecordVerdictCommand>(ClientVersionNoticeKey::CheckStatus);
    }
    void TearDown() override { Quillon::Patterns::Facade::RemoveCore<VersionFacade>(); }

    std::shared_ptr<VersionFacade> facade;
};

TEST_F(AuditClientVersionTest, TheFirstBoundThatHoldsGivesTheVerdict) {
    using Text = std::optional<std::string>;
    // An empty optional stands for a setting that is not there, or, as a verdict, for no notice at
    // all.
    struct Case {
        Text current, minimum, released, allowed;
        std::optional<ClientVersionStatus> verdict;
    };
    // The minimum is checked first, then released, then allowed. Version 1.1 is below both 1.2 and
    // 1.5 and gets UpdateNeeded from the minimum. Being equal breaks no bound, so 1.5 against 1.5
    // and 1.5 gives nothing. A bound that is absent or cannot be read is passed over: with junk
    // and an empty text, 2.0 is still measured against 1.9 and found Unsupported.
    const Case cases[] = {
        {"1.4.0", "1.2", "1.5", "1.6", ClientVersionStatus::UpdateAllowed},
        {"1.1", "1.2", "1.5", "1.6", ClientVersionStatus::UpdateNeeded},  // also below released
        {"1.5", "1.2", "1.5", "1.5", std::nullopt},
        {"2.0", "1.2", "1.5", "1.9", ClientVersionStatus::Unsupported},
        {"1.2", "1.2.0", "1.2", "1.9", ClientVersionStatus::UpdateNeeded},  // the shorter is the lower
        {"1.4.0.7", "1.4.0.7", "1.4.0.7", "1.4.0.7", std::nullopt},
        {std::nullopt, "1.2", "1.5", "1.6", std::nullopt},  // no version of its own: no verdict
        {"1.4", std::nullopt, "1.5", std::nullopt, ClientVersionStatus::UpdateAllowed},
        {"2.0", "junk", "", "1.9", ClientVersionStatus::Unsupported},
    };
    auto versions = std::make_shared<VersionSettingsProxy>();
    // Registered once and then altered through the kept pointer; each Audit reads the values as
    // they are at that moment.
    facade->RegisterProxy(Quillon::TypeKey::Of<VersionSettingsProxy>(), versions);
    for (const auto& c : cases) {
        Verdicts::sent.clear();
        versions->Data.Current = c.current;
        versions->Data.Minimum = c.minimum;
        versions->Data.Released = c.released;
        versions->Data.Allowed = c.allowed;
        facade->SendNotice(ClientVersionNoticeKey::Audit);
        // Comparing whole lists also catches a second verdict, which checking the first element
        // would miss.
        const auto expected =
            c.verdict ? std::vector<ClientVersionStatus>{*c.verdict} : std::vector<ClientVersionStatus>{};
        EXPECT_EQ(Verdicts::sent, expected) << c.current.value_or("(none)");
    }
}

TEST_F(AuditClientVersionTest, WithoutTheVersionSettingsNothingIsSent) {
    // The fixture registers no version settings, so the command has to cope with finding none.
    EXPECT_NO_THROW(facade->SendNotice(ClientVersionNoticeKey::Audit));
    EXPECT_TRUE(Verdicts::sent.empty());
}

TEST_F(AuditClientVersionTest, TheExtensionUnbindsTheAuditOnRemoval) {
    const auto key = Quillon::TypeKey::Of<Engine::ClientVersion::AuditClientVersionCommand>();
    // Checked before the removal as well, since otherwise the later false could mean that the
    // command had never been bound.
    EXPECT_TRUE(facade->IsCommandBound(ClientVersionNoticeKey::Audit, key));
    facade->RemoveExtension<TestClientVersionExtension>();
    EXPECT_FALSE(facade->IsCommandBound(ClientVersionNoticeKey::Audit, key));
}

}  // namespace
