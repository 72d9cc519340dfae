#pragma once
// The statistics service installed over the in-memory transport, with the loading statistic
// call beside it, the settings it reads, a device and the local player; readers of what reached
// the transport (the statistics posts decoded back to their JSON).
#include "Engine/UsersStorage/CallTestSupport.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/LoadingStatistic/LoadingStatisticExtension.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Tallywise/API/ITallywiseProxy.h"
#include "Engine/Tallywise/Impl/Model/TallywiseProxy.h"
#include "Engine/Tallywise/TallywiseExtension.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Codec/Codec.h"

#include <boost/json/object.hpp>

#include <string>
#include <vector>

namespace TallywiseTesting {

using namespace CallTesting;
using namespace Engine::Tallywise;

class TallywiseFixture : public CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        Engine::Utils::TimerUtil::ResetForTests();
        Register(tally);
        Register(common);
        Register(device);
        device->Data.UniqueDeviceId = "device-9";
        device->Data.AdvertisingId.reset();  // not delivered yet
        device->Data.PushTokenId.reset();
        player->SetExternalId("me-1");
        common->SetVendor("web");
        tally->SetStatisticCid("cid-1");
        tally->SetStatisticSalt("salt-2");
        tally->SetStatisticServerApi("http://stats.example/stats/");
        tally->SetLoadingLogId("il-3");
        tally->SetLoadingLogSignature("lsig-4");
        facade->InstallExtension(std::make_shared<Engine::LoadingStatistic::LoadingStatisticExtension>());
        facade->InstallExtension(std::make_shared<TallywiseExtension>());
        queue = std::dynamic_pointer_cast<TallywiseProxy>(TestSupport::Retrieve<ITallywiseProxy>(*facade));
        if (answerSettings) SettingsAnswer();
    }
    void TearDown() override {
        if (facade->HasExtension(Quillon::TypeKey::Of<TallywiseExtension>()))
            facade->RemoveExtension(Quillon::TypeKey::Of<TallywiseExtension>());
        Engine::Utils::TimerUtil::ResetForTests();
        CallFixture::TearDown();
    }

    template <class T>
    void Register(const std::shared_ptr<T>& proxy) {
        facade->RegisterProxy(Quillon::TypeKey::Of<T>(), proxy);
    }

    static TallywiseEventData Loading(std::string step) {
        return {TallywiseEventType::Loading, std::move(step), std::nullopt};
    }
    static TallywiseEventData Ping(std::string eid = "me-1") {
        TallywiseFields fields;
        fields["eid"] = std::move(eid);
        return {TallywiseEventType::Send, fields, std::string(TallywiseEventCode::UserPing)};
    }
    void Add(TallywiseEventData event) { queue->AddEventDataToQueue(std::move(event)); }
    // This run's settings answer, as the settings reply announces it.
    void SettingsAnswer() {
        facade->SendNotice(Engine::Settings::SettingsNoticeKey::ParseSettings,
                           std::make_shared<const boost::json::object>());
    }

    // A field of the `index`-th request sent, "<missing>" when it has none.
    std::string FieldOf(std::size_t index, const std::string& name) const {
        for (const auto& [key, value] : transport->Sent().at(index)->Request().Fields().value_or(Fields{}))
            if (key == name) return value;
        return "<missing>";
    }
    // What each request sent carried: "lt:<p>" for a loading step, "send:<method>" for a post to
    // the statistics server.
    std::vector<std::string> SentEvents() const {
        std::vector<std::string> events;
        for (std::size_t i = 0; i < transport->Sent().size(); ++i) {
            const std::string action = FieldOf(i, "action");
            events.push_back(action + ":" + FieldOf(i, action == "lt" ? "p" : "method"));
        }
        return events;
    }
    // The JSON inside "cmpd" of the `index`-th request.
    std::string CompressedJson(std::size_t index) const {
        return Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(FieldOf(index, "cmpd")));
    }
    // Answers the `index`-th request sent and runs the frame that delivers it.
    void ReplyTo(std::size_t index, std::string body = R"({"result":true})", std::int64_t status = 200) {
        AnswerSent(index, MakeHttpResult(status, std::move(body)));
        Frame();
    }
    // Game time in 10 ms frames.
    void Milliseconds(int ms) { Frames(ms / 10); }

    std::shared_ptr<Engine::Settings::TallywiseSettingsProxy> tally =
        std::make_shared<Engine::Settings::TallywiseSettingsProxy>();
    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common =
        std::make_shared<Engine::Settings::CommonSettingsProxy>();
    std::shared_ptr<Engine::App::DeviceInfoProxy> device = std::make_shared<Engine::App::DeviceInfoProxy>();
    std::shared_ptr<TallywiseProxy> queue;
    // Whether SetUp gives this run's settings answer; tests of the wait before it clear it.
    bool answerSettings = true;
};

}  // namespace TallywiseTesting
