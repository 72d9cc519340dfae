#pragma once
// What the popups' views and mediators share (the settings, support, social and gift center
// families, and the tabbed popups' base): wiring a button's click, showing and hiding a part,
// putting a term on a text, the click sound every button plays before it acts, and the latch that
// lets only the first answer of a question popup count.
//
//     _answer.Take() ? (SendNotice(...), Close()) : void();   // a second press does nothing
#include "Framework/Patterns/Communicator.h"
#include "Platform/Engine/SceneObject.h"

#include <functional>
#include <memory>
#include <string>

namespace Project::UI::PopupParts {

using ObjectPtr = std::shared_ptr<Platform::SceneObject>;

// The object's Button calls `action` on each click; an object without one is left alone.
void OnClick(const ObjectPtr& object, std::function<void()> action);
void SetActive(const ObjectPtr& object, bool active);
bool IsActive(const ObjectPtr& object);
// The text shows the term in the current language (and follows language changes).
void SetTerm(const ObjectPtr& object, const std::string& term);
// The text shows `text` as written.
void SetLiteral(const ObjectPtr& object, const std::string& text);

// A question popup hides through its animation after an answer, and its buttons stay pressable
// meanwhile; the first answer takes the latch, later ones find it taken.
class AnswerLatch {
public:
    [[nodiscard]] bool Take() {
        if (_taken) return false;
        _taken = true;
        return true;
    }
    bool Taken() const { return _taken; }

private:
    bool _taken = false;
};

}  // namespace Project::UI::PopupParts
