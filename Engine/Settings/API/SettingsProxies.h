#pragma once
// The proxies of the five settings records, each registered under its own class. Each property
// reads and writes the live record; GetData() is the live record itself and SetData() replaces it
// (an unset record is ignored).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Settings/API/SettingsData.h"
#include "Engine/Settings/API/Version.h"
#include "Framework/Patterns/Proxy.h"

namespace Engine::Settings {

template <class TRecord>
class SettingsProxyBase : public Quillon::Patterns::Proxy<TRecord> {
public:
    using Record = TRecord;
    void SetData(const std::optional<TRecord>& record) {
        if (record) this->Data = *record;
    }
    const TRecord& GetData() const { return this->Data; }

protected:
    SettingsProxyBase() = default;
};

// A get-and-set property of the record's field: Name() and SetName(value).
#define ENGINE_SETTINGS_PROPERTY(Name)             \
    const decltype(Record::Name)& Name() const {   \
        return this->Data.Name;                    \
    }                                              \
    void Set##Name(decltype(Record::Name) value) { \
        this->Data.Name = std::move(value);        \
    }

class CommonSettingsProxy : public SettingsProxyBase<CommonSettingsData> {
public:
    ENGINE_SETTINGS_PROPERTY(Vendor)
    ENGINE_SETTINGS_PROPERTY(Network)
    ENGINE_SETTINGS_PROPERTY(Pname)
    ENGINE_SETTINGS_PROPERTY(Mode)
    ENGINE_SETTINGS_PROPERTY(AppName)
    ENGINE_SETTINGS_PROPERTY(Proto)
    ENGINE_SETTINGS_PROPERTY(AppId)
    ENGINE_SETTINGS_PROPERTY(PrivateKey)
    ENGINE_SETTINGS_PROPERTY(AppCode)
    ENGINE_SETTINGS_PROPERTY(AppWidth)
    ENGINE_SETTINGS_PROPERTY(AppHeight)
    ENGINE_SETTINGS_PROPERTY(Language)
    ENGINE_SETTINGS_PROPERTY(Timezone)
    ENGINE_SETTINGS_PROPERTY(ServerTime)
    ENGINE_SETTINGS_PROPERTY(ServerTimeOffset)
    ENGINE_SETTINGS_PROPERTY(Community)
    ENGINE_SETTINGS_PROPERTY(ShareLink)
    ENGINE_SETTINGS_PROPERTY(FaqUrl)
    ENGINE_SETTINGS_PROPERTY(DepositsPrefix)
    ENGINE_SETTINGS_PROPERTY(Currency)

    // A copy of the stored codes; {"en"} when none are stored.
    std::vector<std::string> AllowedLanguages() const;
    void SetAllowedLanguages(std::optional<std::vector<std::string>> codes) {
        Data.AllowedLanguages = std::move(codes);
    }
};

class ServerSettingsProxy : public SettingsProxyBase<ServerSettingsData> {
public:
    ENGINE_SETTINGS_PROPERTY(Sheme)
    ENGINE_SETTINGS_PROPERTY(HttpServer)
    ENGINE_SETTINGS_PROPERTY(HttpServerPath)
    ENGINE_SETTINGS_PROPERTY(StaticServerApp)
    ENGINE_SETTINGS_PROPERTY(StaticServerAppPath)
    ENGINE_SETTINGS_PROPERTY(StaticServerSrc)
    ENGINE_SETTINGS_PROPERTY(StaticServerSrcPath)
    ENGINE_SETTINGS_PROPERTY(StaticServerDeposits)
    ENGINE_SETTINGS_PROPERTY(StaticServerDepositsPath)
    ENGINE_SETTINGS_PROPERTY(StaticServerEtc)
    ENGINE_SETTINGS_PROPERTY(StaticServerEtcPath)
    ENGINE_SETTINGS_PROPERTY(StaticServerSrcAlt)
    ENGINE_SETTINGS_PROPERTY(StaticServerSrcPathAlt)
};

