/*
 * Builds a call's fixed description, working out its method and notice keys once.
 */
#include "Engine/Http/API/ApiConfigBase.h"

namespace Engine::Http {

// Members initialise in declaration order: _methodText and _name must stay declared before _method
// and the keys, which read them.
ApiConfigBase::ApiConfigBase(std::string name, std::string action,
                             std::optional<std::vector<std::string>> requestParams, std::string method,
                             std::optional<std::string> fileName)
    : _requestParams(requestParams ? std::move(*requestParams) : std::vector<std::string>{}),
      _name(std::move(name)),
      _action(std::move(action)),
      _methodText(std::move(method)),
      _method(Platform::Http::ParseMethod(_methodText)),
      _fileName(std::move(fileName)),
      _requestNoticeKey(_name + "Request"),
      _responseNoticeKey(_name + "Response") {}

}  // namespace Engine::Http
