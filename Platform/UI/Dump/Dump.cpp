/*
 * Writes the scene as indented text, with a line for each object it reaches that is alive and
 * active. DumpTree picks the main camera and the starting objects, Line writes one object and
 * recurses into its children, and QuoteCut shortens and escapes the free text they show.
 */
#include "Platform/UI/Dump/Dump.h"

#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cmath>

namespace Platform::UI {
namespace {

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::string Int(float v) {
    return std::to_string(static_cast<long>(std::lround(v)));
}

void Line(const SceneObject& o, int depth, const Camera* camera, std::string& out) {
    // Returning here drops the whole subtree, as children are reached only through their parent.
    // That is why the object's own active flag is enough below the starting object.
    if (!o.IsActiveSelf() || !o.IsAlive()) return;
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += o.Name();
    if (auto rect = RectOf(o)) {
        auto r = rect->WorldRect();
        // Only the corner is converted: the camera shifts points without scaling, so width and
        // height stay as they are.
        if (camera) {
            const auto a = camera->WorldToScreenPoint({r.x, r.y, 0});
            r.x = a.x, r.y = a.y;
        }
        out += " rect=(" + Int(r.x) + "," + Int(r.y) + "," + Int(r.width) + "," + Int(r.height) + ")";
    }
    if (auto text = o.GetComponent<Text>(); text && text->IsEnabled())
        out += " text=" + QuoteCut(text->VisibleText());
    if (auto image = o.GetComponent<Image>(); image && !image->Sprite().empty())
        out += " image=" + QuoteCut(image->Sprite());
    if (auto input = o.GetComponent<InputField>()) out += " input=" + QuoteCut(input->Text());
    if (auto toggle = o.GetComponent<Toggle>()) out += toggle->IsOn() ? " toggle=on" : " toggle=off";
    if (auto button = o.GetComponent<Button>()) out += " button";
    if (auto selectable = o.GetComponent<Selectable>(); selectable && !selectable->IsInteractableNow())
        out += " disabled";
    if (auto animator = o.GetComponent<Animator>()) out += " animator=" + QuoteCut(animator->CurrentState());
    // Full alpha is left out; 0.5 prints as alpha=50%.
    if (auto group = o.GetComponent<Scene::AlphaGroup>(); group && group->Alpha() < 1)
        out += " alpha=" + std::to_string(static_cast<int>(std::lround(group->Alpha() * 100))) + "%";
    out += '\n';
    for (const auto& child : o.Children()) Line(*child, depth + 1, camera, out);
}

}  // namespace

std::string QuoteCut(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so the limit is in code points and
        // the cut never splits one. With limit 60, a text of 60 stays whole and the 61st brings
        // the dots. Added backslashes do not count.
        if ((c & 0xC0) != 0x80 && count++ == limit) {
            out += "...";
            break;
        }
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += static_cast<char>(c);
    }
    return out + "\"";
}

std::string DumpTree(const GameEngine& engine, const SceneObject* root) {
    const auto camera = MainCamera(engine);
    std::string out;
    if (root) {
        Line(*root, 0, camera.get(), out);
        return out;
    }
    for (const auto& top : engine.RootObjects()) Line(*top, 0, camera.get(), out);
    return out;
}

}  // namespace Platform::UI
