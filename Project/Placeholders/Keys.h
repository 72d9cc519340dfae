#pragma once
// PLACEHOLDERS (see Placeholder.h): the notice keys of later features that the application core
// and the start-up send or bind, with the values they have in those features.
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Project::Placeholders {

// The game's UI notice keys.
enum class ProjectUINoticeKey : std::int32_t { HideGame = 3, ShowDoubleSession = 17, ExitToLobby = 19, QuitGame = 20 };
BOOST_DESCRIBE_ENUM(ProjectUINoticeKey, HideGame, ShowDoubleSession, ExitToLobby, QuitGame)

// The social network's notice keys.
enum class FacebookNoticeKey : std::int32_t {
    ShowPreConnectToFacebook = 0,  // no payload: offer the guest to connect
    ConnectToFacebook = 3,         // no payload: the social network login
    InitializeRequest = 5,         // FacebookInitializeRequestNotice
    InitializeResponse = 6,        // bool: whether the SDK is initialised
    FriendsInfoLoaded = 16,        // the friends' external ids
};
BOOST_DESCRIBE_ENUM(FacebookNoticeKey, ShowPreConnectToFacebook, ConnectToFacebook, InitializeRequest,
                    InitializeResponse, FriendsInfoLoaded)

// The round feature's notices: BrokerStateReceived carries the round server's state text.
enum class BingoGameNoticeKey : std::int32_t { BrokerStateReceived = 0 };
BOOST_DESCRIBE_ENUM(BingoGameNoticeKey, BrokerStateReceived)

// The collections' notices: CollectionEpisodeAwards carries the reply's "award" value, unconverted.
enum class ProjectCollectionsNoticeKey : std::int32_t { CollectionEpisodeAwards = 4 };
BOOST_DESCRIBE_ENUM(ProjectCollectionsNoticeKey, CollectionEpisodeAwards)

// The analytics notices (no payload).
enum class AnalyticsNoticeKey : std::int32_t { AppLoaded = 0, SomethingClicked = 1 };
BOOST_DESCRIBE_ENUM(AnalyticsNoticeKey, AppLoaded, SomethingClicked)

enum class AppsFlyerNoticeKey : std::int32_t { Initialize = 0 };  // AppsFlyerInitializeNotice
BOOST_DESCRIBE_ENUM(AppsFlyerNoticeKey, Initialize)

enum class FirebaseNoticeKey : std::int32_t { Ready = 0 };  // the dependency check passed
BOOST_DESCRIBE_ENUM(FirebaseNoticeKey, Ready)

enum class DynamicLinkNoticeKey : std::int32_t { DynamicLinkReceived = 0 };  // DynamicLinkParameters
BOOST_DESCRIBE_ENUM(DynamicLinkNoticeKey, DynamicLinkReceived)

// The query parameters of a received dynamic link.
using DynamicLinkParameters = std::unordered_map<std::string, std::string>;

}  // namespace Project::Placeholders
