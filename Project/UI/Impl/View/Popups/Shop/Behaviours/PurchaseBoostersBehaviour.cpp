/*
 * Collects numbered template parts into tabs, rows and booster entries, then fills the amounts and
 * spreads the visible entries over the rows. WireParts has to run first, because the other methods
 * work on the lists it builds; with empty lists they change nothing on screen. SetBoosters first
 * decides which entries show, then moves them into rows, and last switches the rows and their
 * width control to match. OnDestroy detaches the click listeners and drops all the parts.
 */
#include "Project/UI/Impl/View/Popups/Shop/Behaviours/PurchaseBoostersBehaviour.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Widgets/Widgets.h"

namespace Project::UI {

using Engine::Utils::Log;

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<PurchaseBoostersBehaviour>(
        PurchaseBoostersBehaviour::ClassName);
    return true;
}();

// Asks for prefix0, prefix1 and so on until one is missing, so numbering must start at 0 without
// gaps: with row0, row1 and row3 only two rows are found. The callback runs before the object is
// moved into the result.
template <class F>
std::vector<std::shared_ptr<Platform::SceneObject>> Numbered(const Platform::UI::PartBinder& parts,
                                                              const std::string& prefix, F&& each) {
    std::vector<std::shared_ptr<Platform::SceneObject>> objects;
    for (int i = 0;; ++i) {
        auto object = parts.Object(prefix + std::to_string(i));
        if (!object) break;
        each(i, object);
        objects.push_back(std::move(object));
    }
    return objects;
}
}  // namespace

void PurchaseBoostersBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    Tabs = Numbered(parts, "tab", [](int, const auto&) {});
    Rows = Numbered(parts, "row", [](int, const auto&) {});
    // Entries are appended by the callback below, so a repeated wiring would double them without
    // this; the tabs and rows are simply assigned anew.
    Boosters.clear();
    Numbered(parts, "booster", [&](int i, const std::shared_ptr<Platform::SceneObject>& root) {
        const std::string part = "booster" + std::to_string(i);
        // An entry without a name setting is kept with an empty name, and one without an amount
        // text keeps a null pointer, which SetBoosters tests before writing.
        Boosters.push_back({parts.Setting(part + ".name").value_or(std::string()), root,
                            parts.Get<Platform::UI::Text>(part + ".amount")});
    });
    _txtTickets = parts.Get<Platform::UI::Text>("txtTickets");
    _btnClose = parts.Get<Platform::UI::Button>("btnClose");
    _btnContinue = parts.Get<Platform::UI::Button>("btnContinue");
    if (_btnClose) _closeListener = _btnClose->AddClickListener([this] { OnClose(); });
    if (_btnContinue) _continueListener = _btnContinue->AddClickListener([this] { OnContinue(); });
}

void PurchaseBoostersBehaviour::SetActiveTab(int tabId) {
    // An id outside the list matches no tab, so all of them are hidden.
    for (std::size_t i = 0; i < Tabs.size(); ++i)
        if (Tabs[i]) Tabs[i]->SetActive(static_cast<int>(i) == tabId);
}

void PurchaseBoostersBehaviour::SetTickets(std::int32_t amount) {
    if (_txtTickets) _txtTickets->SetText("+" + std::to_string(amount));
}

void PurchaseBoostersBehaviour::SetBoosters(const std::optional<PurchaseGoods>& amounts) {
    // Holds pointers into Boosters, so that list must not grow or shrink while this method runs.
    std::vector<const PurchaseBooster*> shown;
    for (const PurchaseBooster& booster : Boosters) {
        if (!amounts) {
            shown.push_back(&booster);
            continue;
        }
        // The search goes from configured entries to goods, so goods whose name has no entry in
        // the template are not shown.
        const auto found = amounts->find(booster.Name);
        if (found != amounts->end()) {
            if (booster.TxtAmount) booster.TxtAmount->SetText("+" + std::to_string(found->second));
            if (booster.ObjRoot) booster.ObjRoot->SetActive(true);
            shown.push_back(&booster);
        } else if (booster.ObjRoot) {
            booster.ObjRoot->SetActive(false);
        }
    }
    const int shownCount = static_cast<int>(shown.size());
    const int rowCount = static_cast<int>(Rows.size());
    if (rowCount == 0) {
        if (shownCount > 0) Log::Warn("The purchase popup has no booster row; no booster is placed");
        return;
    }
    const int configured = static_cast<int>(Boosters.size());
    // With 7 shown, 12 configured and 3 rows, a row takes (12 + 2) / 3 = 4: four entries, then
    // three, and the last row is hidden. Past six, configured is at least 7, so the length is
    // never zero and the rows always hold everything. The clamp below therefore acts only with a
    // single row and four to six entries.
    const int rowLength = shownCount > 6 ? (configured + rowCount - 1) / rowCount : NumStartResize;
    bool overflowed = false;
    for (int i = 0; i < shownCount; ++i) {
        int row = i / rowLength;
        if (row >= rowCount) {
            row = rowCount - 1;
            overflowed = true;
        }
        if (shown[static_cast<std::size_t>(i)]->ObjRoot && Rows[static_cast<std::size_t>(row)])
            (void)shown[static_cast<std::size_t>(i)]->ObjRoot->SetParent(Rows[static_cast<std::size_t>(row)].get());
    }
    if (overflowed) Log::Warn("The purchase popup's rows cannot hold {0} boosters; the last row takes the rest", shownCount);
    // Rounded up: 4 entries at 3 to a row need 2 rows, and 0 entries need none, which hides every
    // row.
    const int activeRows = (shownCount + rowLength - 1) / rowLength;
    for (int r = 0; r < rowCount; ++r) {
        const auto& row = Rows[static_cast<std::size_t>(r)];
        if (!row) continue;
        row->SetActive(r < activeRows);
        // The child count is read after the entries have been moved, so this loop must follow the
        // placement loop.
        if (auto layout = row->GetComponent<Platform::UI::LayoutGroup>())
            layout->ControlChildWidth = static_cast<int>(row->ChildCount()) > NumStartResize;
    }
}

void PurchaseBoostersBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}
void PurchaseBoostersBehaviour::OnContinue() {
    // Continue ends in the same action as close; the view does not tell its owner which button was
    // pressed.
    if (CloseAction) CloseAction();
}

void PurchaseBoostersBehaviour::OnDestroy() {
    // The listeners capture this, so they are removed while the button pointers are still held;
    // the base class is torn down last.
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    if (_btnContinue) _btnContinue->RemoveClickListener(_continueListener);
    _btnClose = _btnContinue = nullptr;
    _txtTickets = nullptr;
    Tabs.clear();
    Rows.clear();
    Boosters.clear();
    VeltraUIComponentBehaviour::OnDestroy();
}

}  // namespace Project::UI
