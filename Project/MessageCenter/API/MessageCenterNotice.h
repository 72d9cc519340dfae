#pragma once
// The payload of a gift or a help request: the product given or asked for ("credits", the
// tickets, or "boosters") and the friends' external ids.
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace Project::MessageCenter {

struct MessageCenterNotice {
    MessageCenterNotice() = default;
    MessageCenterNotice(std::string currency, std::vector<std::string> ids)
        : Currency(std::move(currency)), Ids(std::move(ids)) {}

    std::string Currency;
    std::vector<std::string> Ids;
};
BOOST_DESCRIBE_STRUCT(MessageCenterNotice, (), (Currency, Ids))

ENGINE_TRACKED(MessageCenterNotice)

}  // namespace Project::MessageCenter
