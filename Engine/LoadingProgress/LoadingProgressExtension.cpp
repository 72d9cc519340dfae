/*
 * Registers the loading progress with the facade: a SetLoadingProgress notice runs one command,
 * and in a browser build each LoadingProgressChanged value, a float, runs a second.
 */
#include "Engine/LoadingProgress/LoadingProgressExtension.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/LoadingProgress/API/ILoadingProgressProxy.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/LoadingProgress/Impl/Controller/LoadingProgressCommands.h"
#include "Engine/LoadingProgress/Impl/Model/LoadingProgressProxy.h"

namespace Engine::LoadingProgress {

// The host page and its own loading bar exist only in a browser build.
bool LoadingProgressExtension::IsBrowser() const {
    // Null options count as no browser build.
    auto options = GetProxy<App::ApplicationOptionsProxy>();
    return options && options->IsWebGL();
}

void LoadingProgressExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<SetLoadingProgressCommand, LoadingProgressNotice>(LoadingNoticeKey::SetLoadingProgress);
    // Tested while the table is filled, so options registered later do not add this command.
    if (IsBrowser())
        table.BindCommand<SendJSLoadingProgressCommand, float>(LoadingNoticeKey::LoadingProgressChanged);
    table.AddProxy<ILoadingProgressProxy, LoadingProgressProxy>();
}

}  // namespace Engine::LoadingProgress
