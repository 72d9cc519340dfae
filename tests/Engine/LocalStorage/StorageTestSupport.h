/*
 * Points every process-wide slot the storage code reads at something the test owns, then empties
 * those slots again, so tests do not see each other's state. SetUp starts the log fixture first,
 * fills the folder, storage and device slots, and makes the facade last. TearDown goes back the
 * other way, facade first and log last. A test derives from the fixture, puts files in place with
 * the helpers and sends notices through the facade. It then reads the recorded notices, the files
 * or the kept log lines.
 */
#pragma once
// Shared by the storage, settings, clock and localization tests: fresh temporary folder roots and
// a packaged resources folder of the test's own, a facade that records every notice, stand-ins for
// protected storage, preferences and the device, a manual device clock, and the kept log lines.
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/LocalStorage/API/StorageSlots.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Framework/Quillon.h"
#include "Platform/Device/Device.h"
#include "Platform/Storage/FileSystem.h"
#include "Platform/Storage/Folders.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StorageTesting {

struct SentNotice {
    Quillon::NoticeKey key;
    std::any payload;
};

// Each notice is recorded before it is dispatched, so the record shows the order of sending. A
// notice sent by a handler comes after the one that caused it.
class RecordingFacade : public Quillon::Patterns::Facade {
public:
    RecordingFacade() = default;
    std::vector<SentNotice> sent;
    std::function<void(const Quillon::NoticeKey&)> onSend;  // called before each dispatch

    void SendPayload(const Quillon::NoticeKey& key, const Quillon::Payload& payload) override {
        // The payload is kept as a std::any, so a reader needs std::any_cast with the exact type.
        // Handlers may send again during the dispatch and grow this vector, so no reference into
        // it should be held across a send.
        sent.push_back({key, payload.ToAny()});
        if (onSend) onSend(key);
        Facade::SendPayload(key, payload);
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& notice : sent) keys.push_back(notice.key.ToString());
        return keys;
    }
    std::size_t Count(const Quillon::NoticeKey& key) const {
        std::size_t count = 0;
        // The comparison yields a bool, which adds 0 or 1 to the count.
        for (const auto& notice : sent) count += notice.key == key;
        return count;
    }
};

class StorageFixture : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        sink = InjectRecorder();
        roots = std::make_unique<Platform::Storage::TemporaryFolderRoots>();
        resources = roots->Base() / "resources";
        std::filesystem::create_directories(resources);
        Platform::Storage::Folders::SetResources(resources);
        secrets = std::make_shared<Platform::Storage::FakeProtectedStorage>();
        Engine::LocalStorage::ProtectedStorageSlot::Set(secrets);
        preferences = std::make_shared<Platform::Storage::FakePreferences>();
        Engine::LocalStorage::PreferencesSlot::Set(preferences);
        device = std::make_shared<Platform::Device::LocalDeviceInfo>(Platform::Device::DeviceFacts{});
        Platform::Device::DeviceSlot::Set(device);
        // This hands back an existing core if there is one, which is why TearDown has to remove
        // it: a leftover would bring the previous test's recorded notices along.
        facade = Quillon::Patterns::Facade::GetOrNewCore<RecordingFacade>();
    }
    void TearDown() override {
        Quillon::Patterns::Facade::RemoveCore<RecordingFacade>();
        facade.reset();
        Platform::Device::DeviceSlot::Reset();
        Engine::LocalStorage::PreferencesSlot::Reset();
        Engine::LocalStorage::ProtectedStorageSlot::Reset();
        // Clears the path before the roots go, so the static setting does not keep naming a
        // finished test's folder.
        Platform::Storage::Folders::SetResources({});
        roots.reset();
        LogFixture::TearDown();
    }

    // A packaged resource file under the test's resources folder ("Data/X/X" -> .../Data/X/X.json).
    void Package(const std::string& name, const std::string& text) {
        const auto file = resources / (name + ".json");
        // The name may hold slashes, so the folders between are created before the write.
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(Platform::Storage::WriteFileAtomic(file, text));
    }
    std::filesystem::path Documents() const { return Platform::Storage::Folders::Data() / "Data"; }
    // The documents file <name>/<file>.
    std::filesystem::path DocumentFile(const std::string& name, const std::string& file) const {
        return Documents() / name / file;
    }
    // The placeholder text tells a file that cannot be read from an empty one, and shows up
    // plainly in a failed comparison.
    std::string ReadText(const std::filesystem::path& file) const {
        auto text = Platform::Storage::ReadFile(file);
        return text ? text.Value() : std::string("<missing>");
    }
    void WriteText(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Platform::Storage::WriteFileAtomic(file, text));
    }
    // Every kept log line so far.
    std::vector<std::string> LogLines() { return LogTesting::KeptLines(*sink); }
    // The empty part matches any text, which leaves the level "E" as the only filter.
    std::vector<std::string> ErrorLines() { return TestSupport::LinesWith(LogLines(), "", "E"); }
    bool Logged(const std::string& part) { return TestSupport::HasLine(LogLines(), part); }

    std::shared_ptr<LogTesting::RecordingLogger> sink;
    std::unique_ptr<Platform::Storage::TemporaryFolderRoots> roots;
    std::filesystem::path resources;
    std::shared_ptr<Platform::Storage::FakeProtectedStorage> secrets;
    std::shared_ptr<Platform::Storage::FakePreferences> preferences;
    std::shared_ptr<Platform::Device::LocalDeviceInfo> device;
    std::shared_ptr<RecordingFacade> facade;
};

}  // namespace StorageTesting
