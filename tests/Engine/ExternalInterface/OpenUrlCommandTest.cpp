/*
 * Checks that an OpenUrl notice carrying an address makes the bound command call the registered
 * service with the target "_blank", and that an empty address logs one error and opens nothing. A
 * fake service records each address and target it is given, and a recorder keeps the log lines.
 */
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/ExternalInterface/API/OpenUrlCommand.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Framework/Quillon.h"

#include <gtest/gtest.h>
#include <boost/json/object.hpp>

#include <string>
#include <vector>

namespace OpenUrlTest {

using namespace Quillon::Patterns;
using Engine::ExternalInterface::ExternalInterfaceNoticeKey;

class FakeExternalInterfaceService : public Service,
                                     public Engine::ExternalInterface::IExternalInterfaceService {
public:
    std::vector<std::pair<std::string, std::string>> opened;

    std::optional<std::string> GetUserAgent() override { return std::nullopt; }
    boost::json::object GetInitialData() override { return {}; }
    void OpenUrl(const std::string& url, const std::string& target) override {
        opened.emplace_back(url, target);
    }
    void SocialNetworkInitialized() override {}
    void Reload() override {}
    void LikeShow() override {}
    void LikeHide() override {}
    bool ValidateAudio(const std::string&) override { return false; }
    void SetLoadingProgress(float) override {}
    bool IsDoubleWindow() override { return false; }
    void SetLanguage(const std::string&) override {}
};

// The type identifies the core, so NewCore and RemoveCore have to name the same one.
class UrlFacade : public Facade {};

class OpenUrlCommandTest : public LogTesting::LogFixture {};

TEST_F(OpenUrlCommandTest, OpensTheAddressInANewTargetAndRefusesAnEmptyOne) {
    // Put in place before the notices are sent, so that it catches the error line of the second
    // one.
    auto sink = InjectRecorder();
    auto facade = Facade::NewCore<UrlFacade>();
    auto service = std::make_shared<FakeExternalInterfaceService>();
    facade->RegisterProxy<Engine::ExternalInterface::IExternalInterfaceService>(service);
    facade->BindCommand<Engine::ExternalInterface::OpenUrlCommand>(ExternalInterfaceNoticeKey::OpenUrl);
    facade->SendNotice(ExternalInterfaceNoticeKey::OpenUrl, std::string("https://faq.example/help"));
    facade->SendNotice(ExternalInterfaceNoticeKey::OpenUrl, std::string());
    // A single recorded pair settles both notices: the first reached the service with its target,
    // and the second was stopped before the service was called.
    EXPECT_EQ(service->opened,
              (std::vector<std::pair<std::string, std::string>>{{"https://faq.example/help", "_blank"}}));
    const auto lines = sink->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[E] OpenUrlCommand::Execute - Url is null or empty"), std::string::npos)
        << lines[0];
    Facade::RemoveCore<UrlFacade>();
}

}  // namespace OpenUrlTest
