#pragma once
#include "Framework/Patterns/Command.h"

#include <string>

namespace Engine::ExternalInterface {

// On OpenUrl (the address): opens it through the host page bridge with the target "_blank"; an
// empty address is logged as an error and nothing opens.
class OpenUrlCommand : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& url) override;
};

}  // namespace Engine::ExternalInterface
