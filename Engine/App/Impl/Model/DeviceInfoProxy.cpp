/*
 * Gathers the device's facts once at registration, keeps them in Data and joins part of them into
 * a readable text. The advertising id is asked for afterwards and arrives through a callback,
 * which stores it with SetAdvertisingId. The _alive token links registration to removal: once
 * OnRemove drops it, a late answer is ignored.
 */
#include "Engine/App/API/DeviceInfoProxy.h"

#include "Platform/Device/Device.h"

#include <fmt/format.h>

namespace Engine::App {

namespace {

// Turns an empty platform text into nullopt, so an absent fact differs from a given one.
std::optional<std::string> Given(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

std::string DeviceInfoProxy::BuildDeviceInfo(const DeviceData& data) {
    const auto text = [](const std::optional<std::string>& value) -> std::string_view {
        return value ? std::string_view(*value) : std::string_view();
    };
    // The platform's line break; this build runs on a POSIX system.
    constexpr std::string_view kNewLine = "\n";
    std::string out;
    // A missing value still gets its line: no model gives "Model:  |", while "X1" gives "Model: X1
    // |". The last line has no bar but keeps its line break.
    const auto line = [&](std::string_view label, std::string_view value, bool bar) {
        out += label;
        out += ": ";
        out += value;
        if (bar) out += " |";
        out += kNewLine;
    };
    line("Model", text(data.Model), true);
    line("Name", text(data.Name), true);
    line("Type", text(data.Type), true);
    line("GpuName", text(data.GpuName), true);
    line("GpuVendor", text(data.GpuVendor), true);
    line("GpuVersion", text(data.GpuVersion), true);
    line("Os", text(data.Os), true);
    line("CpuCount", std::to_string(data.CpuCount), true);
    line("CpuType", text(data.CpuType), true);
    line("MemorySize", std::to_string(data.MemorySize), false);
    return out;
}

void DeviceInfoProxy::OnRegister() {
    Proxy::OnRegister();
    const auto device = Platform::Device::DeviceSlot::Get();
    DeviceData data;
    data.Model = Given(device->Model());
    data.Name = Given(device->Name());
    data.Type = std::string(Platform::Device::DeviceTypeName(device->Type()));
    data.GpuName = Given(device->GraphicsDeviceName());
    data.GpuVendor = Given(device->GraphicsDeviceVendor());
    data.GpuVersion = Given(device->GraphicsDeviceVersion());
    data.Os = Given(device->OperatingSystem());
    data.CpuCount = device->ProcessorCount();
    data.CpuType = Given(device->ProcessorType());
    data.MemorySize = device->SystemMemorySize();
    // The text is built before the ids and the API level are set, as none of them appears in it.
    data.DeviceInfo = BuildDeviceInfo(data);
    const std::string id = device->UniqueDeviceId();
    data.UniqueDeviceId = id;
    data.NativeDeviceId = id;
    data.APILevel = device->AndroidApiLevel();
    // Data must be in place before the request below: an answer given during that call changes a
    // copy of Data, and a later assignment here would wipe it.
    Data = std::move(data);

    // Each registration makes a new token, so an answer asked for before a removal stays void even
    // if the proxy is registered again.
    _alive = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = _alive;
    auto self = std::static_pointer_cast<DeviceInfoProxy>(shared_from_this());
    std::weak_ptr<DeviceInfoProxy> weakSelf = self;
    device->RequestAdvertisingId([alive, weakSelf](const Platform::Device::AdvertisingIdAnswer& answer) {
        // Taken as it comes: the tracking flag and the error text are not used.
        if (alive.expired()) return;
        if (auto proxy = weakSelf.lock()) proxy->SetAdvertisingId(answer.advertisingId);
    });
}

void DeviceInfoProxy::OnRemove() {
    _alive.reset();
    Proxy::OnRemove();
}

void DeviceInfoProxy::SetAdvertisingId(std::optional<std::string> id) {
    // Changes a copy and assigns it whole, so the other facts stay; nullopt clears a former id.
    DeviceData next = Data;
    next.AdvertisingId = std::move(id);
    Data = std::move(next);
}

void DeviceInfoProxy::SetPushTokenId(std::optional<std::string> token) {
    DeviceData next = Data;
    next.PushTokenId = std::move(token);
    Data = std::move(next);
}

}  // namespace Engine::App
