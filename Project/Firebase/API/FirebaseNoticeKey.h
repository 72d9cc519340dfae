#pragma once
// Sent once the Firebase SDK's dependency check has passed (no payload); InitializeFirebaseCommand
// then installs the Firebase features.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::Firebase {

enum class FirebaseNoticeKey : std::int32_t { Ready = 0 };
BOOST_DESCRIBE_ENUM(FirebaseNoticeKey, Ready)

}  // namespace Project::Firebase
