#pragma once
// What the application and the device report about themselves: the build's version text and
// store identifier, the device's unique identifier, model, type, operating system, processors,
// memory, system language, UTC offset, Android API level, screen, and the advertising identifier
// (which arrives asynchronously).
//
// LocalDeviceInfo reads this machine once, at construction (DeviceFacts::OfThisMachine), and
// answers from that record; tests change any fact with SetFacts. The unique device identifier
// is made once per data folder and kept in Folders::Data() / "DeviceId", so a player's guest
// account follows the data folder and nothing else. Used on the main thread only.
#include "Platform/Device/StandIn.h"

#include <boost/describe/enum.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Device {

// This build's application facts.
inline constexpr std::string_view kApplicationVersion = "1.0.0";
inline constexpr std::string_view kApplicationIdentifier = "com.heathmoor.bingo";
// The Android API level this build reports: the build poses as an Android build on a current
// device, so addresses that begin with "http" open in the in-app web view.
inline constexpr int kAndroidApiLevel = 30;

inline constexpr std::string_view kDeviceIdFileName = "DeviceId";

// The language the device's user has chosen for the system.
enum class SystemLanguage {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese
};
BOOST_DESCRIBE_ENUM(SystemLanguage, Unknown, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan,
                    Chinese, ChineseSimplified, ChineseTraditional, Czech, Danish, Dutch, English, Estonian,
                    Faroese, Finnish, French, German, Greek, Hebrew, Hindi, Hungarian, Icelandic, Indonesian,
                    Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
                    Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian,
                    Vietnamese)

// "French"
std::string_view SystemLanguageName(SystemLanguage language);
// A POSIX locale name ("fr_FR.UTF-8", "pt_BR", "de_DE@euro", "zh_TW") as a system language.
// "C", "POSIX", an empty name and a language not in the list are Unknown: nobody chose them.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// The language of the messages locale: the first set of LC_ALL, LC_MESSAGES and LANG.
SystemLanguage SystemLanguageFromEnvironment();

enum class DeviceType { Unknown, Handheld, Console, Desktop };
BOOST_DESCRIBE_ENUM(DeviceType, Unknown, Handheld, Console, Desktop)
std::string_view DeviceTypeName(DeviceType type);  // "Desktop"

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};
BOOST_DESCRIBE_ENUM(ScreenOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight,
                    AutoRotation)
std::string_view ScreenOrientationName(ScreenOrientation orientation);

struct ScreenInfo {
    int width = 1280;   // pixels (the client's default screen)
    int height = 720;   // pixels
    float dpi = 96.0f;  // 0 when the device does not know it
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool fullScreen = false;

    // The diagonal in inches; 0 when the dpi is unknown.
    double DiagonalInches() const;
    bool operator==(const ScreenInfo&) const = default;
};

// The platform's answer to the advertising identifier question.
struct AdvertisingIdAnswer {
    std::string advertisingId;  // empty when the device has none
    bool trackingEnabled = false;
    std::string error;  // why there is none; empty when there is one
    bool operator==(const AdvertisingIdAnswer&) const = default;
};

// Every fact a LocalDeviceInfo answers. A missing value is the empty text or 0.
struct DeviceFacts {
    std::string applicationVersion{kApplicationVersion};
    std::string applicationIdentifier{kApplicationIdentifier};
    // Unset: the identifier kept in the data folder (made there on the first ask).
    std::optional<std::string> uniqueDeviceId;
    std::string model;
    std::string name;  // the device's user-given name (the host name here)
    DeviceType type = DeviceType::Unknown;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    std::string operatingSystem;
    std::int32_t processorCount = 0;
    std::string processorType;
    std::int32_t systemMemorySize = 0;  // megabytes
    SystemLanguage systemLanguage = SystemLanguage::Unknown;
    // Unset: the device clock's current offset (Platform::Clock, which tests set).
    std::optional<std::chrono::seconds> utcOffset;
    std::int32_t androidApiLevel = kAndroidApiLevel;
    ScreenInfo screen;
    AdvertisingIdAnswer advertisingId{"", false, "This device has no advertising identifier"};

    // This machine: model and vendor from the firmware tables, host name, operating system
    // release, processors and memory, the messages locale's language. It has no graphics device
    // (the client draws nothing), so those three texts stay empty.
    static DeviceFacts OfThisMachine();
};

class IDeviceInfo {
public:
    using AdvertisingIdHandler = std::function<void(const AdvertisingIdAnswer&)>;

    virtual ~IDeviceInfo() = default;

