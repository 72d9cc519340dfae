#pragma once
// A progress bar: a fill rect that shrinks from the full bar's width, keeping the full bar's
// left edge, and a caption in percent or as current/maximum. The fill follows its bar through a
// re-layout (ProgressFill).
//
// Template: behaviour "ProgressBarBehaviour" with parts "transformProgress" (the fill),
// "txtProgress" (the caption) and the setting "type" ("Percent", the default, or "CurrentMax").
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Project::UI {

enum class ProgressBarType : std::int32_t { Percent = 0, CurrentMax = 1 };

class ProgressBarBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "ProgressBarBehaviour";

    std::shared_ptr<Platform::UI::RectTransform> TransformProgress;
    std::shared_ptr<Platform::UI::Text> TxtProgress;
    ProgressBarType EnumType = ProgressBarType::Percent;

    // `current` is clamped to [0, max]. The percent caption is the ceiling of 100 * c / max taken
    // in double with the product first (3 of 5 is 60%, never 61%). A maximum of 0 or below (the
    // empty record of a level the catalogue lacks) draws an empty bar with "0%" or "0/max" and
    // one warning, rather than dividing by it.
    void SetProgress(float current, float max);

    void WireParts(const Platform::UI::PartBinder& parts) override;
};

}  // namespace Project::UI
