/*
 * Plain value records that the settings proxies hold live and the parsers fill field by field. An
 * optional field keeps "never set" apart from an empty text, a difference that copying, comparing
 * and emptying secrets all preserve. The description list after each record is what generic code
 * walks: SettingsSecrets finds secret texts through it, so a record's members, its list and its
 * SecretProperties have to change together. Currency stands apart, holding constants and no state.
 */
#pragma once
// The engine's five settings records, each kept in the data file named after its type. A new
// record has every text and array unset, every number 0.
//
// Secrets (PrivateKey, StatisticSalt, LoadingLogSignature, AppsFlyerDeveloperKey) arrive from the
// game server. They live in the platform's protected storage; every data file holds them empty.
// Each record names them in SecretProperties, which is also what keeps them out of the notice
// tracking's lines (Engine/App/API/TrackingMarks.h).
#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Settings {

struct CommonSettingsData {
    // Entries are matched by name against the described members, so the spelling must equal the
    // member's. Only text members are considered as secrets.
    static constexpr std::array<std::string_view, 1> SecretProperties{"PrivateKey"};

    std::optional<std::string> Vendor;
    std::optional<std::string> Network;
    std::optional<std::string> Pname;
    std::optional<std::string> Mode;
    std::optional<std::string> AppName;
    std::optional<std::string> Proto;
    std::optional<std::string> AppId;
    std::optional<std::string> PrivateKey;
    std::optional<std::string> AppCode;
    // Numbers have no unset state: a 0 here can mean that no value arrived or that the value was
    // 0.
    std::int32_t AppWidth = 0;
    std::int32_t AppHeight = 0;
    std::optional<std::string> Language;
    // While this is unset, CommonSettingsProxy::AllowedLanguages() answers {"en"}; the record
    // itself stays unset.
    std::optional<std::vector<std::string>> AllowedLanguages;
    std::int32_t Timezone = 0;
    std::int64_t ServerTime = 0;        // Unix seconds
    // SyncronizedServerTimeService::SetDate takes this unit and multiplies by 60, so 180 becomes
    // 10800 seconds.
    std::int32_t ServerTimeOffset = 0;  // minutes
    std::optional<std::string> Community;
    std::optional<std::string> ShareLink;
    std::optional<std::string> FaqUrl;
    std::optional<std::string> DepositsPrefix;
    // Free text in this record: nothing here checks it against the codes of the Currency struct
    // below.
    std::optional<std::string> Currency;

    // Compares member by member, secrets included. An unset text differs from an empty one, and a
    // record with a set secret differs from its WithoutSecrets copy.
    friend bool operator==(const CommonSettingsData&, const CommonSettingsData&) = default;
};
// A secret left out of this list would be passed over by ForEachSecret, so it would neither reach
// protected storage nor be emptied in the file's copy.
BOOST_DESCRIBE_STRUCT(CommonSettingsData, (),
                      (Vendor, Network, Pname, Mode, AppName, Proto, AppId, PrivateKey, AppCode, AppWidth,
                       AppHeight, Language, AllowedLanguages, Timezone, ServerTime, ServerTimeOffset,
                       Community, ShareLink, FaqUrl, DepositsPrefix, Currency))

struct ServerSettingsData {
    // ServerSettingsProxy builds its accessors from this exact spelling, and the list below
    // repeats it, so a rename has to reach all three.
    std::optional<std::string> Sheme;
    std::optional<std::string> HttpServer;
    std::optional<std::string> HttpServerPath;
    std::optional<std::string> StaticServerApp;
    std::optional<std::string> StaticServerAppPath;
    std::optional<std::string> StaticServerSrc;
    std::optional<std::string> StaticServerSrcPath;
    std::optional<std::string> StaticServerDeposits;
    std::optional<std::string> StaticServerDepositsPath;
    std::optional<std::string> StaticServerEtc;
    std::optional<std::string> StaticServerEtcPath;
    std::optional<std::string> StaticServerSrcAlt;
    std::optional<std::string> StaticServerSrcPathAlt;

