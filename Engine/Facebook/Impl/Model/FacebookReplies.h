#pragma once
// The social network's reply records, read from the SDK's raw texts by field name: a field the
// text lacks (or holds in another kind) keeps its empty value (null text, false, 0).
//
//     const auto profile = FacebookReplies::Read<ProfileJson>(text);  // none: not a JSON object
//     if (FacebookReplies::IsError(text)) ...;                         // error.message is set
//
// Narrow header: the reading itself lives in the .cpp (Boost.JSON stays out of it).
#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Facebook {

using JsonText = std::optional<std::string>;

struct ErrorDataJson {
    JsonText message, type;
    std::int32_t code = 0;
    JsonText fbtrace_id;
};
BOOST_DESCRIBE_STRUCT(ErrorDataJson, (), (message, type, code, fbtrace_id))
struct ErrorJson {
    ErrorDataJson error;
};
BOOST_DESCRIBE_STRUCT(ErrorJson, (), (error))

struct CurrencyJson {
    std::int32_t currency_offset = 0;
    float usd_exchange = 0, usd_exchange_inverse = 0;
    JsonText user_currency;
};
BOOST_DESCRIBE_STRUCT(CurrencyJson, (), (currency_offset, usd_exchange, usd_exchange_inverse, user_currency))
struct PictureDataJson {
    JsonText url;
};
BOOST_DESCRIBE_STRUCT(PictureDataJson, (), (url))
struct PictureJson {
    PictureDataJson data;
};
BOOST_DESCRIBE_STRUCT(PictureJson, (), (data))
struct ProfileJson {
    JsonText id, first_name, last_name, birthday, gender, email, location;
    bool installed = false;
    CurrencyJson currency;
    PictureJson picture;
};
BOOST_DESCRIBE_STRUCT(ProfileJson, (),
                      (id, first_name, last_name, birthday, gender, email, location, installed, currency, picture))

struct CursorsJson {
    JsonText before, after;
};
BOOST_DESCRIBE_STRUCT(CursorsJson, (), (before, after))
struct PagingJson {
    CursorsJson cursors;
};
BOOST_DESCRIBE_STRUCT(PagingJson, (), (cursors))
struct FriendsResponseJson {
    std::vector<ProfileJson> data;
    PagingJson paging;
};
BOOST_DESCRIBE_STRUCT(FriendsResponseJson, (), (data, paging))

struct PayResponseDataJson {
    JsonText payment_id, quantity, status, signed_request;
};
BOOST_DESCRIBE_STRUCT(PayResponseDataJson, (), (payment_id, quantity, status, signed_request))
struct PayResponseJson {
    PayResponseDataJson response;
    bool cancelled = false;
};
BOOST_DESCRIBE_STRUCT(PayResponseJson, (), (response, cancelled))

struct AppRequestResponseJsonAndroid {
    JsonText callback_id, request, to;
};
BOOST_DESCRIBE_STRUCT(AppRequestResponseJsonAndroid, (), (callback_id, request, to))
// The other platforms' shapes: declared, not read.
struct AppRequestResponseJsonIos {
    JsonText callback_id, request;
    std::vector<std::string> to;
};
BOOST_DESCRIBE_STRUCT(AppRequestResponseJsonIos, (), (callback_id, request, to))
struct AppRequestDataJson {
    JsonText callback_id, request;
    std::vector<std::string> to;
};
BOOST_DESCRIBE_STRUCT(AppRequestDataJson, (), (callback_id, request, to))
struct AppRequestResponseJsonWebGL {
    AppRequestDataJson response;
};
BOOST_DESCRIBE_STRUCT(AppRequestResponseJsonWebGL, (), (response))
struct AppRequestResponseJsonEditor {
    bool did_complete = false;
};
BOOST_DESCRIBE_STRUCT(AppRequestResponseJsonEditor, (), (did_complete))

namespace FacebookReplies {

// The record, or none when the text is not a JSON object.
template <class T>
std::optional<T> Read(std::string_view text);

// Read as ErrorJson, its error's message is set.
bool IsError(std::string_view text);
// The network's error shape {"error": {"message", "type", "code", "fbtrace_id"}}.
std::string ErrorText(std::string_view message, std::string_view type, std::int32_t code);

}  // namespace FacebookReplies

}  // namespace Engine::Facebook
