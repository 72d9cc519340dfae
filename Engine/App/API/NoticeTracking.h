#pragma once
// Notice tracking, the writer's side: the one readable log line written for every notice sent
// through the application facade, before the notice is dispatched.
//
//     SendNotice(Key:ApplicationNoticeKey.Startup)
//     SendNotice(Key:"SettingsRequest")
//     SendNotice<String>(Key:UINoticeKey.ShowScene, Value:"Preloader")
//
// How payload types are registered and how each is written: Engine/App/API/TrackingRegistration.h.
// This side builds the line (one shared buffer, main thread only), finds the payload's writer by
// its run-time type, and in a debug build warns once per payload type that arrives unregistered.
#include "Engine/App/API/TrackingRegistration.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Engine::App {

class NoticeTracking {
public:
    static constexpr std::string_view MessagePrefix = "SendNotice";
    static constexpr std::string_view Key = "Key";
    static constexpr std::string_view Value = "Value";
    static constexpr std::string_view Null = "null";
    static constexpr int ParsingDepthTotal = 3;
    static constexpr int MaxListCount = 30;
    // What a secret is written as, whatever its value.
    static constexpr std::string_view SecretMask = "***";

    // Logs the line of a notice without payload.
    static void Explore(const Quillon::NoticeKey& key);
    // Logs the line of a notice with the payload (one without a value, or a null object, is
    // logged as a notice without payload). Never raises: a line whose building fails is logged as
    // far as it got.
    static void Explore(const Quillon::NoticeKey& key, const Quillon::Payload& payload);
    // The line Explore would log.
    static std::string Line(const Quillon::NoticeKey& key, const Quillon::Payload& payload);
    template <class T>
    static std::string Line(const Quillon::NoticeKey& key, const T& payload) {
        if constexpr (std::is_same_v<T, std::any>)
            return Line(key, Quillon::Payload::Untyped(payload));
        else
            return Line(key, Quillon::Payload::Typed(payload));
    }

    // A key whose payload is a secret whatever its type (an e-mail address travels in the generic
    // PlayerNotice<OptionalText>): its line writes the whole Value as SecretMask. Registered once,
    // at start-up, by the feature that sends the key.
    static bool MaskPayloadOf(const Quillon::NoticeKey& key);

    // Tests: forget which unregistered types have been warned about.
    static void ResetWarningsForTests();
};

}  // namespace Engine::App
