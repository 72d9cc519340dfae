#pragma once
// Posting one signed statistics event: the parameters (signature included) travel compressed in
// "cmpd", the event code a second time in plain text in "method".
#include "Engine/Tallywise/API/TallywiseEventData.h"

#include <string>

namespace Engine::Tallywise {

class ITallywiseApiService {
public:
    virtual ~ITallywiseApiService() = default;
    virtual void SendEvent(const std::string& method, const TallywiseFields& parameters,
                           const std::string& encoded) = 0;
};

}  // namespace Engine::Tallywise