    friend bool operator==(const ServerSettingsData&, const ServerSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(ServerSettingsData, (),
                      (Sheme, HttpServer, HttpServerPath, StaticServerApp, StaticServerAppPath,
                       StaticServerSrc, StaticServerSrcPath, StaticServerDeposits, StaticServerDepositsPath,
                       StaticServerEtc, StaticServerEtcPath, StaticServerSrcAlt, StaticServerSrcPathAlt))

// The version fields hold dotted version texts ("1.4.2").
struct VersionSettingsData {
    // This text and the next three are parsed on each read by VersionSettingsProxy; one that is no
    // version stays stored but reads as unset.
    std::optional<std::string> Minimum;
    std::optional<std::string> Released;
    std::optional<std::string> Allowed;
    std::optional<std::string> Current;
    // From here on the proxy hands out the stored text as it is, without parsing it.
    std::optional<std::string> Deposit;
    std::optional<std::string> Src;
    std::optional<std::string> Etc;
    std::optional<std::string> GameData;
    std::optional<std::string> Tokens;
    std::optional<std::string> Products;
    // The proxy exposes this one as Protocol() and SetProtocol(), not under the member's name.
    std::optional<std::string> ProtocolVersion;

    friend bool operator==(const VersionSettingsData&, const VersionSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(VersionSettingsData, (),
                      (Minimum, Released, Allowed, Current, Deposit, Src, Etc, GameData, Tokens, Products,
                       ProtocolVersion))

struct TallywiseSettingsData {
    // With the record's type name as data name, the first is stored under
    // "TallywiseSettingsData.StatisticSalt".
    static constexpr std::array<std::string_view, 2> SecretProperties{"StatisticSalt", "LoadingLogSignature"};

    std::optional<std::string> StatisticCid;
    std::optional<std::string> StatisticSalt;
    std::optional<std::string> StatisticServerApi;
    std::optional<std::string> LoadingLogId;
    std::optional<std::string> LoadingLogSignature;

    friend bool operator==(const TallywiseSettingsData&, const TallywiseSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(TallywiseSettingsData, (),
                      (StatisticCid, StatisticSalt, StatisticServerApi, LoadingLogId, LoadingLogSignature))

struct MobileSettingsVendorData {
    // Declared on the nested record because secrets are looked up by the record that directly
    // holds the member; MobileSettingsData needs no list of its own.
    static constexpr std::array<std::string_view, 1> SecretProperties{"AppsFlyerDeveloperKey"};

    std::optional<std::string> AppId;
    std::optional<std::string> DepositsPrefix;
    std::optional<std::string> MarketUrl;
    std::optional<std::string> AppsFlyerDeveloperKey;

    friend bool operator==(const MobileSettingsVendorData&, const MobileSettingsVendorData&) = default;
};
BOOST_DESCRIBE_STRUCT(MobileSettingsVendorData, (), (AppId, DepositsPrefix, MarketUrl, AppsFlyerDeveloperKey))

// One record per store, unset until the store has one.
struct MobileSettingsData {
    // An unset slot is not descended into, so FillIn never creates a store's record just because
    // its key is in protected storage.
    std::optional<MobileSettingsVendorData> Ios;
    std::optional<MobileSettingsVendorData> Android;
    std::optional<MobileSettingsVendorData> Amazon;

    friend bool operator==(const MobileSettingsData&, const MobileSettingsData&) = default;
};
// These names become part of the storage names, as in
// "MobileSettingsData.Ios.AppsFlyerDeveloperKey", so after a rename secrets stored earlier would
// no longer be found.
BOOST_DESCRIBE_STRUCT(MobileSettingsData, (), (Ios, Android, Amazon))

// The currency codes the program knows (ISO 4217).
struct Currency {
    // clang-format off
#define ENGINE_SETTINGS_CURRENCIES(X)                                                                              \
    X(USD) X(AUD) X(EUR) X(BOB) X(BRL) X(BGN) X(CAD) X(CLP) X(COP) X(CRC) X(CZK) X(DKK) X(EGP) X(HKD) X(HUF) X(INR) \
    X(IDR) X(ILS) X(JPY) X(LBP) X(MYR) X(MXN) X(MAD) X(NZD) X(NOK) X(PKR) X(PEN) X(PHP) X(PLN) X(RON) X(RUB) X(SAR) \
    X(SGD) X(ZAR) X(KRW) X(SEK) X(CHF) X(TWD) X(THB) X(TRY) X(UAH) X(AED) X(GBP) X(VND) X(ARS) X(CNY) X(UYU) X(VEF) \
    X(PYG) X(QAR) X(NIO) X(MOP) X(ISK) X(HNL) X(GTQ)
    // clang-format on
#define ENGINE_SETTINGS_CURRENCY_CONSTANT(code) static constexpr std::string_view code = #code;
// The explicit string_view makes the array deduce that element type instead of const char*. The
// comma left after the last item is allowed in a braced list.
#define ENGINE_SETTINGS_CURRENCY_ITEM(code) std::string_view(#code),
    // The one list is expanded twice, first into constants such as USD = "USD", then into All, so
    // a code added to it appears in both.
    ENGINE_SETTINGS_CURRENCIES(ENGINE_SETTINGS_CURRENCY_CONSTANT)
    // All 55, in the order above.
    static constexpr std::array All{ENGINE_SETTINGS_CURRENCIES(ENGINE_SETTINGS_CURRENCY_ITEM)};
#undef ENGINE_SETTINGS_CURRENCY_ITEM
#undef ENGINE_SETTINGS_CURRENCY_CONSTANT
#undef ENGINE_SETTINGS_CURRENCIES
};

}  // namespace Engine::Settings
