/*
 * Turns a current value and a maximum into a caption and a fill width. SetProgress first brings
 * both numbers into range, then writes the caption in the form WireParts chose, and leaves the
 * drawing to the ProgressFill on the fill's object. Caption and fill are each optional.
 */
#include "Project/UI/Impl/View/Common/ProgressBarBehaviour.h"

#include "Project/UI/Impl/View/Common/ProgressFill.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Text/Invariant.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Project::UI {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<ProgressBarBehaviour>(ProgressBarBehaviour::ClassName);
    return true;
}();

std::string General(float value) {
    return Platform::Invariant::Format(value, "G7");
}
}  // namespace

void ProgressBarBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    if (auto fill = parts.Object("transformProgress")) TransformProgress = Platform::UI::RectOf(*fill);
    TxtProgress = parts.Get<Platform::UI::Text>("txtProgress");
    if (const auto type = parts.Setting("type")) {
        if (*type == "CurrentMax")
            EnumType = ProgressBarType::CurrentMax;
        else if (*type == "Percent")
            EnumType = ProgressBarType::Percent;
        else
            Engine::Utils::Log::Warn("Unknown progress bar type {0}", *type);
    }
}

void ProgressBarBehaviour::SetProgress(float current, float max) {
    // NaN fails the first comparison and infinity the second, so neither reaches the divisions.
    const bool validMax = max > 0 && std::isfinite(max);
    if (!validMax) Engine::Utils::Log::Warn("A progress bar got the maximum {0}; it shows as empty", max);
    // NaN is replaced before the clamp, which would let it through. With 12 of 10, c becomes 10
    // and the caption reads "10/10".
    const float c = validMax ? std::clamp(std::isnan(current) ? 0.0f : current, 0.0f, max) : 0.0f;
    const double ratio = validMax ? static_cast<double>(c) / static_cast<double>(max) : 0.0;

    if (TxtProgress) {
        if (EnumType == ProgressBarType::CurrentMax) {
            TxtProgress->SetText(General(c) + "/" + General(validMax ? max : 0.0f));
        } else if (EnumType == ProgressBarType::Percent) {
            // Rounding up lets any visible start count: 1 of 300 is 0.33 and shows "1%". As c is
            // at most max, the result stays within 0 to 100.
            const double percent =
                validMax ? std::ceil(100.0 * static_cast<double>(c) / static_cast<double>(max)) : 0.0;
            TxtProgress->SetText(std::to_string(static_cast<int>(percent)) + "%");
        }
    }

    // The fill takes the unrounded ratio, so 1 of 300 draws a third of a percent beside the "1%"
    // caption.
    if (TransformProgress) ProgressFill::Of(*TransformProgress).SetRatio(ratio);
}

}  // namespace Project::UI
