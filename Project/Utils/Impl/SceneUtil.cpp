#include "Project/Utils/Impl/SceneUtil.h"

#include "Engine/Utils/Impl/AsyncCall.h"
#include "Engine/Utils/Impl/Log.h"
#include "Platform/Scene/AlphaGroup.h"
#include "Platform/Scene/Tween.h"

#include <stdexcept>

namespace Project::Utils {

using Platform::Scene::AlphaGroup;
using Platform::Scene::Texture2D;

void SceneObjectUtil::SetActiveWithFadeAnimation(Platform::SceneObject& object, bool status, float time, float delay,
                                                 bool skipAnimate) {
    if (object.IsActiveSelf() == status) return;
    object.SetActive(status);
    if (skipAnimate) return;
    auto group = object.GetComponent<AlphaGroup>();
    if (!group) return;
    Engine::Utils::AsyncCall::StartRoutine(Platform::Scene::FadeAlpha(group, status ? 1.0f : 0.0f, time, delay));
}

std::shared_ptr<Texture2D> TextureUtil::MergeWithEqualSize(const std::vector<std::shared_ptr<Texture2D>>& textures) {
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
    auto merged = std::make_shared<Texture2D>(first.Width(), first.Height(), Platform::Scene::TextureFormat::RGBA32, true);
    merged->SetPixels32(pixels);
    merged->Apply();
    return merged;
}

TransformData TransformUtil::Convert(const Platform::Scene::Transform& transform) {
    const auto* rect = dynamic_cast<const Platform::Scene::RectTransform*>(&transform);
    if (!rect) throw std::invalid_argument("TransformUtil.Convert needs a UI element's transform (a RectTransform)");
    return TransformData{rect->Position(),   rect->Rotation(),      rect->GetLocalPosition(),
                         rect->LocalScale,   rect->LocalRotation,   rect->SizeDelta};
}

}  // namespace Project::Utils
