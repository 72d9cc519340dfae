#pragma once
// Templates built by asset name: element trees (from data/UI/*.json or made in code) registered
// under their packaged path ("UI/StartScene"), instantiated under a parent as fresh objects.
// View behaviours attach to template nodes by class name through one registry that the engine
// and game layers fill; a behaviour's parts (child objects, texts, images, buttons, curves,
// sprite lists) are wired by child path before it wakes, and a part the template lacks reads as
// null. The file format is in docs/UI.md.
//
//     Platform::UI::BehaviourRegistry::Shared().Register<LobbyView>("LobbyView");
//     auto lobby = Platform::UI::TemplateRegistry::Shared().Instantiate(engine, "UI/Lobby", layer.get());
//
// Copies: an instantiated copy keeps the template's names (the root's too); a path picks among
// siblings of one name with "Name[i]" (docs/UI.md). Instantiate(object) copies a built object
// as its template node describes it (run-time changes are not copied).
#include "Platform/Engine/Color.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Scene/Tween.h"
#include "Platform/UI/Core/UI.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

class Graphic;

// What a behaviour reads its parts through: `part` names a child path given by the template's
// "parts" map, or is itself the path when the map lacks it; "" or "." is the object itself.
class PartBinder {
public:
    PartBinder(SceneObject& object, const std::map<std::string, std::string, std::less<>>& paths)
        : _object(&object), _paths(&paths) {}
    SceneObject& Self() const { return *_object; }
    std::shared_ptr<SceneObject> Object(std::string_view part) const;
    template <class T>
    std::shared_ptr<T> Get(std::string_view part) const {
        auto object = Object(part);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // A curve of the object's (or part's) Curves component; none when missing.
    std::optional<Scene::AnimationCurve> Curve(std::string_view name, std::string_view part = "") const;
    // A sprite list of the object's (or part's) SpriteLists; empty when missing.
    std::vector<std::string> SpriteList(std::string_view name, std::string_view part = "") const;
    // A view setting given as text in the behaviour's "parts" map (a term, a number), or none.
    std::optional<std::string> Setting(std::string_view name) const {
        const auto it = _paths->find(name);
        if (it == _paths->end()) return std::nullopt;
        return it->second;
    }

private:
    SceneObject* _object;
    const std::map<std::string, std::string, std::less<>>* _paths;
};

// The base of view behaviours made by class name.
class ViewBehaviour : public Component {
public:
    // Reads the parts; runs before Awake, on the finished copy.
    virtual void WireParts(const PartBinder& parts) { (void)parts; }
};

// Named animation curves held by a template.
class Curves : public Component {
public:
    std::map<std::string, Scene::AnimationCurve, std::less<>> Named;
};

// Remembers the template node an object was built from (for Instantiate of an object).
struct TemplateNode;
class TemplateSource : public Component {
public:
    std::shared_ptr<const TemplateNode> Node;
};

class BehaviourRegistry {
public:
    using Factory = std::function<std::shared_ptr<ViewBehaviour>()>;
    static BehaviourRegistry& Shared();
    void Register(std::string className, Factory factory);
    template <class T>
    void Register(std::string className) {
        Register(std::move(className), [] { return std::make_shared<T>(); });
    }
    bool Has(std::string_view className) const;
    // Null for a class never registered.
    std::shared_ptr<ViewBehaviour> Make(std::string_view className) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, Factory, std::less<>> _factories;
};

// A node of an element tree. `build` steps set up the object's components after its rect;
// `wire` steps run once the whole copy exists (references by path such as a scroll view's
// content).
struct TemplateNode {
    std::string name;
    bool active = true;
    std::string layer{kUILayer};
    bool rect = true;
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position, size;
    Vector3 scale{1, 1, 1};
    float rotation = 0;
    std::vector<std::function<void(SceneObject&)>> build;
    std::vector<std::function<void(SceneObject&)>> wire;
    struct Behaviour {
        std::string className;
        std::map<std::string, std::string, std::less<>> parts;
    };
    std::vector<Behaviour> behaviours;
    std::vector<std::shared_ptr<TemplateNode>> children;
    // Counts this node and every node below.
    std::size_t Count() const;
};
using TemplatePtr = std::shared_ptr<const TemplateNode>;

// Parses the JSON form (docs/UI.md); null with `error` set for a document it cannot read. Parts
// of a node it does not know are skipped with a console warning.
std::shared_ptr<TemplateNode> ParseTemplate(std::string_view json, std::string& error);

class TemplateRegistry {
public:
    static TemplateRegistry& Shared();
    void Register(std::string name, TemplatePtr tree);
    // Parses and registers (a bundle's or a test's template); false with a console warning.
    bool RegisterJson(std::string name, std::string_view json);
    void Unregister(std::string_view name);
    // The registered tree, else the packaged resource of that name (read once); null when none.
    TemplatePtr Find(std::string_view name);

    // A copy of the tree under `parent` (null: the top level). Null, with a console warning,
    // for an unknown template.
    std::shared_ptr<SceneObject> Instantiate(GameEngine& engine, std::string_view name, SceneObject* parent);
    // The copy of each of the tree root's children as a top-level object (a scene).
    std::vector<std::shared_ptr<SceneObject>> InstantiateScene(GameEngine& engine, std::string_view name);

private:
    std::mutex _mutex;
    std::map<std::string, TemplatePtr, std::less<>> _trees;
};

// Builds a copy of `node` under `parent`.
std::shared_ptr<SceneObject> Instantiate(GameEngine& engine, const TemplatePtr& node, SceneObject* parent);
// A copy of a built object under `parent`, as it stands now: built from its template node, then
// given the original's run-time state (active flags, geometry, colours, texts, sprites, toggles,
// inputs, canvas groups), children it lost removed and children it gained from other templates
// copied too, all before the copy wakes. Null for an object not built from a template.
std::shared_ptr<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent);

// "#RGB", "#RRGGBB" or "#RRGGBBAA"; none otherwise.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace Platform::UI
