#pragma once
// What the device reports about itself, read from the platform once, when the proxy is
// registered; the advertising identifier arrives later from the platform and the push token
// whenever the push service delivers one.
#include "Engine/App/API/ApplicationData.h"
#include "Framework/Patterns/Proxy.h"

#include <memory>

namespace Engine::App {

class DeviceInfoProxy : public Quillon::Patterns::Proxy<DeviceData> {
public:
    DeviceInfoProxy() = default;

    const std::optional<std::string>& UniqueDeviceId() const { return Data.UniqueDeviceId; }
    const std::optional<std::string>& NativeDeviceId() const { return Data.NativeDeviceId; }
    const std::optional<std::string>& Model() const { return Data.Model; }
    const std::optional<std::string>& Name() const { return Data.Name; }
    const std::optional<std::string>& Type() const { return Data.Type; }
    const std::optional<std::string>& GpuName() const { return Data.GpuName; }
    const std::optional<std::string>& GpuVendor() const { return Data.GpuVendor; }
    const std::optional<std::string>& GpuVersion() const { return Data.GpuVersion; }
    const std::optional<std::string>& Os() const { return Data.Os; }
    std::int32_t CpuCount() const { return Data.CpuCount; }
    const std::optional<std::string>& CpuType() const { return Data.CpuType; }
    std::int32_t MemorySize() const { return Data.MemorySize; }
    const std::optional<std::string>& DeviceInfo() const { return Data.DeviceInfo; }
    std::int32_t APILevel() const { return Data.APILevel; }

    const std::optional<std::string>& AdvertisingId() const { return Data.AdvertisingId; }
    void SetAdvertisingId(std::optional<std::string> id);
    const std::optional<std::string>& PushTokenId() const { return Data.PushTokenId; }
    void SetPushTokenId(std::optional<std::string> token);

    // The description text of the registration: ten lines "Label: value |" (the last without the
    // bar), each followed by a line break; a missing value leaves its place empty.
    static std::string BuildDeviceInfo(const DeviceData& data);

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    // Answers of the advertising identifier may come after the proxy is gone.
    std::shared_ptr<bool> _alive;
};

}  // namespace Engine::App
