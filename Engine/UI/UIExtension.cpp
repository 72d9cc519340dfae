#include "Engine/UI/UIExtension.h"

#include "Engine/UI/API/SceneCommands.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/UI/Impl/Controller/Components/UIComponentCommands.h"
#include "Engine/UI/Impl/View/VeltraUIMediator.h"

namespace Engine::UI {

void UIExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    BindCommands(table);
    AddProxies(table);
    AddMediators(table);
}

void UIExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<SetComponentStateCommand>(UINoticeKey::SetComponentState)
        .BindCommand<RemoveComponentStateCommand>(UINoticeKey::RemoveComponentState)
        .BindCommand<RegisterUIComponentCommand>(UINoticeKey::RegisterUIComponent)
        .BindCommand<ShowUIComponentCommand>(UINoticeKey::ShowUIComponent)
        .BindCommand<HideUIComponentCommand>(UINoticeKey::HideUIComponent)
        .BindCommand<UIComponentShownCommand>(UINoticeKey::UIComponentShown)
        .BindCommand<UIComponentHiddenCommand>(UINoticeKey::UIComponentHidden);
    BindSceneCommands(table);
}

void UIExtension::BindSceneCommands(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<ShowSceneCommand>(UINoticeKey::ShowScene)
        .BindCommand<HideSceneCommand>(UINoticeKey::HideScene)
        .BindCommand<SceneHiddenCommand>(UINoticeKey::SceneHidden);
}

void UIExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<UIStateProxy>().AddProxy<SceneProxy>();
}

void UIExtension::AddMediators(Quillon::Patterns::BindingTable& table) {
    table.AddMediator<VeltraUIMediator>();
}

}  // namespace Engine::UI
