// Scene object and component operations beyond the engine's own bookkeeping (GameEngine.cpp).
#include "Platform/Engine/SceneObject.h"

#include "Platform/Engine/GameEngine.h"

#include <algorithm>

namespace Platform {

// The flag is stored even without an owner. The component is notified only when awake and active
// in the hierarchy, and _enableNotified keeps it from hearing the same state twice.
void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!_owner || _destroyed) return;
    _owner->_engine->MarkChanged(*_owner, true);
    if (!_awake || !_owner->IsActiveInHierarchy()) return;
    if (enabled && !_enableNotified) _owner->_engine->NotifyEnabled(*this, true);
    if (!enabled && _enableNotified) _owner->_engine->NotifyEnabled(*this, false);
}

void Component::MarkChanged() const {
    if (_owner) _owner->_engine->MarkChanged(*_owner);
}

std::shared_ptr<SceneObject> SceneObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index] : nullptr;
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _engine->_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& list = _parent ? _parent->_children : _engine->_roots;
    const std::size_t at = SiblingIndex();
    // SiblingIndex gives 0 for an empty list, so this return also keeps size() - 1 below from
    // wrapping around.
    if (at >= list.size()) return;
    index = std::min(index, list.size() - 1);
    if (index == at) return;
    // This copy keeps the object alive while the list lets go of it.
    auto self = list[at];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    // The index is the final position, counted after the removal: moving A to 2 in A B C D leaves
    // B C D, then B C A D.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    _engine->MarkChanged(*this, true);
}

void SceneObject::SetAsLastSibling() {
    const auto& list = _parent ? _parent->_children : _engine->_roots;
    if (!list.empty()) SetSiblingIndex(list.size() - 1);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = _parent; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

std::shared_ptr<SceneObject> SceneObject::FindDescendant(std::string_view name, bool includeInactive) const {
    std::shared_ptr<SceneObject> found;
    // The walk starts at this object, so it can itself be the match; parents come before their
    // children, and returning false ends the search at the first hit.
    Walk(includeInactive, [&](const SceneObject& o) {
        if (o._name == name) found = std::const_pointer_cast<SceneObject>(o.shared_from_this());
        return !found;
    });
    return found;
}

void SceneObject::Walk(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    // Ancestors are checked once here; further down, each object's own flag is enough, because the
    // recursion only gets there through active parents.
    if (_destroyed || (!includeInactive && !IsActiveInHierarchy())) return;
    WalkImpl(includeInactive, visit);
}

bool SceneObject::WalkImpl(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    // True skips this subtree but lets the siblings go on; only a false from visit ends the whole
    // walk.
    if (_destroyed || (!includeInactive && !_active)) return true;
    if (!visit(*this)) return false;
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (!_children[i]->WalkImpl(includeInactive, visit)) return false;
    return true;
}

// Takes the first component not destroyed whose AsTransform gives a result, and leaves _transform
// null when there is none.
void SceneObject::FindTransform() {
    _transform = nullptr;
    for (const auto& c : _components)
        if (!c->_destroyed)
            if ((_transform = c->AsTransform())) return;
}

void SceneObject::DestroyImmediate() {
    if (!_destroyed) _engine->DestroyNow(*this);
}

}  // namespace Platform
