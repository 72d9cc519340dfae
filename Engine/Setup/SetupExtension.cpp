#include "Engine/Setup/SetupExtension.h"

#include "Engine/Setup/Impl/Configs/SetupApiConfig.h"
#include "Engine/Setup/Impl/Controller/AuthCommands.h"
#include "Engine/Setup/Impl/Controller/GetClientVersionCommands.h"
#include "Engine/Setup/Impl/Controller/PlayerCommands.h"
#include "Engine/Setup/Impl/Controller/SettingsCommands.h"
#include "Engine/Setup/Impl/Model/SetupApiService.h"
#include "Engine/Setup/Impl/Model/SetupCallSourcesProxy.h"

namespace Engine::Setup {

// The eight bindings in their order: X(command, call, key of the call).
#define ENGINE_SETUP_BINDINGS(X)                                             \
    X(SettingsRequestCommand, Settings, RequestNoticeKey)                    \
    X(PlayerRequestCommand, Player, RequestNoticeKey)                        \
    X(AuthRequestCommand, Auth, RequestNoticeKey)                            \
    X(GetClientVersionRequestCommand, GetClientVersion, RequestNoticeKey)    \
    X(SettingsResponseCommand, Settings, ResponseNoticeKey)                  \
    X(PlayerResponseCommand, Player, ResponseNoticeKey)                      \
    X(AuthResponseCommand, Auth, ResponseNoticeKey)                          \
    X(GetClientVersionResponseCommand, GetClientVersion, ResponseNoticeKey)

void SetupExtension::Extend() {
    Extension::Extend();
    AddProxies();
    BindCommands();
}

void SetupExtension::CleanUp() {
    RemoveProxies();
    UnbindCommands();
    Extension::CleanUp();
}

void SetupExtension::AddProxies() {
    AddProxy<SetupApiService>();
    AddProxy<SetupCallSourcesProxy>();
}

void SetupExtension::RemoveProxies() {
    RemoveProxy<SetupCallSourcesProxy>();
    RemoveProxy<SetupApiService>();
}

void SetupExtension::BindCommands() {
#define ENGINE_SETUP_BIND(Command, call, key) BindCommand<Command>(SetupApiConfig::call().key());
    ENGINE_SETUP_BINDINGS(ENGINE_SETUP_BIND)
#undef ENGINE_SETUP_BIND
}

void SetupExtension::UnbindCommands() {
#define ENGINE_SETUP_UNBIND(Command, call, key) UnbindCommand<Command>(SetupApiConfig::call().key());
    ENGINE_SETUP_BINDINGS(ENGINE_SETUP_UNBIND)
#undef ENGINE_SETUP_UNBIND
}

#undef ENGINE_SETUP_BINDINGS

}  // namespace Engine::Setup
