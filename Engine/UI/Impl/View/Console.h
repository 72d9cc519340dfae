#pragma once
// The developer console: an overlay with the last lines of the program's console. Left control
// held with back-quote toggles it; the packaged template "UI/Console" holds its look.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Extension.h"
#include "Framework/Patterns/Mediator.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Engine::UI {

// The console's view: once a frame, left control held and back-quote pressed in this frame
// invokes ToggleAction, which shows or hides the panel with the last console lines.
class ConsoleBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "ConsoleBehaviour";
    static constexpr std::size_t MaxLines = 20;

    std::function<void()> ToggleAction;

    void WireParts(const Platform::UI::PartBinder& parts) override;
    bool IsOpen() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Lines {
        std::mutex lock;
        std::deque<std::string> lines;
        bool changed = false;
    };
    void Toggle();
    std::shared_ptr<Platform::SceneObject> _panel;
    std::shared_ptr<Platform::UI::Text> _text;
    std::shared_ptr<Lines> _lines = std::make_shared<Lines>();
    std::uint64_t _listener = 0;
};

// Instantiates the packaged console template as its view while registered; a missing template
// is logged and the mediator stays without a view.
class ConsoleMediator : public Quillon::Patterns::Mediator<SceneObjectPtr> {
public:
    static constexpr const char* TemplateName = "UI/Console";

protected:
    void OnRegister() override;
    void OnRemove() override;
};

class ConsoleExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override { table.AddMediator<ConsoleMediator>(); }
};

}  // namespace Engine::UI
