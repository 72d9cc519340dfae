#include "Engine/Http/API/ApiConfigBase.h"

namespace Engine::Http {

ApiConfigBase::ApiConfigBase(std::string name, std::string action,
                             std::optional<std::vector<std::string>> requestParams, std::string method,
                             std::optional<std::string> fileName)
    : requestParams_(requestParams ? std::move(*requestParams) : std::vector<std::string>{}),
      name_(std::move(name)),
      action_(std::move(action)),
      method_(std::move(method)),
      _method(Platform::Http::ParseMethod(method_)),
      fileName_(std::move(fileName)),
      requestNoticeKey_(name_ + "Request"),
      responseNoticeKey_(name_ + "Response") {}

}  // namespace Engine::Http
