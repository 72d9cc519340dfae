#include "Engine/LoadingProgress/LoadingProgressExtension.h"

#include "Engine/App/Impl/Model/ApplicationOptionsProxy.h"
#include "Engine/LoadingProgress/API/ILoadingProgressProxy.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/LoadingProgress/Impl/Controller/LoadingProgressCommands.h"
#include "Engine/LoadingProgress/Impl/Model/LoadingProgressProxy.h"

namespace Engine::LoadingProgress {

void LoadingProgressExtension::Extend() {
    Extension::Extend();
    BindCommands();
    AddProxy<ILoadingProgressProxy, LoadingProgressProxy>();
}

void LoadingProgressExtension::CleanUp() {
    RemoveProxy<ILoadingProgressProxy>();
    UnbindCommands();
    Extension::CleanUp();
}

// The host page and its own loading bar exist only in a browser build.
bool LoadingProgressExtension::IsBrowser() const {
    auto options = GetProxy<App::ApplicationOptionsProxy>();
    return options && options->IsWebGL();
}

void LoadingProgressExtension::BindCommands() {
    BindCommand<SetLoadingProgressCommand, LoadingProgressNotice>(LoadingNoticeKey::SetLoadingProgress);
    if (IsBrowser())
        BindCommand<SendJSLoadingProgressCommand, float>(LoadingNoticeKey::LoadingProgressChanged);
}

void LoadingProgressExtension::UnbindCommands() {
    UnbindCommand<SetLoadingProgressCommand>(LoadingNoticeKey::SetLoadingProgress);
    if (IsBrowser()) UnbindCommand<SendJSLoadingProgressCommand>(LoadingNoticeKey::LoadingProgressChanged);
}

}  // namespace Engine::LoadingProgress
