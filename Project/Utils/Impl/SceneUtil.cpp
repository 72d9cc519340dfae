#include "Project/Utils/API/SceneUtil.h"

#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Scene/AlphaGroup.h"
#include "Platform/Scene/Tween.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Project::Utils {

using Platform::Scene::AlphaGroup;
using Platform::Scene::Texture2D;

namespace {

// The fade running on each alpha group: a new fade of a group stops the one before it, so two
// fades never fight over one alpha (a quick show after a slow hide must end shown).
struct RunningFade {
    std::weak_ptr<AlphaGroup> group;
    Platform::RoutineHandle routine;
};

std::vector<RunningFade>& RunningFades() {
    static std::vector<RunningFade> fades;
    return fades;
}

// Stops the fade running on the group, if any; answers whether one was running. Forgets fades
// that have ended and groups that are gone.
bool StopFade(const AlphaGroup* group) {
    auto& fades = RunningFades();
    bool stopped = false;
    for (const RunningFade& fade : fades) {
        if (fade.group.lock().get() == group && fade.routine.IsRunning()) {
            Engine::Utils::AsyncCall::StopRoutine(fade.routine);
            stopped = true;
        }
    }
    std::erase_if(fades, [&](const RunningFade& fade) {
        auto held = fade.group.lock();
        return !held || held.get() == group || !fade.routine.IsRunning();
    });
    return stopped;
}

}  // namespace

void SceneObjectUtil::SetActiveWithFadeAnimation(Platform::SceneObject& object, bool status, float time,
                                                 float delay, bool skipAnimate) {
    if (object.IsActiveSelf() == status) return;
    object.SetActive(status);
    auto group = object.GetComponent<AlphaGroup>();
    if (!group) return;
    const float target = status ? 1.0f : 0.0f;
    const bool interrupted = StopFade(group.get());
    if (skipAnimate) {
        // A fade cut short would leave the alpha half-way: the skipped change lands at once.
        if (interrupted) group->SetAlpha(target);
        return;
    }
    Platform::RoutineHandle routine =
        Engine::Utils::AsyncCall::StartRoutine(Platform::Scene::FadeAlpha(group, target, time, delay));
    if (routine.IsRunning()) RunningFades().push_back({group, routine});
}

std::shared_ptr<Texture2D> TextureUtil::MergeWithEqualSize(
    const std::vector<std::shared_ptr<Texture2D>>& textures) {
    if (textures.empty() || !textures.front()) return nullptr;
    const Texture2D& first = *textures.front();
    std::vector<Platform::Scene::Color32> pixels = first.GetPixels32();
    for (std::size_t i = 1; i < textures.size(); ++i) {
        const auto& layer = textures[i];
        if (!layer || layer->Width() != first.Width() || layer->Height() != first.Height()) {
            Engine::Utils::Log::Error("A texture with invalid size has been found");
            continue;
        }
        const auto over = layer->GetPixels32();
        for (std::size_t p = 0; p < pixels.size(); ++p)
            if (over[p].a != 0) pixels[p] = over[p];
    }
    auto merged = std::make_shared<Texture2D>(first.Width(), first.Height(),
                                              Platform::Scene::TextureFormat::RGBA32, true);
    merged->SetPixels32(pixels);
    merged->Apply();
    return merged;
}

TransformData TransformUtil::Convert(const Platform::Scene::Transform& transform) {
    const auto* rect = dynamic_cast<const Platform::Scene::RectTransform*>(&transform);
    if (!rect)
        throw std::invalid_argument("TransformUtil.Convert needs a UI element's transform (a RectTransform)");
    return TransformData{rect->Position(), rect->Rotation(),    rect->GetLocalPosition(),
                         rect->LocalScale, rect->LocalRotation, rect->SizeDelta};
}

}  // namespace Project::Utils
