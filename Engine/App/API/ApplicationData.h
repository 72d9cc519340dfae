#pragma once
// The application model's records: the build's options and what the device reports about itself.
// Both are value records read through ApplicationOptionsProxy and DeviceInfoProxy.
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::App {

// Only Project switches the UI's input handling on.
enum class ApplicationType : std::int32_t { Initial = 0, Project = 1, Repeater = 2 };
BOOST_DESCRIBE_ENUM(ApplicationType, Initial, Project, Repeater)

struct ApplicationOptions {
    ApplicationType Type = ApplicationType::Initial;
    // A reserved switch: the program keeps no notice cache.
    bool IsNoticesCacheEnabled = false;
    bool IsAssetsCacheEnabled = false;
    // Unset until the first SetAudioPlaybackState; set and false makes audio assets ".ogg" files.
    std::optional<bool> IsAudioPlaybackValid;
    // The player has touched the application once.
    bool IsApplicationActivated = false;
    std::uint32_t MaxRunningAssetProviders = 0;
    bool IsMobilePlatform = false;
    bool IsIos = false;
    bool IsAndroid = false;
    bool IsAmazon = false;
    bool IsWebGL = false;
    bool IsEditor = false;
    bool IsDebug = false;
    std::string UriScheme;
    std::string Vendor;

    bool operator==(const ApplicationOptions&) const = default;
};
BOOST_DESCRIBE_STRUCT(ApplicationOptions, (),
                      (Type, IsNoticesCacheEnabled, IsAssetsCacheEnabled, IsAudioPlaybackValid,
                       IsApplicationActivated, MaxRunningAssetProviders, IsMobilePlatform, IsIos, IsAndroid,
                       IsAmazon, IsWebGL, IsEditor, IsDebug, UriScheme, Vendor))

// Store vendor codes.
struct VendorName {
    static constexpr std::string_view Amazon = "amazon";
    static constexpr std::string_view Android = "android";
    static constexpr std::string_view Ios = "ios";
    static constexpr std::string_view Web = "web";
};

// Account network codes.
struct NetworkName {
    static constexpr std::string_view Guest = "gst";
    static constexpr std::string_view Facebook = "fb";
};

// What the device reports, read once when DeviceInfoProxy is registered. A text the device does
// not give is unset; PushTokenId and AdvertisingId arrive later (possibly never).
struct DeviceData {
    std::optional<std::string> UniqueDeviceId;
    std::optional<std::string> NativeDeviceId;
    std::optional<std::string> PushTokenId;
    std::optional<std::string> AdvertisingId;
    std::optional<std::string> Model;
    std::optional<std::string> Name;
    std::optional<std::string> Type;
    std::optional<std::string> GpuName;
    std::optional<std::string> GpuVendor;
    std::optional<std::string> GpuVersion;
    std::optional<std::string> Os;
    std::int32_t CpuCount = 0;
    std::optional<std::string> CpuType;
    std::int32_t MemorySize = 0;
    std::optional<std::string> DeviceInfo;
    std::int32_t APILevel = 0;

    bool operator==(const DeviceData&) const = default;
};
BOOST_DESCRIBE_STRUCT(DeviceData, (),
                      (UniqueDeviceId, NativeDeviceId, PushTokenId, AdvertisingId, Model, Name, Type, GpuName,
                       GpuVendor, GpuVersion, Os, CpuCount, CpuType, MemorySize, DeviceInfo, APILevel))

}  // namespace Engine::App
