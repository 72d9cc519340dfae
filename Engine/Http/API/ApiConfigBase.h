#pragma once
// Server calls. A feature declares each of its calls once, as a static configuration of its
// configuration class; the class fixes the HTTP method and the server script:
//
//     class SetupApiConfig final
//         : public Engine::Http::ApiConfigClass<SetupApiConfig, Engine::Http::ApiMethod::Post,
//                                               Engine::Http::ApiFileName::Setup> {
//     public:
//         using ApiConfigClass::ApiConfigClass;
//         HEATHMOOR_API_CALL(Settings, "getGameData", RequestParameter::GameDataVersion,
//         RequestParameter::TokensVersion) HEATHMOOR_API_CALL(UserData, "getUserData")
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

    const std::string& Name() const { return _name; }
    // The server action, sent as the form field "action".
    const std::string& Action() const { return _action; }
    // The method as the configuration class gives it ("HEAD", "GET" or "POST").
    const std::string& RequestMethod() const { return _methodText; }
    // The same as the transport's method; nothing when the text is none of the three (such a
    // call is refused when it is made).
    std::optional<Platform::Http::HttpMethod> Method() const { return _method; }
    // The script appended to the server address; nothing (or empty) appends nothing.
    const std::optional<std::string>& FileName() const { return _fileName; }
    // "{Name}Request" and "{Name}Response": the text keys the call's commands are bound to.
    const std::string& RequestNoticeKey() const { return _requestNoticeKey; }
    const std::string& ResponseNoticeKey() const { return _responseNoticeKey; }
    // The names of the call's own form fields, in order: a fresh copy on each read.
    std::vector<std::string> RequestParams() const { return _requestParams; }
    // The same without a copy.
    const std::vector<std::string>& RequestParamNames() const { return _requestParams; }
    std::size_t RequestParamCount() const { return _requestParams.size(); }
    const std::string& ToString() const { return _name; }

protected:
    static std::optional<std::string> OptionalText(const char* text) {
        return text ? std::optional<std::string>(text) : std::nullopt;
    }
    // A missing parameter list is kept as an empty one.
    ApiConfigBase(std::string name, std::string action, std::optional<std::vector<std::string>> requestParams,
                  std::string method, std::optional<std::string> fileName);

private:
    std::vector<std::string> _requestParams;
    std::string _name;
    std::string _action;
    std::string _methodText;
    std::optional<Platform::Http::HttpMethod> _method;
    std::optional<std::string> _fileName;
    std::string _requestNoticeKey;
    std::string _responseNoticeKey;
};

// A configuration class with a fixed method and script (FileName null for none).
template <class TSelf, const char* TMethod, const char* TFileName>
class ApiConfigClass : public ApiConfigBase {
public:
    using Self = TSelf;

    ApiConfigClass(std::string name, std::string action,
                   std::optional<std::vector<std::string>> requestParams = {})
        : ApiConfigBase(std::move(name), std::move(action), std::move(requestParams), TMethod,
                        OptionalText(TFileName)) {}
};

}  // namespace Engine::Http

// Declares one call inside a configuration class (see the top of this file) whose name differs
// from its accessor: a static function `Accessor()` returning the call named `name` (so its keys
// are "{name}Request" and "{name}Response"), made on first use with the action and the parameter
// names in order.
#define HEATHMOOR_API_CALL_NAMED(Accessor, name, action, ...)                          \
    static const Self& Accessor() {                                                    \
        static const Self config(name, action, std::vector<std::string>{__VA_ARGS__}); \
        return config;                                                                 \
    }

// The usual case: `Name()` returns the call named "Name".
#define HEATHMOOR_API_CALL(Name, action, ...) \
    HEATHMOOR_API_CALL_NAMED(Name, #Name, action __VA_OPT__(, ) __VA_ARGS__)
