#pragma once
// The audio feature: the playlist (the game's own, through AddProxies), the five commands and the
// audio mediator, installed in that order and removed in the same order. AudioExtension is the
// phone build's; WebGLAudioExtension the browser build's, which streams clips through the host
// page instead of loading them. Both are abstract: the game says which playlist it registers.
// Installing either also gives the audio kind its cache reader, so a cached clip reads back.
#include "Framework/Patterns/Extension.h"

namespace Engine::Audio {

// What both builds share: the audio kind's cache reader at install, and the binding order.
class AudioExtensionBase : public Quillon::Patterns::Extension {
protected:
    void Extend() override;
    void Bindings(Quillon::Patterns::BindingTable& table) final;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table) = 0;
    virtual void BindCommands(Quillon::Patterns::BindingTable& table) = 0;
    virtual void AddMediators(Quillon::Patterns::BindingTable& table) = 0;
};

class AudioExtension : public AudioExtensionBase {
protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
    void AddMediators(Quillon::Patterns::BindingTable& table) override;
};

class WebGLAudioExtension : public AudioExtensionBase {
protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
    void AddMediators(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::Audio