    virtual std::string ApplicationVersion() const = 0;
    virtual std::string ApplicationIdentifier() const = 0;
    // Stable for the data folder: the same text on every ask and every run.
    virtual std::string UniqueDeviceId() = 0;
    virtual std::string Model() const = 0;
    virtual std::string Name() const = 0;
    virtual DeviceType Type() const = 0;
    virtual std::string GraphicsDeviceName() const = 0;
    virtual std::string GraphicsDeviceVendor() const = 0;
    virtual std::string GraphicsDeviceVersion() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual std::int32_t ProcessorCount() const = 0;
    virtual std::string ProcessorType() const = 0;
    virtual std::int32_t SystemMemorySize() const = 0;  // megabytes
    virtual SystemLanguage GetSystemLanguage() const = 0;
    // Local wall time minus UTC, now.
    virtual std::chrono::seconds UtcOffset() const = 0;
    virtual std::int32_t AndroidApiLevel() const = 0;
    virtual ScreenInfo Screen() const = 0;
    // The screen's full-screen state.
    virtual void SetFullScreen(bool fullScreen) = 0;
    // Asks for the advertising identifier; the handler gets the answer on the main thread, when
    // the platform gives it (LocalDeviceInfo: at once, unless its answers are held).
    virtual void RequestAdvertisingId(AdvertisingIdHandler handler) = 0;
};

class LocalDeviceInfo final : public IDeviceInfo {
public:
    LocalDeviceInfo();  // DeviceFacts::OfThisMachine()
    explicit LocalDeviceInfo(DeviceFacts facts);

    std::string ApplicationVersion() const override;
    std::string ApplicationIdentifier() const override;
    std::string UniqueDeviceId() override;
    std::string Model() const override;
    std::string Name() const override;
    DeviceType Type() const override;
    std::string GraphicsDeviceName() const override;
    std::string GraphicsDeviceVendor() const override;
    std::string GraphicsDeviceVersion() const override;
    std::string OperatingSystem() const override;
    std::int32_t ProcessorCount() const override;
    std::string ProcessorType() const override;
    std::int32_t SystemMemorySize() const override;
    SystemLanguage GetSystemLanguage() const override;
    std::chrono::seconds UtcOffset() const override;
    std::int32_t AndroidApiLevel() const override;
    ScreenInfo Screen() const override;
    void SetFullScreen(bool fullScreen) override;
    void RequestAdvertisingId(AdvertisingIdHandler handler) override;

    // The toolkit's screen (Platform::UI::Screen) keeps the screen facts: it sets them here at its
    // start and on every change, and takes full-screen requests through the handler of its owner
    // (one at a time; a later owner replaces an earlier one, and clearing is by owner).
    void SetScreen(const ScreenInfo& screen);
    void SetFullScreenHandler(const void* owner, std::function<void(bool)> handler);
    void ClearFullScreenHandler(const void* owner);

    // --- for tests ---
    const DeviceFacts& Facts() const { return _facts; }
    void SetFacts(DeviceFacts facts);
    // Every question asked, by the operation's name ("UniqueDeviceId"; "SetFullScreen" with its
    // argument "true" or "false").
    const CallRecord& Record() const { return _record; }
    void ClearRecord() { _record.Clear(); }
    // The advertising identifier's answers (given at once unless held).
    AnswerQueue& Answers() { return _answers; }

private:
    template <class T>
    T Answer(std::string_view operation, const T& value) const;

    DeviceFacts _facts;
    const void* _fullScreenOwner = nullptr;
    std::function<void(bool)> _fullScreenHandler;
    mutable CallRecord _record;
    AnswerQueue _answers;
    // The stored identifier and the data folder it was read from.
    std::filesystem::path _idFolder;
    std::string _storedId;
};

// Reads the identifier kept in `folder` / "DeviceId", making and storing a new one when there is
// none. A file that holds no usable identifier is kept beside as "DeviceId.damaged" and replaced;
// one that is no regular file, cannot be read or cannot be copied aside is left as it is, and a
// folder that cannot be written gives a fresh identifier for this run only. Each time a new
// identifier is made for such a reason, a console error names the file and what became of it.
// Never fails.
std::string LoadOrCreateDeviceId(const std::filesystem::path& folder);
// An identifier read from the file is usable when it has 1 to 128 characters of letters, digits,
// "-", "_" and ".".
bool IsUsableDeviceId(std::string_view id);

using DeviceSlot = PlatformSlot<IDeviceInfo, LocalDeviceInfo>;

}  // namespace Platform::Device
