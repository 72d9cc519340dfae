/*
 * Small helpers for popup parts that accept a null object and then do nothing, so callers need not
 * check optional template parts. SetTerm and SetLiteral both go through LocalizeOf and so act on
 * the same component.
 */
#include "Project/UI/Impl/View/Common/PopupParts.h"

#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"

namespace Project::UI::PopupParts {

namespace {

// Adds the Localize component when the object has none, so any non-null object can take a term or
// a literal.
std::shared_ptr<Platform::UI::Localize> LocalizeOf(const ObjectPtr& object) {
    if (!object) return nullptr;
    auto localize = object->GetComponent<Platform::UI::Localize>();
    return localize ? localize : object->AddComponent<Platform::UI::Localize>();
}

}  // namespace

void OnClick(const ObjectPtr& object, std::function<void()> action) {
    if (!object) return;
    if (auto button = object->GetComponent<Platform::UI::Button>()) button->AddClickListener(std::move(action));
}

void SetActive(const ObjectPtr& object, bool active) {
    if (object) object->SetActive(active);
}

bool IsActive(const ObjectPtr& object) {
    // Reads the object's own flag, not the state of its parents; a null object counts as inactive.
    return object && object->IsActiveSelf();
}

void SetTerm(const ObjectPtr& object, const std::string& term) {
    if (auto localize = LocalizeOf(object)) localize->SetTerm(term);
}

void SetLiteral(const ObjectPtr& object, const std::string& text) {
    if (auto localize = LocalizeOf(object)) localize->SetLiteral(text);
}

}  // namespace Project::UI::PopupParts
