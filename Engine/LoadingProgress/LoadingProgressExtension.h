#pragma once
// The loading bar's feature: the progress proxy and the command that moves it. It removes itself
// once the progress reaches 1.
#include "Framework/Quillon.h"

namespace Engine::LoadingProgress {

class LoadingProgressExtension : public Quillon::Patterns::Extension {
public:
    LoadingProgressExtension() = default;

protected:
    // Binds the commands, then registers the proxy under ILoadingProgressProxy.
    void Extend() override;
    // Removes the proxy (which stops the fake progress), then unbinds.
    void CleanUp() override;
    // SetLoadingProgressCommand on SetLoadingProgress and, in a browser build, the hand-over of
    // each announced value to the host page's loading bar.
    virtual void BindCommands();
    virtual void UnbindCommands();

private:
    bool IsBrowser() const;
};

}  // namespace Engine::LoadingProgress
