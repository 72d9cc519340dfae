/*
 * Numbers the notices that UI senders and handlers exchange, and holds the shared text names of UI
 * states and fixed scene objects. A notice's payload type is not tied to its key by the enum, so
 * sender and handler must agree on it by convention.
 */
#pragma once
// The UI framework's notice keys.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::UI {

// Every value is written out, so inserting or reordering entries leaves the other numbers
// unchanged; a new key needs an unused number, because C++ accepts duplicates silently.
enum class UINoticeKey : std::int32_t {
    DetermineScreenType = 0,
    ChangeScreenType = 1,
    UpdateScene = 2,
    InitializeUI = 3,
    InitializeConsole = 4,
    SetComponentState = 5,     // UIComponentStateNotice
    RemoveComponentState = 6,  // const UIComponentConfigBase*
    ShowSystemMessage = 7,     // SystemMessageData
    PushSystemMessage = 8,     // SystemMessageData
    ShowShadedScreen = 9,
    ShowPendingScreen = 10,
    ShowSplashScreen = 11,
    HideShadedScreen = 12,
    HidePendingScreen = 13,
    HideSplashScreen = 14,     // bool: at once
    RegisterUIComponent = 15,  // UIComponentNotice
    ShowUIComponent = 16,      // UIComponentNotice
    // Reaches every component mediator, so the payload's address decides which one acts; an equal
    // copy of the record would match none.
    HideUIComponent = 17,      // const UIComponentConfigBase*
    // Popup mediators override the hooks that send this and UIComponentShown, and send PopupHidden
    // and PopupShown instead.
    UIComponentHidden = 18,
    UIComponentShown = 19,
    StartPopups = 20,
    StopPopups = 21,
    ShowFirstPopup = 22,
    ShowPopup = 23,  // const PopupConfigBase*
    ShowPopupAtTab = 24,
    PushPopupAtTab = 25,
    PushPopup = 26,  // const PopupConfigBase*
    HideAllPopups = 27,
    PopupHidden = 28,
    PopupShown = 29,
    ShowScene = 30,  // the scene's name
    HideScene = 31,
    SceneShown = 32,  // const SceneConfigBase*
    SceneHidden = 33,
};
// Reflection sees only the names listed here: an enumerator left out still compiles but has no
// described name.
BOOST_DESCRIBE_ENUM(UINoticeKey, DetermineScreenType, ChangeScreenType, UpdateScene, InitializeUI,
                    InitializeConsole, SetComponentState, RemoveComponentState, ShowSystemMessage,
                    PushSystemMessage, ShowShadedScreen, ShowPendingScreen, ShowSplashScreen,
                    HideShadedScreen, HidePendingScreen, HideSplashScreen, RegisterUIComponent,
                    ShowUIComponent, HideUIComponent, UIComponentHidden, UIComponentShown, StartPopups,
                    StopPopups, ShowFirstPopup, ShowPopup, ShowPopupAtTab, PushPopupAtTab, PushPopup,
                    HideAllPopups, PopupHidden, PopupShown, ShowScene, HideScene, SceneShown, SceneHidden)

// Names of UI states.
struct UIStateName {
    // These are character pointers, so compare them as std::string or std::string_view; == between
    // two pointers compares addresses.
    static constexpr const char* State = "State";
    static constexpr const char* StateQueue = "StateQueue";
    static constexpr const char* CurrentTabState = "CurrentTabState";
    static constexpr const char* NextTabState = "NextTabState";
};

// Names of fixed scene objects.
struct SceneObjectName {
    // The compiler cannot check these texts against the scene, so a renamed object must be changed
    // here too.
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* VeltraUI = "VeltraUI";
    static constexpr const char* Console = "Console";
    static constexpr const char* Audio = "Audio";
    static constexpr const char* InputTrigger = "InputTrigger";
    static constexpr const char* ApplicationTrigger = "ApplicationTrigger";
    static constexpr const char* JsWrapperBehaviour = "JsWrapperBehaviour";
};

}  // namespace Engine::UI