// Minimum, Released, Allowed and Current read and write versions: unset when the stored text is
// unset or no version; setting a version stores its text ("1.4.2"), setting none unsets the text.
class VersionSettingsProxy : public SettingsProxyBase<VersionSettingsData> {
public:
    std::optional<Version> Minimum() const { return Read(Data.Minimum); }
    void SetMinimum(const std::optional<Version>& version) { Data.Minimum = Text(version); }
    std::optional<Version> Released() const { return Read(Data.Released); }
    void SetReleased(const std::optional<Version>& version) { Data.Released = Text(version); }
    std::optional<Version> Allowed() const { return Read(Data.Allowed); }
    void SetAllowed(const std::optional<Version>& version) { Data.Allowed = Text(version); }
    std::optional<Version> Current() const { return Read(Data.Current); }
    void SetCurrent(const std::optional<Version>& version) { Data.Current = Text(version); }
    ENGINE_SETTINGS_PROPERTY(Deposit)
    ENGINE_SETTINGS_PROPERTY(Src)
    ENGINE_SETTINGS_PROPERTY(Etc)
    ENGINE_SETTINGS_PROPERTY(GameData)
    ENGINE_SETTINGS_PROPERTY(Tokens)
    ENGINE_SETTINGS_PROPERTY(Products)
    const std::optional<std::string>& Protocol() const { return Data.ProtocolVersion; }
    void SetProtocol(std::optional<std::string> value) { Data.ProtocolVersion = std::move(value); }

private:
    static std::optional<Version> Read(const std::optional<std::string>& text) {
        return text ? Version::TryParse(*text) : std::nullopt;
    }
    static std::optional<std::string> Text(const std::optional<Version>& version) {
        return version ? std::optional<std::string>(version->ToString()) : std::nullopt;
    }
};

class TallywiseSettingsProxy : public SettingsProxyBase<TallywiseSettingsData> {
public:
    ENGINE_SETTINGS_PROPERTY(StatisticCid)
    ENGINE_SETTINGS_PROPERTY(StatisticSalt)
    ENGINE_SETTINGS_PROPERTY(StatisticServerApi)
    ENGINE_SETTINGS_PROPERTY(LoadingLogId)
    ENGINE_SETTINGS_PROPERTY(LoadingLogSignature)
};

// Per-store records by vendor code ("ios", "android", "amazon"); any other code has none.
class MobileSettingsProxy : public SettingsProxyBase<MobileSettingsData> {
public:
    using SettingsProxyBase::GetData;
    using SettingsProxyBase::SetData;

    ENGINE_SETTINGS_PROPERTY(Ios)
    ENGINE_SETTINGS_PROPERTY(Android)
    ENGINE_SETTINGS_PROPERTY(Amazon)

    // A copy of the store's record; an empty record (which is not kept) for a store without one
    // or an unknown code.
    MobileSettingsVendorData GetData(std::string_view vendor) const;
    // Stores into the slot of "ios", "android" or "amazon"; any other code is ignored.
    void SetData(std::string_view vendor, MobileSettingsVendorData record);

    std::optional<std::string> GetAppId(std::string_view vendor) const { return GetData(vendor).AppId; }
    std::optional<std::string> GetDepositsPrefix(std::string_view vendor) const {
        return GetData(vendor).DepositsPrefix;
    }
    std::optional<std::string> GetMarketUrl(std::string_view vendor) const {
        return GetData(vendor).MarketUrl;
    }
    std::optional<std::string> GetAppsFlyerDeveloperKey(std::string_view vendor) const {
        return GetData(vendor).AppsFlyerDeveloperKey;
    }

private:
    template <class Self>
    static auto* Slot(Self& self, std::string_view vendor) {
        using SlotPointer = decltype(&self.Data.Ios);
        if (vendor == "ios") return &self.Data.Ios;
        if (vendor == "android") return &self.Data.Android;
        if (vendor == "amazon") return &self.Data.Amazon;
        return SlotPointer{};
    }
};

}  // namespace Engine::Settings
