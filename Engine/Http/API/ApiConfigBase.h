#pragma once
// Server calls. A feature declares each of its calls once, as a static configuration of its
// configuration class; the class fixes the HTTP method and the server script:
//
//     class SetupApiConfig final
//         : public Engine::Http::ApiConfigClass<SetupApiConfig, Engine::Http::ApiMethod::Post,
//                                               Engine::Http::ApiFileName::Setup> {
//     public:
//         using ApiConfigClass::ApiConfigClass;
//         HEATHMOOR_API_CALL(Settings, "getGameData", RequestParameter::GameDataVersion, RequestParameter::TokensVersion)
//         HEATHMOOR_API_CALL(UserData, "getUserData")
//     };
//
//     SetupApiConfig::Settings().Action()             // "getGameData"
//     SetupApiConfig::Settings().RequestNoticeKey()   // "SettingsRequest"
//
// Each call is made on first use and lives for the whole run; nothing changes it afterwards. Its
// method text is read once, when the call is made, into the transport's method (`Method()`), so
// the queue decides on the enum and never compares texts.
// A configuration class whose script is not fixed (the round server's, whose script is the
// action itself, or a server without a script) derives from ApiConfigBase directly.
#include "Platform/Http/HttpTransport.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Http {

// HTTP methods of server calls.
namespace ApiMethod {
inline constexpr char Head[] = "HEAD";
inline constexpr char Get[] = "GET";
inline constexpr char Post[] = "POST";
}  // namespace ApiMethod

// The game server's scripts, appended to the server address.
namespace ApiFileName {
inline constexpr char Game[] = "api.game.php";
inline constexpr char Billing[] = "api.billing.php";
inline constexpr char General[] = "api.general.php";
inline constexpr char Setup[] = "api.setup.php";
}  // namespace ApiFileName

class ApiConfigBase {
public:
    virtual ~ApiConfigBase() = default;
    ApiConfigBase(const ApiConfigBase&) = delete;
    ApiConfigBase& operator=(const ApiConfigBase&) = delete;

    const std::string& Name() const { return name_; }
    // The server action, sent as the form field "action".
    const std::string& Action() const { return action_; }
    // The method as the configuration class gives it ("HEAD", "GET" or "POST").
    const std::string& RequestMethod() const { return method_; }
    // The same as the transport's method; nothing when the text is none of the three (such a
    // call is refused when it is made).
    std::optional<Platform::Http::HttpMethod> Method() const { return _method; }
    // The script appended to the server address; nothing (or empty) appends nothing.
    const std::optional<std::string>& FileName() const { return fileName_; }
    // "{Name}Request" and "{Name}Response": the text keys the call's commands are bound to.
    const std::string& RequestNoticeKey() const { return requestNoticeKey_; }
    const std::string& ResponseNoticeKey() const { return responseNoticeKey_; }
    // The names of the call's own form fields, in order: a fresh copy on each read.
    std::vector<std::string> RequestParams() const { return requestParams_; }
    // The same without a copy.
    const std::vector<std::string>& RequestParamNames() const { return requestParams_; }
    std::size_t RequestParamCount() const { return requestParams_.size(); }
    const std::string& ToString() const { return name_; }

protected:
    static std::optional<std::string> OptionalText(const char* text) {
        return text ? std::optional<std::string>(text) : std::nullopt;
    }
    // A missing parameter list is kept as an empty one.
    ApiConfigBase(std::string name, std::string action, std::optional<std::vector<std::string>> requestParams,
                  std::string method, std::optional<std::string> fileName);

private:
    std::vector<std::string> requestParams_;
    std::string name_;
    std::string action_;
    std::string method_;
    std::optional<Platform::Http::HttpMethod> _method;
    std::optional<std::string> fileName_;
    std::string requestNoticeKey_;
    std::string responseNoticeKey_;
};

// A configuration class with a fixed method and script (FileName null for none).
template <class TSelf, const char* TMethod, const char* TFileName>
class ApiConfigClass : public ApiConfigBase {
public:
    using Self = TSelf;

    ApiConfigClass(std::string name, std::string action, std::optional<std::vector<std::string>> requestParams = {})
        : ApiConfigBase(std::move(name), std::move(action), std::move(requestParams), TMethod, OptionalText(TFileName)) {}
};

}  // namespace Engine::Http

// Declares one call inside a configuration class (see the top of this file): a static function
// `Name()` returning the call, made on first use with the name "Name", the action and the
// parameter names in order.
#define HEATHMOOR_API_CALL(Name, action, ...)                                                  \
    static const Self& Name() {                                                                \
        static const Self config(#Name, action, std::vector<std::string>{__VA_ARGS__});        \
        return config;                                                                         \
    }
