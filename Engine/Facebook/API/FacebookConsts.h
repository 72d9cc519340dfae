#pragma once
// The social network's constant tables: profile fields, graph parameters and paths, permissions
// and app request kinds. "/me/invitable_friends", "/me/apprequests" and the permissions other
// than public_profile, user_friends and publish_actions are declared for completeness; no
// request of the game uses them.
namespace Engine::Facebook {

struct FacebookField {
    static constexpr const char* Id = "id";
    static constexpr const char* FirstName = "first_name";
    static constexpr const char* LastName = "last_name";
    static constexpr const char* Birthday = "birthday";
    static constexpr const char* Gender = "gender";
    static constexpr const char* Email = "email";
    static constexpr const char* Location = "location";
    static constexpr const char* Currency = "currency";
    static constexpr const char* Installed = "installed";
    static constexpr const char* PictureNormal = "picture.type(normal)";
};

struct FacebookGraphParameter {
    static constexpr const char* AccessToken = "access_token";
    static constexpr const char* Limit = "limit";
    static constexpr const char* Fields = "fields";
    static constexpr const char* After = "after";
};

struct FacebookGraph {
    static constexpr const char* Id = "/{0}";
    static constexpr const char* Me = "/me";
    static constexpr const char* MeFriends = "/me/friends";
    static constexpr const char* MeInvitableFriends = "/me/invitable_friends";
    static constexpr const char* MeAppRequests = "/me/apprequests";
};

struct FacebookPermission {
    static constexpr const char* PublicProfile = "public_profile";
    static constexpr const char* Email = "email";
    static constexpr const char* UserFriends = "user_friends";
    static constexpr const char* PublishActions = "publish_actions";
    static constexpr const char* UserLikes = "user_likes";
    static constexpr const char* UserBirthday = "user_birthday";
    static constexpr const char* UserLocation = "user_location";
};

struct AppRequestType {
    static constexpr const char* Invite = "invite";
    static constexpr const char* Send = "send";
    static constexpr const char* AskFor = "askfor";
};

}  // namespace Engine::Facebook
