#pragma once
// The success popup's view: tab 0 lists the boosters received in rows, tab 1 shows the tickets
// received. While at most six entries show, a row holds three; past six the entries spread over
// the rows (the configured entries divided by the rows, rounded up, to a row). A row lets its
// layout set its children's widths only when it holds more than three children.
//
// An entry whose row index lies past the last row goes into the last row, and with no row at all
// nothing is placed (one warning each), so a template with too few rows never indexes past them.
//
// Template: behaviour "PurchaseBoostersBehaviour" with the parts "tab{i}", "row{i}" (each with a
// horizontal LayoutGroup), "booster{i}" (an entry's root, with the setting "booster{i}.name" and
// the part "booster{i}.amount"), "txtTickets", "btnClose" and "btnContinue".
#include "Engine/UI/API/VeltraUIViews.h"
#include "Project/UI/API/PurchaseSuccess.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

class PurchaseBoostersBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "PurchaseBoostersBehaviour";
    static constexpr int NumStartResize = 3;

    struct PurchaseBooster {
        std::string Name;
        std::shared_ptr<Platform::SceneObject> ObjRoot;
        std::shared_ptr<Platform::UI::Text> TxtAmount;
    };

    std::vector<std::shared_ptr<Platform::SceneObject>> Tabs;
    std::vector<PurchaseBooster> Boosters;
    std::vector<std::shared_ptr<Platform::SceneObject>> Rows;

    int CountTabs() const { return static_cast<int>(Tabs.size()); }
    void SetActiveTab(int tabId);
    // "+" and the amount.
    void SetTickets(std::int32_t amount);
    // Shows the configured entries the goods name ("+" and the count) and lays them out in the
    // rows; without goods every entry stays as it is and all are laid out.
    void SetBoosters(const std::optional<PurchaseGoods>& amounts);
    void OnClose();
    void OnContinue();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Text> _txtTickets;
    std::shared_ptr<Platform::UI::Button> _btnClose, _btnContinue;
    std::uint64_t _closeListener = 0, _continueListener = 0;
};

}  // namespace Project::UI
