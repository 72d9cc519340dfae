/*
 * Gives settings tests a facade whose flushed records can be read back as files. SetUp registers
 * the storage proxy, binds the flush command to its notice and registers a clock that records
 * instead of keeping time. A test sends JSON text with ParseSettings and reads a written record
 * with Stored. SetUp here binds no parser to the ParseSettings notice, so a test that needs one
 * must see that it is bound first.
 */
#pragma once
// Settings tests: local storage registered with FlushData bound, a recording clock, and the raw
// "gameConfig" dictionaries written as JSON text.
#include "Engine/LocalStorage/API/FlushDataCommand.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/LocalStorage/Impl/Model/LocalStorageProxy.h"
#include "Engine/LocalStorage/StorageTestSupport.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Platform/Time/DateTime.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include <utility>
#include <vector>

namespace SettingsTesting {

class RecordingClock : public Quillon::Patterns::Service,
                       public Engine::ServerTime::ISyncronizedServerTimeService {
public:
    // SetDate calls as (server time, offset) pairs in call order. The clock still reads zero,
    // whatever was set.
    std::vector<std::pair<std::int64_t, std::int64_t>> dates;
    std::int64_t ServerUnixTime() const override { return 0; }
    Platform::DateTime ServerDateTime() const override { return {}; }
    Platform::DateTime ServerDateTimeUTC() const override { return {}; }
    void StartTimer() override {}
    void StopTimer() override {}
    void SetDate(std::int64_t serverTime, std::int64_t offset) override {
        dates.emplace_back(serverTime, offset);
    }
};

// Throws on text that is not valid JSON and on a top level that is not an object.
inline Engine::Settings::RawSettings Raw(std::string_view json) {
    return std::make_shared<const boost::json::object>(boost::json::parse(json).as_object());
}

class SettingsFixture : public StorageTesting::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::LocalStorage::ILocalStorageProxy>(),
                              std::make_shared<Engine::LocalStorage::LocalStorageProxy>());
        facade->BindCommand<Engine::LocalStorage::FlushDataCommand>(
            Engine::LocalStorage::LocalStorageNoticeKey::FlushData);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::ServerTime::ISyncronizedServerTimeService>(),
                              clockService);
    }
    void ParseSettings(std::string_view json) {
        facade->SendNotice(Engine::Settings::SettingsNoticeKey::ParseSettings, Raw(json));
    }
    std::string Stored(const std::string& name) { return ReadText(DocumentFile(name, name + ".json")); }

    // Made with the fixture, before SetUp registers it, so tests read dates from the registered
    // clock.
    std::shared_ptr<RecordingClock> clockService = std::make_shared<RecordingClock>();
};

}  // namespace SettingsTesting
