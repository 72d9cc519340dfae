#pragma once
// The loading bar's feature: the progress proxy and the command that moves it. It removes itself
// once the progress reaches 1.
#include "Framework/Quillon.h"

namespace Engine::LoadingProgress {

class LoadingProgressExtension : public Quillon::Patterns::Extension {
public:
    LoadingProgressExtension() = default;

protected:
    // SetLoadingProgressCommand on SetLoadingProgress and, in a browser build, the hand-over of
    // each announced value to the host page's loading bar; then the proxy under
    // ILoadingProgressProxy (whose removal stops the fake progress).
    void Bindings(Quillon::Patterns::BindingTable& table) override;

private:
    bool IsBrowser() const;
};

}  // namespace Engine::LoadingProgress
