#pragma once
// PLACEHOLDERS (see Placeholder.h) of the views the game's UI catalogues name: the lobby panels,
// the game screen's panels, the chat, the tutorial, the popups of the promotions, rewards,
// social and meta-game features, and the tabs of the tabbed popups. One pattern serves them all,
// instantiated here under each real class name, so type identity and the sharing the tables rely
// on hold (StatusBar and StatusBarMobile share UIComponentExtension<StatusBarMediator>). Each
// shows a plain kit view from its generated template (PlaceholderTemplates) and closes on
// HideUIComponent like any component. Each is replaced, whole, when its feature is built.
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIPopups.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Framework/Patterns/Mediator.h"

#include <string>

namespace Project::Placeholders {

using Engine::UI::SceneObjectPtr;
using Engine::UI::UIComponentConfigBase;
using Engine::UI::ViewTemplate;

// The view of a placeholder: a kit view.
class PlaceholderBehaviour : public Engine::UI::VeltraUIComponentBehaviour {};

// A component's mediator that shows its view as soon as it is registered.
template <class Self, class TBehaviour = PlaceholderBehaviour>
class PlaceholderMediator : public Engine::UI::UIComponentMediator<TBehaviour> {
public:
    PlaceholderMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
        : Engine::UI::UIComponentMediator<TBehaviour>(config, view, true) {}
    PlaceholderMediator(const UIComponentConfigBase* config, const ViewTemplate& view,
                        SceneObjectPtr container)
        : Engine::UI::UIComponentMediator<TBehaviour>(config, view, std::move(container), true) {}
};

// A popup's mediator that shows its view as soon as it is registered.
template <class Self>
class PlaceholderPopupMediator : public Engine::UI::UIPopupMediator<PlaceholderBehaviour> {
public:
    PlaceholderPopupMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
        : UIPopupMediator(config, view, true) {}
};

#define PROJECT_PLACEHOLDER_MEDIATOR(Mediator)                    \
    class Mediator final : public PlaceholderMediator<Mediator> { \
    public:                                                       \
        using PlaceholderMediator::PlaceholderMediator;           \
    };
#define PROJECT_PLACEHOLDER_EXTENSION(Extension, Mediator)                      \
    PROJECT_PLACEHOLDER_MEDIATOR(Mediator)                                      \
    class Extension final : public Engine::UI::UIComponentExtension<Mediator> { \
    public:                                                                     \
        using UIComponentExtension::UIComponentExtension;                       \
    };
#define PROJECT_PLACEHOLDER_POPUP_MEDIATOR(Mediator)                   \
    class Mediator final : public PlaceholderPopupMediator<Mediator> { \
    public:                                                            \
        using PlaceholderPopupMediator::PlaceholderPopupMediator;      \
    };
#define PROJECT_PLACEHOLDER_POPUP_EXTENSION(Extension, Mediator)            \
    PROJECT_PLACEHOLDER_POPUP_MEDIATOR(Mediator)                            \
    class Extension final : public Engine::UI::UIPopupExtension<Mediator> { \
    public:                                                                 \
        using UIPopupExtension::UIPopupExtension;                           \
    };


#undef PROJECT_PLACEHOLDER_MEDIATOR
#undef PROJECT_PLACEHOLDER_EXTENSION
#undef PROJECT_PLACEHOLDER_POPUP_MEDIATOR
#undef PROJECT_PLACEHOLDER_POPUP_EXTENSION

// The generated templates of the catalogues' views (a named root with a kit element that fades
// in and out, the view class, and a caption naming the component for `dump`), registered once
// under each packaged path the catalogues name that has no template of its own; the behaviour
// classes are registered with them. A path outside the catalogues stays a missing template.
void RegisterPlaceholderTemplates();

}  // namespace Project::Placeholders
