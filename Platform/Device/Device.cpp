/*
 * Gathers what the running machine can tell about itself and answers questions about it from one
 * stored set of facts. The helpers at the top read small system files, locale variables and random
 * bytes; the fact-gathering function combines them, and each source that gives nothing leaves an
 * empty text, a zero or a fallback. The device object then serves its getters from that set,
 * noting each question in its call record first. The unique identifier takes a separate path:
 * unless a fact fixes it, it is loaded from or created in the data folder and cached with that
 * folder's path.
 */
#include "Platform/Device/Device.h"

#include "Platform/Codec/Codec.h"
#include "Platform/Console/Console.h"
#include "Platform/Engine/Clock.h"
#include "Platform/Storage/FileSystem.h"
#include "Platform/Storage/Folders.h"

#include <openssl/rand.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <thread>
#include <utility>

namespace Platform::Device {
namespace fs = std::filesystem;
namespace {

struct LanguageCode {
    std::string_view code;  // ISO 639-1, with the older codes some systems still use
    SystemLanguage language;
};

// Keys are lower case because the lookup compares them with a lowered language part. Several codes
// may lead to one language, such as "he" and the older "iw". Chinese is absent since its answer
// also depends on the territory.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hi", SystemLanguage::Hindi},         {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: passing a negative char to tolower is undefined
    // behaviour.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace must leave here, as substr would throw on a start of npos.
    // For "  ab\n" first is 2 and last is 3, so two characters are kept.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The first line of a small system file, trimmed; empty when it cannot be read.
std::string ReadFirstLine(const fs::path& file) {
    auto bytes = Storage::ReadFile(file);
    if (!bytes) return {};
    const std::string& text = *bytes;
    return Trim(std::string_view(text).substr(0, text.find('\n')));
}

// The value of `key` in a file of "key: value" or key="value" lines (the first occurrence).
std::string ReadKeyedValue(const fs::path& file, std::string_view key, char separator) {
    // This result owns the text that the views below point into, so it must outlive the loop.
    auto bytes = Storage::ReadFile(file);
    if (!bytes) return {};
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // A last line without a newline empties the rest, which ends the loop after that line is
        // handled.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const auto at = line.find(separator);
        // The line is cut at its first separator, so a value may contain further ones. The whole
        // trimmed key must match: "model" does not answer for "model name".
        if (at == std::string_view::npos || Trim(line.substr(0, at)) != key) continue;
        std::string value = Trim(line.substr(at + 1));
        // Only a matching pair of quotes is removed, and the size check keeps a lone quote from
        // counting as both ends. The 12 characters of "Some Linux" with its quotes become the 10
        // inside.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string RandomDeviceId() {
    std::string bytes(16, '\0');
    // RAND_bytes reports success as 1. On any other result the bytes are all drawn again from
    // random_device, so a failed call never leaves the zero-filled buffer as the identifier.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size())) != 1) {
        std::random_device random;
        for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
    }
    return Codec::ToHex(bytes);
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    return DescribedName(language);
}
std::string_view DeviceTypeName(DeviceType type) {
    return DescribedName(type);
}
std::string_view ScreenOrientationName(ScreenOrientation orientation) {
    return DescribedName(orientation);
}

// For "de_DE@euro" the language ends at index 2, giving "de", and the territory stops at the "@",
// giving "de" as well. For "pt.UTF-8" the first delimiter is the dot, so the territory stays
// empty.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const auto languageEnd = locale.find_first_of("_.@");
    const std::string language = Lower(locale.substr(0, languageEnd));
    std::string territory;
    if (languageEnd != std::string_view::npos && locale[languageEnd] == '_') {
        const auto rest = locale.substr(languageEnd + 1);
        territory = Lower(rest.substr(0, rest.find_first_of(".@")));
    }
    // Must be settled before the table search, which would answer Unknown for "zh". A missing or
    // other territory gives plain Chinese.
    if (language == "zh") {
        if (territory == "cn" || territory == "sg") return SystemLanguage::ChineseSimplified;
        if (territory == "tw" || territory == "hk" || territory == "mo")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    // The match is on the whole code, so a three-letter code such as "fil" is not mistaken for
    // "fi".
    for (const auto& entry : kLanguageCodes)
        if (entry.code == language) return entry.language;
    return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to empty text counts as unset. The first one with a value decides even if
        // its language is Unknown: LC_ALL=C hides LANG=fr_FR.
        if (value != nullptr && *value != '\0') return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

double ScreenInfo::DiagonalInches() const {
    // Written as a negation so that a NaN dpi is turned away along with zero and negative values.
    // The default 1280 by 720 at 96 dpi gives about 1468.6 / 96, or 15.3 inches.
    if (!(dpi > 0)) return 0;
    return std::hypot(static_cast<double>(width), static_cast<double>(height)) / dpi;
}

DeviceFacts DeviceFacts::OfThisMachine() {
    DeviceFacts facts;
    utsname system{};
    const bool haveSystem = ::uname(&system) == 0;
    const std::string machine = haveSystem ? system.machine : "";

    const std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Trimming drops the joining space when one part is missing, and leaves nothing when both are,
    // which selects the machine name from uname instead.
    facts.model = Trim(vendor + " " + product);
    if (facts.model.empty()) facts.model = machine;

    // The zeroed buffer and the size passed one short keep a terminator at the end even if the
    // host name is cut off.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) facts.name = host;
    facts.type = DeviceType::Desktop;

    const std::string kernel =
        haveSystem ? std::string(system.sysname) + " " + system.release + " " + machine : "";
    const std::string distribution = ReadKeyedValue("/etc/os-release", "PRETTY_NAME", '=');
    // The separator appears only when both parts are known; with neither, the text stays empty.
    facts.operatingSystem = distribution.empty() ? kernel
                            : kernel.empty()     ? distribution
                                                 : distribution + " / " + kernel;

    // hardware_concurrency gives 0 when the count is unknown, which is also how the facts mark a
    // missing number.
    facts.processorCount = static_cast<std::int32_t>(std::thread::hardware_concurrency());
    facts.processorType = ReadKeyedValue("/proc/cpuinfo", "model name", ':');
    if (facts.processorType.empty()) facts.processorType = machine;

    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for what it cannot tell; the memory size then stays 0.
    if (pages > 0 && pageSize > 0) {
        // Multiplying as long double avoids integer overflow, and the cap is applied before the
        // cast because converting an out-of-range value is undefined. 4,194,304 pages of 4,096
        // bytes give 16,384 megabytes.
        const long double megabytes = static_cast<long double>(pages) * pageSize / (1024.0L * 1024.0L);
        facts.systemMemorySize = static_cast<std::int32_t>(
            std::min<long double>(megabytes, std::numeric_limits<std::int32_t>::max()));
    }
    facts.systemLanguage = SystemLanguageFromEnvironment();
    return facts;
}

bool IsUsableDeviceId(std::string_view id) {
    // The empty case needs its own check, since all_of is true for an empty range.
    if (id.empty() || id.size() > 128) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
}

// A new identifier is stored only when no file exists or when the unusable one has first been
// copied aside. The other failures return early with an unsaved identifier, so they never reach
// the write at the end.
std::string LoadOrCreateDeviceId(const fs::path& folder) {
    const fs::path file = folder / kDeviceIdFileName;
    const std::string name = Storage::QuoteForMessage(file.string());
    if (Storage::Exists(file)) {
        // Never replace what could not be read: the identifier may come back on the next run.
        if (!Storage::IsFile(file)) {
            Console::Error(
                "The device identifier file " + name +
                " is no regular file; it is left as it is, and this run uses a new identifier that is "
                "not kept (a new guest account)");
            return RandomDeviceId();
        }
        auto bytes = Storage::ReadFile(file);
        if (!bytes) {
            Console::Error(
                "The device identifier file " + name + " cannot be read (" + bytes.Message() +
                "); it is left as it is, and this run uses a new identifier that is not kept (a new "
                "guest account)");
            return RandomDeviceId();
        }
        // Whitespace around the identifier, such as a final newline, is forgiven; whitespace
        // inside it makes it unusable.
        std::string id = Trim(*bytes);
        if (IsUsableDeviceId(id)) return id;
        const fs::path damaged = file.string() + ".damaged";
        // Copying rather than moving leaves the original in place until the new identifier is
        // written over it.
        if (auto kept = Storage::CopyFile(file, damaged); !kept) {
            Console::Error(
                "The device identifier file " + name + " holds no usable identifier (" +
                std::to_string(id.size()) + " characters) and cannot be kept aside (" + kept.Message() +
                "); it is left as it is, and this run uses a new identifier that is not kept (a new "
                "guest account)");
            return RandomDeviceId();
        }
        Console::Error("The device identifier file " + name + " holds no usable identifier (" +
                       std::to_string(id.size()) + " characters); it is kept as " +
                       damaged.filename().string() +
                       " and replaced with a new identifier (a new guest account)");
    }
    std::string id = RandomDeviceId();
    auto made = Storage::CreateFolders(folder);
    // Skipped when the folder could not be made, so the message below carries the first failure.
    // Only the file's owner gets read and write permission.
    if (made) made = Storage::WriteFileAtomic(file, id, {fs::perms::owner_read | fs::perms::owner_write});
    if (!made)
        Console::Error("The device identifier cannot be stored: " + made.Message() +
                       "; the identifier of this run is not kept (a new guest account at the next start)");
    // Returned even when storing failed, so the caller still has an identifier for this run.
    return id;
}

LocalDeviceInfo::LocalDeviceInfo() : LocalDeviceInfo(DeviceFacts::OfThisMachine()) {}
LocalDeviceInfo::LocalDeviceInfo(DeviceFacts facts) : _facts(std::move(facts)) {}

// Replaces the whole set, screen included, but leaves the cached identifier alone: unsetting
// uniqueDeviceId again gives the same cached text while the data folder is unchanged.
void LocalDeviceInfo::SetFacts(DeviceFacts facts) {
    _facts = std::move(facts);
}

// The record is mutable, which lets the const getters note their question here before returning a
// copy of the fact.
template <class T>
T LocalDeviceInfo::Answer(std::string_view operation, const T& value) const {
    _record.Add(std::string(operation));
    return value;
}

std::string LocalDeviceInfo::ApplicationVersion() const {
    return Answer("ApplicationVersion", _facts.applicationVersion);
}
std::string LocalDeviceInfo::ApplicationIdentifier() const {
    return Answer("ApplicationIdentifier", _facts.applicationIdentifier);
}

// Not const, because the first ask may create the file and fills the cache.
std::string LocalDeviceInfo::UniqueDeviceId() {
    _record.Add("UniqueDeviceId");
    if (_facts.uniqueDeviceId) return *_facts.uniqueDeviceId;
    const fs::path folder = Storage::Folders::Data();
    // The cache also holds an identifier that could not be stored, so repeated asks in one run
    // agree. A changed data folder forces a new load.
    if (_storedId.empty() || folder != _idFolder) {
        _storedId = LoadOrCreateDeviceId(folder);
        _idFolder = folder;
    }
    return _storedId;
}

std::string LocalDeviceInfo::Model() const {
    return Answer("Model", _facts.model);
}
std::string LocalDeviceInfo::Name() const {
    return Answer("Name", _facts.name);
}
DeviceType LocalDeviceInfo::Type() const {
    return Answer("Type", _facts.type);
}
std::string LocalDeviceInfo::GraphicsDeviceName() const {
    return Answer("GraphicsDeviceName", _facts.graphicsDeviceName);
}
std::string LocalDeviceInfo::GraphicsDeviceVendor() const {
    return Answer("GraphicsDeviceVendor", _facts.graphicsDeviceVendor);
}
std::string LocalDeviceInfo::GraphicsDeviceVersion() const {
    return Answer("GraphicsDeviceVersion", _facts.graphicsDeviceVersion);
}
std::string LocalDeviceInfo::OperatingSystem() const {
    return Answer("OperatingSystem", _facts.operatingSystem);
}
std::int32_t LocalDeviceInfo::ProcessorCount() const {
    return Answer("ProcessorCount", _facts.processorCount);
}
std::string LocalDeviceInfo::ProcessorType() const {
    return Answer("ProcessorType", _facts.processorType);
}
std::int32_t LocalDeviceInfo::SystemMemorySize() const {
    return Answer("SystemMemorySize", _facts.systemMemorySize);
}
SystemLanguage LocalDeviceInfo::GetSystemLanguage() const {
    return Answer("GetSystemLanguage", _facts.systemLanguage);
}
// With no fixed offset the clock is asked on each call, so a change of offset during the run is
// seen.
std::chrono::seconds LocalDeviceInfo::UtcOffset() const {
    return Answer("UtcOffset", _facts.utcOffset ? *_facts.utcOffset : Clock::UtcOffset());
}
std::int32_t LocalDeviceInfo::AndroidApiLevel() const {
    return Answer("AndroidApiLevel", _facts.androidApiLevel);
}
ScreenInfo LocalDeviceInfo::Screen() const {
    return Answer("Screen", _facts.screen);
}

// The fact changes before the handler runs, so Screen() already agrees inside it. The handler is
// called through a local copy, so it may clear or replace the stored one while running.
void LocalDeviceInfo::SetFullScreen(bool fullScreen) {
    _record.Add("SetFullScreen", {fullScreen ? "true" : "false"});
    _facts.screen.fullScreen = fullScreen;
    // The handler's screen answers with SetScreen, which agrees with the line above.
    if (const auto handler = _fullScreenHandler) handler(fullScreen);
}

// Neither records nor calls the full-screen handler, so that handler can call this without
// starting a loop.
void LocalDeviceInfo::SetScreen(const ScreenInfo& screen) {
    _facts.screen = screen;
}

// The owner pointer serves only as an identity to compare and is never dereferenced.
void LocalDeviceInfo::SetFullScreenHandler(const void* owner, std::function<void(bool)> handler) {
    _fullScreenOwner = owner;
    _fullScreenHandler = std::move(handler);
}

void LocalDeviceInfo::ClearFullScreenHandler(const void* owner) {
    // A late clear from a replaced owner is ignored: if A registers, then B, A's clear leaves B's
    // handler in place.
    if (owner != _fullScreenOwner) return;
    _fullScreenOwner = nullptr;
    _fullScreenHandler = nullptr;
}

void LocalDeviceInfo::RequestAdvertisingId(AdvertisingIdHandler handler) {
    _record.Add("RequestAdvertisingId");
    // A request without a handler is still recorded, but posts no answer.
    if (!handler) return;
    // The answer as it stands when it is given, not when it was asked.
    _answers.Post([this, handler = std::move(handler)] { handler(_facts.advertisingId); });
}

}  // namespace Platform::Device
