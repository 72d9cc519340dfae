#include "Platform/Screen/Painter.h"

#include "Platform/Screen/Pixels.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace Platform::Screen {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

// The texts' font at `fontSize` pixels. Scripts the family lacks (Japanese, Chinese) are drawn by
// fontconfig's fallback from whichever installed font has their glyphs.
PangoFontDescription* TextFont(float fontSize) {
    PangoFontDescription* font = pango_font_description_from_string(kFontFamily);
    pango_font_description_set_absolute_size(font, fontSize * PANGO_SCALE);
    return font;
}

// An object's world placement, composed through its parents as Transform composes it (the same
// operations in the same order, so the same numbers), but each parent's worked out once.
struct WorldPlacement {
    Scene::Vector3 position;
    Scene::Quaternion rotation;
    Scene::Vector3 scale{1, 1, 1};
    // Transform::TransformPoint through the kept placement.
    Scene::Vector3 TransformPoint(const Scene::Vector3& local) const {
        return position + rotation.Rotate({local.x * scale.x, local.y * scale.y, local.z * scale.z});
    }
};

// The element's local space (pivot at the origin, y up) to device pixels (origin top-left, y
// down) through the camera; false when the placement is degenerate (a scale of 0).
bool LocalToDevice(const WorldPlacement& placement, const UI::Camera* camera, int screenHeight,
                   cairo_matrix_t& m) {
    const auto screen = [&](Scene::Vector3 local) {
        const auto world = placement.TransformPoint(local);
        return camera ? camera->WorldToScreenPoint(world) : Scene::Vector2{world.x, world.y};
    };
    const auto o = screen({0, 0, 0}), ex = screen({1, 0, 0}) - o, ey = screen({0, 1, 0}) - o;
    cairo_matrix_init(&m, ex.x, -ex.y, ey.x, -ey.y, o.x, static_cast<double>(screenHeight) - o.y);
    const double det = m.xx * m.yy - m.xy * m.yx;
    return std::isfinite(det) && std::abs(det) > 1e-9;
}

// A text line laid out once and kept, with the transformation it was laid out for.
struct HeldLayout {
    PangoLayout* layout = nullptr;
    cairo_matrix_t matrix{};
    bool updated = false;
};

// Each element's local space in device pixels and its rect, worked out once a picture: the walk
// up the parents costs more than the drawing of a small element.
class Placements {
public:
    struct Placement {
        bool ok = false;
        cairo_matrix_t matrix{};
        Scene::Rect rect;
    };
    void Begin(const UI::Camera* camera, int screenHeight) {
        _camera = camera, _height = screenHeight;
        _known.clear();
        _world.clear();
    }
    const Placement& Of(const SceneObject& object) {
        auto [it, added] = _known.try_emplace(&object);
        if (added) {
            const auto rect = UI::RectOf(object);
            if (rect && LocalToDevice(WorldOf(object, *rect), _camera, _height, it->second.matrix)) {
                it->second.ok = true;
                it->second.rect = rect->GetRect();
            }
        }
        return it->second;
    }

private:
    // Transform::Position, Rotation and LossyScale, with each parent's placement kept: walking up
    // the parents again for every element (and every corner) cost more than drawing small ones.
    const WorldPlacement& WorldOf(const SceneObject& object, const Scene::Transform& transform) {
        if (const auto it = _world.find(&object); it != _world.end()) return it->second;
        WorldPlacement placement;
        const Scene::Vector3 local = transform.GetLocalPosition();
        const SceneObject* parent = object.Parent();
        const Scene::Transform* parentTransform = parent ? parent->GetTransform() : nullptr;
        if (!parentTransform) {
            placement = {local, transform.LocalRotation, transform.LocalScale};
        } else {
            const WorldPlacement p = WorldOf(*parent, *parentTransform);
            const Scene::Vector3 scaled{local.x * p.scale.x, local.y * p.scale.y, local.z * p.scale.z};
            const Scene::Vector3 rotated = p.rotation.Rotate(scaled);
            placement.position = {p.position.x + rotated.x, p.position.y + rotated.y, p.position.z + rotated.z};
            placement.rotation = p.rotation * transform.LocalRotation;
            placement.scale = {p.scale.x * transform.LocalScale.x, p.scale.y * transform.LocalScale.y,
                               p.scale.z * transform.LocalScale.z};
        }
        return _world.insert_or_assign(&object, placement).first->second;
    }

    const UI::Camera* _camera = nullptr;
    int _height = 0;
    std::unordered_map<const SceneObject*, Placement> _known;
    std::unordered_map<const SceneObject*, WorldPlacement> _world;
};

// The device pixels an element's rect (grown by `grow` local units each way) may touch: the
// bounding box of its corners, one pixel wider each side for the antialiased edges.
cairo_rectangle_int_t DeviceBoxOf(const SceneObject& object, Placements& placements, float grow) {
    const auto& placement = placements.Of(object);
    if (!placement.ok) return {0, 0, 0, 0};
    const cairo_matrix_t m = placement.matrix;
    const auto r = placement.rect;
    const double xs[2] = {r.x - grow, r.x + r.width + grow}, ys[2] = {r.y - grow, r.y + r.height + grow};
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (double x : xs)
        for (double y : ys) {
            double dx = x, dy = y;
            cairo_matrix_transform_point(&m, &dx, &dy);
            x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
        }
    constexpr double kLimit = 1 << 24;
    if (!(x1 > -kLimit && y1 > -kLimit && x0 < kLimit && y0 < kLimit)) return {0, 0, 0, 0};
    x0 = std::max(x0, -kLimit), y0 = std::max(y0, -kLimit), x1 = std::min(x1, kLimit), y1 = std::min(y1, kLimit);
    const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

}  // namespace

struct Painter::Impl {
    ~Impl() {
        for (auto& [key, held] : _layouts) g_object_unref(held.layout);
        ForgetTextures();
    }
    void ForgetTextures() {
        ForgetScaled();
        for (auto& [key, entry] : _textures) cairo_surface_destroy(entry.surface);
        _textures.clear();
    }
    void ForgetScaled() {
        for (auto& [key, surface] : _scaled) cairo_surface_destroy(surface);
        _scaled.clear();
    }
    // Destroys a texture surface and the scaled copies made of it.
    void DestroyTexture(cairo_surface_t* surface) {
        const auto from = _scaled.lower_bound({surface, std::numeric_limits<int>::min(), 0});
        auto to = from;
        while (to != _scaled.end() && std::get<0>(to->first) == surface) cairo_surface_destroy((to++)->second);
        _scaled.erase(from, to);
        cairo_surface_destroy(surface);
    }

    // `surface` scaled once to `width` x `height` pixels with the filter that scales well. That
    // filter is costly (a box filter over every source pixel), and a frame draws the same pictures
    // at the same sizes again and again, so each size is scaled once and then only copied.
    cairo_surface_t* ScaledCopy(cairo_surface_t* surface, int width, int height) {
        const ScaledKey key{surface, width, height};
        if (const auto it = _scaled.find(key); it != _scaled.end()) return it->second;
        if (_scaled.size() >= kMaxScaled) ForgetScaled();  // sizes seen long ago go; they come back on use
        cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(made);
            return nullptr;
        }
        cairo_t* cr = cairo_create(made);
        cairo_scale(cr, static_cast<double>(width) / cairo_image_surface_get_width(surface),
                    static_cast<double>(height) / cairo_image_surface_get_height(surface));
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        _scaled[key] = made;
        return made;
    }

    // Sets the element's local space as the current matrix; false when it cannot be drawn.
    bool Enter(const SceneObject& object) {
        const auto& placement = _placements.Of(object);
        if (!placement.ok) return false;
        cairo_set_matrix(_cr, &placement.matrix);
        _rect = placement.rect;
        return true;
    }

    void Clip(const SceneObject& object) {
        if (!Enter(object)) {
            cairo_identity_matrix(_cr);
            cairo_rectangle(_cr, 0, 0, 0, 0);
        } else {
            cairo_rectangle(_cr, _rect.x, _rect.y, _rect.width, _rect.height);
        }
        cairo_clip(_cr);
    }

    void Paint(const SceneObject& object, float groupAlpha, const std::vector<const SceneObject*>& clips) {
        const auto mask = object.GetComponent<UI::Mask>();
        if (mask && mask->IsEnabled() && !mask->ShowMaskGraphic) return;
        const auto outline = object.GetComponent<UI::Outline>();
        for (const auto& component : object.Components()) {
            if (!component->IsAlive() || !component->IsEnabled()) continue;
            const auto* graphic = dynamic_cast<const UI::Graphic*>(component.get());
            if (!graphic || dynamic_cast<const UI::HitArea*>(graphic)) continue;
            const float alpha = graphic->GetColor().a * groupAlpha;
            if (alpha <= 0) continue;
            cairo_save(_cr);
            for (const auto* clip : clips) Clip(*clip);
            // The innermost mask with a picture shapes the drawing by its alpha; the others clip
            // to their rects.
            const SceneObject* shaper = nullptr;
            std::optional<SpritePixels> shape;
            for (auto it = clips.rbegin(); it != clips.rend() && !shaper; ++it)
                if ((shape = MaskShape(**it))) shaper = *it;
            if (shaper) cairo_push_group(_cr);
            if (Enter(object)) {
                const bool withOutline = outline && outline->IsEnabled() && outline->EffectColor.a > 0;
                if (const auto* text = dynamic_cast<const UI::Text*>(graphic))
                    DrawText(*text, alpha, withOutline ? outline.get() : nullptr);
                else
                    DrawImage(*graphic, alpha, withOutline ? outline.get() : nullptr);
            }
            if (shaper) {
                cairo_identity_matrix(_cr);
                cairo_pop_group_to_source(_cr);
                if (cairo_surface_t* surface = TextureSurface(shape->texture, shape->uv, {1, 1, 1, 1});
                    surface && Enter(*shaper))
                    MaskWith(surface, _rect, shape->uv);
            }
            cairo_restore(_cr);
        }
    }

    // The device pixels the element's painting leaves opaque in its own colour, whatever lay
    // under them: an unclipped, unturned flat image of full alpha covers its whole pixels.
    std::optional<PixelRect> OpaqueInside(const SceneObject& object, float groupAlpha,
                                          const std::vector<const SceneObject*>& clips) {
        if (groupAlpha < 1 || !clips.empty()) return std::nullopt;
        const auto image = object.GetComponent<UI::Image>();
        if (!image || !image->IsAlive() || !image->IsEnabled() || image->GetColor().a < 1) return std::nullopt;
        if (const auto mask = object.GetComponent<UI::Mask>(); mask && mask->IsEnabled() && !mask->ShowMaskGraphic)
            return std::nullopt;
        if (!image->Sprite().empty() && *_sprites && (*_sprites)("", image->Sprite())) return std::nullopt;
        const auto& placement = _placements.Of(object);
        if (!placement.ok) return std::nullopt;
        Scene::Rect r = placement.rect;
        r.width *= image->FillAmount();
        cairo_rectangle_int_t inside;
        if (!WholePixelsIn(placement.matrix, r, inside)) return std::nullopt;
        return PixelRect{inside.x, inside.y, inside.width, inside.height};
    }

    // The picture of a mask on `object`: its texture, else its sprite when loaded; none for a
    // mask without one (or no mask: a scroll view's viewport).
    std::optional<SpritePixels> MaskShape(const SceneObject& object) const {
        const auto mask = object.GetComponent<UI::Mask>();
        if (!mask || !mask->IsEnabled()) return std::nullopt;
        if (mask->Texture) return SpritePixels{mask->Texture, {0, 0, 1, 1}};
        if (!mask->Sprite.empty() && *_sprites) return (*_sprites)("", mask->Sprite);
        return std::nullopt;
    }

    // Paints the current source through the alpha of the texture's uv part over `r` (local).
    void MaskWith(cairo_surface_t* surface, const Scene::Rect& r, const Scene::Rect& uv) {
        if (r.width <= 0 || r.height <= 0 || uv.width == 0 || uv.height == 0) return;
        const double w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        const double a = uv.width * w / r.width, c = -uv.height * h / r.height;
        const double b = uv.x * w - r.x * a, d = h * (1 - uv.y) + h * uv.height * r.y / r.height;
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_matrix_t m;
        cairo_matrix_init(&m, a, 0, 0, c, b, d);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
        cairo_clip(_cr);
        cairo_mask(_cr, pattern);
        cairo_pattern_destroy(pattern);
    }

    void FlatRect(const Scene::Rect& r, Color c, float alpha) {
        cairo_set_source_rgba(_cr, c.r, c.g, c.b, alpha);
        cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
        cairo_fill(_cr);
    }

    // The texture's uv part drawn into `r` (local, y up). A part of an atlas is sampled from a
    // sub-surface of just that part, so the filter pads with the sprite's own edge instead of
    // blending in its neighbours on the atlas (or the atlas's empty margin) when it is scaled.
    // A whole picture drawn unrotated at another size is drawn from its copy scaled to the size it
    // covers on screen.
    void TextureRect(cairo_surface_t* surface, const Scene::Rect& r, const Scene::Rect& uv, float alpha) {
        if (r.width <= 0 || r.height <= 0 || uv.width == 0 || uv.height == 0) return;
        const bool wholePicture = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
        cairo_filter_t filter = CAIRO_FILTER_GOOD;
        if (cairo_matrix_t ctm; wholePicture && (cairo_get_matrix(_cr, &ctm), ctm.xy == 0 && ctm.yx == 0)) {
            const long width = std::lround(std::abs(r.width * ctm.xx)), height = std::lround(std::abs(r.height * ctm.yy));
            const bool sameSize = width == cairo_image_surface_get_width(surface) &&
                                  height == cairo_image_surface_get_height(surface);
            if (!sameSize && width >= 1 && height >= 1 && width <= kMaxScaledSide && height <= kMaxScaledSide)
                if (cairo_surface_t* scaled = ScaledCopy(surface, static_cast<int>(width), static_cast<int>(height))) {
                    surface = scaled;
                    filter = CAIRO_FILTER_BILINEAR;  // at about one to one, where it costs little
                }
        }
        const double w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        const double a = uv.width * w / r.width, c = -uv.height * h / r.height;
        double b = uv.x * w - r.x * a, d = h * (1 - uv.y) + h * uv.height * r.y / r.height;
        cairo_surface_t* part = nullptr;
        const bool whole = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
        if (!whole && uv.width > 0 && uv.height > 0) {
            const double x0 = std::round(uv.x * w), y0 = std::round(h * (1 - uv.y - uv.height));
            const double pw = std::round(uv.width * w), ph = std::round(uv.height * h);
            if (pw >= 1 && ph >= 1 && x0 >= 0 && y0 >= 0 && x0 + pw <= w && y0 + ph <= h) {
                part = cairo_surface_create_for_rectangle(surface, x0, y0, pw, ph);
                b -= x0;
                d -= y0;
            }
        }
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part ? part : surface);
        cairo_matrix_t m;
        cairo_matrix_init(&m, a, 0, 0, c, b, d);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, filter);
        cairo_save(_cr);
        cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
        cairo_clip(_cr);
        cairo_set_source(_cr, pattern);
        cairo_paint_with_alpha(_cr, alpha);
        cairo_restore(_cr);
        cairo_pattern_destroy(pattern);
        if (part) cairo_surface_destroy(part);
    }

    void DrawImage(const UI::Graphic& graphic, float alpha, const UI::Outline* outline) {
        Scene::Rect r = _rect;
        const Color color = graphic.GetColor();
        std::optional<SpritePixels> pixels;
        if (const auto* image = dynamic_cast<const UI::Image*>(&graphic)) {
            if (!image->Sprite().empty() && *_sprites) pixels = (*_sprites)("", image->Sprite());
            r.width *= image->FillAmount();
        } else if (const auto* raw = dynamic_cast<const UI::RawImage*>(&graphic)) {
            if (auto texture = raw->Texture()) pixels = SpritePixels{texture, raw->UvRect()};
        }
        Scene::Rect uv = pixels ? pixels->uv : Scene::Rect{0, 0, 1, 1};
        cairo_surface_t* surface = pixels && pixels->texture ? TextureSurface(pixels->texture, uv, color) : nullptr;
        if (outline) {
            // An opaque flat rect covers whatever is drawn under its whole pixels, so the outline's
            // four copies are drawn only around them (a card's outline would otherwise fill the
            // card four times over).
            cairo_rectangle_int_t inside{0, 0, 0, 0};
            const bool covered = !surface && alpha >= 1 && WholePixelsOf(r, inside);
            for (const auto& [sx, sy] :
                 {std::pair{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}) {
                const Scene::Rect shifted{r.x + sx * outline->EffectDistance.x,
                                          r.y + sy * outline->EffectDistance.y, r.width, r.height};
                if (covered)
                    FlatRectAround(shifted, inside, outline->EffectColor, outline->EffectColor.a * alpha);
                else
                    FlatRect(shifted, outline->EffectColor, outline->EffectColor.a * alpha);
            }
        }
        if (surface) {
            if (const auto* image = dynamic_cast<const UI::Image*>(&graphic)) uv.width *= image->FillAmount();
            TextureRect(surface, r, uv, alpha);
        } else {
            FlatRect(r, color, alpha);
        }
    }

    // FlatRect but for the whole device pixels of `hole` (in an unturned space): the rect's parts
    // around it, as up to four rects that meet on whole pixels, so every pixel gets the coverage
    // the whole rect would give it.
    void FlatRectAround(const Scene::Rect& r, const cairo_rectangle_int_t& hole, Color c, float alpha) {
        FixedBox box;
        if (!FixedEdges(r, box)) return FlatRect(r, c, alpha);
        const long long hx0 = std::clamp(hole.x * 256LL, box.x0, box.x1),
                        hx1 = std::clamp((hole.x + hole.width) * 256LL, box.x0, box.x1);
        const long long hy0 = std::clamp(hole.y * 256LL, box.y0, box.y1),
                        hy1 = std::clamp((hole.y + hole.height) * 256LL, box.y0, box.y1);
        cairo_save(_cr);
        cairo_identity_matrix(_cr);
        const auto part = [&](long long px0, long long py0, long long px1, long long py1) {
            if (px1 > px0 && py1 > py0)
                cairo_rectangle(_cr, static_cast<double>(px0) / 256, static_cast<double>(py0) / 256,
                                static_cast<double>(px1 - px0) / 256, static_cast<double>(py1 - py0) / 256);
        };
        if (hx1 <= hx0 || hy1 <= hy0) {
            part(box.x0, box.y0, box.x1, box.y1);
        } else {
            part(box.x0, box.y0, box.x1, hy0);
            part(box.x0, hy1, box.x1, box.y1);
            part(box.x0, hy0, hx0, hy1);
            part(hx1, hy0, box.x1, hy1);
        }
        cairo_set_source_rgba(_cr, c.r, c.g, c.b, alpha);
        cairo_fill(_cr);
        cairo_restore(_cr);
    }

    // A local rect's edges in device pixels, in Cairo's fixed point (1/256 pixel) and as Cairo
    // itself works them out for cairo_rectangle (the corner placed, the sides added as distances),
    // so that rects cut from them cover each pixel exactly as the whole rect does; false when the
    // space is turned.
    struct FixedBox {
        long long x0, y0, x1, y1;
    };
    bool FixedEdges(const Scene::Rect& r, FixedBox& box) const {
        cairo_matrix_t m;
        cairo_get_matrix(_cr, &m);
        return FixedEdgesIn(m, r, box);
    }
    static bool FixedEdgesIn(const cairo_matrix_t& m, const Scene::Rect& r, FixedBox& box) {
        if (m.xy != 0 || m.yx != 0) return false;
        double x = r.x, y = r.y, w = r.width, h = r.height;
        cairo_matrix_transform_point(&m, &x, &y);
        cairo_matrix_transform_distance(&m, &w, &h);
        constexpr double kLimit = 1 << 24;
        if (!(std::abs(x) < kLimit && std::abs(y) < kLimit && std::abs(w) < kLimit && std::abs(h) < kLimit))
            return false;
        const auto fixed = [](double v) { return std::llrint(v * 256); };
        const long long ax = fixed(x), ay = fixed(y), bx = ax + fixed(w), by = ay + fixed(h);
        box = {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
        return true;
    }

    // The device pixels the local rect `r` covers whole under the current matrix, when it is not
    // turned (a turned rect covers no pixel whole along its edges); false when none.
    bool WholePixelsOf(const Scene::Rect& r, cairo_rectangle_int_t& inside) const {
        cairo_matrix_t m;
        cairo_get_matrix(_cr, &m);
        return WholePixelsIn(m, r, inside);
    }
    static bool WholePixelsIn(const cairo_matrix_t& m, const Scene::Rect& r, cairo_rectangle_int_t& inside) {
        FixedBox box;
        if (!FixedEdgesIn(m, r, box)) return false;
        const auto up = [](long long v) { return v >= 0 ? (v + 255) / 256 : -((-v) / 256); };
        const auto down = [](long long v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); };
        const long long x0 = up(box.x0), x1 = down(box.x1), y0 = up(box.y0), y1 = down(box.y1);
        if (x1 <= x0 || y1 <= y0) return false;
        inside = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
        return true;
    }

    void DrawText(const UI::Text& text, float alpha, const UI::Outline* outline) {
        // Drawn at its best-fit size: laid out by the same rule, a size that keeps words whole.
        UI::TextStyle style = text.Style();
        style.fontSize = text.FittedFontSize();
        if (text.Content().empty() || style.fontSize <= 0) return;
        const Scene::Rect r = _rect;
        const auto layout = UI::LayOutText(text.Content(), style, r.width > 0 ? r.width : UI::kNoWrap);
        const int column = static_cast<int>(text.Alignment()) % 3,
                  row = static_cast<int>(text.Alignment()) / 3;
        float top = r.YMax();
        if (row == 1) top = r.y + r.height / 2 + layout.height / 2;
        if (row == 2) top = r.y + layout.height;

        cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
        cairo_clip(_cr);
        // Text space: y down from the local origin.
        cairo_scale(_cr, 1, -1);
        const int lines = static_cast<int>(layout.lineWidths.size());
        for (int line = 0; line < lines; ++line) {
            std::string content, marks;
            PangoAttrList* attrs = pango_attr_list_new();
            std::vector<std::pair<int, std::string>> sprites;  // byte index, code
            std::vector<const UI::TextGlyph*> glyphs;
            for (const auto& g : layout.glyphs)
                if (g.line == line) glyphs.push_back(&g);
            while (!glyphs.empty() && (glyphs.back()->text == " " || glyphs.back()->text == "\t"))
                glyphs.pop_back();
            for (const auto* g : glyphs) {
                const auto start = static_cast<guint>(content.size());
                if (g->sprite) {
                    sprites.emplace_back(static_cast<int>(start), g->text);
                    content += "\xEF\xBF\xBC";  // the object replacement character holds the sprite's place
                } else {
                    content += g->text == "\t" ? std::string(" ") : g->text;
                }
                const auto end = static_cast<guint>(content.size());
                const auto add = [&](PangoAttribute* attribute) {
                    attribute->start_index = start;
                    attribute->end_index = end;
                    pango_attr_list_insert(attrs, attribute);
                };
                if (g->bold || g->link >= 0 || g->sprite)
                    marks += std::to_string(start) + (g->bold ? "b" : "") + (g->link >= 0 ? "u" : "") +
                             (g->sprite ? "s" : "") + ",";
                if (g->bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
                if (g->link >= 0) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
                if (g->sprite) {
                    const int em = static_cast<int>(std::lround(style.fontSize * PANGO_SCALE));
                    PangoRectangle box{0, -em * 4 / 5, em, em};
                    add(pango_attr_shape_new(&box, &box));
                }
            }
            if (content.empty()) {
                pango_attr_list_unref(attrs);
                continue;
            }
            PangoLayout* const _layout = LayoutFor(content, marks, attrs, style.fontSize);
            pango_attr_list_unref(attrs);
            // The logical extents only: pango keeps them with the layout, while the ink extents
            // would be measured glyph by glyph on every draw.
            PangoRectangle logical;
            pango_layout_get_pixel_extents(_layout, nullptr, &logical);
            const double drawn = std::max(1, logical.width);
            const double fit = r.width > 0 && drawn > r.width ? r.width / drawn : 1.0;
            double x = r.x;
            if (column == 1) x = r.x + (r.width - drawn * fit) / 2;
            if (column == 2) x = r.XMax() - drawn * fit;
            const double lineTop = -(top - static_cast<double>(line) * layout.lineHeight);
            const double y = lineTop + (layout.lineHeight - static_cast<double>(logical.height)) / 2.0;

            const auto show = [&](double dx, double dy, Color c, float a) {
                cairo_save(_cr);
                cairo_translate(_cr, x + dx, y + dy);
                cairo_scale(_cr, fit, 1);
                cairo_set_source_rgba(_cr, c.r, c.g, c.b, a);
                pango_cairo_show_layout(_cr, _layout);
                cairo_restore(_cr);
            };
            if (outline)
                for (const auto& [sx, sy] :
                     {std::pair{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}})
                    show(sx * outline->EffectDistance.x, -sy * outline->EffectDistance.y,
                         outline->EffectColor, outline->EffectColor.a * alpha);
            show(0, 0, text.GetColor(), alpha);
            for (const auto& [index, code] : sprites) {
                PangoRectangle pos;
                pango_layout_index_to_pos(_layout, index, &pos);
                const double sx = x + fit * pos.x / PANGO_SCALE, sw = fit * style.fontSize;
                const double sy = y + (static_cast<double>(logical.height) - style.fontSize) / 2;
                std::optional<SpritePixels> pixels;
                if (*_sprites) pixels = (*_sprites)(text.SpriteSet, code);
                Scene::Rect uv = pixels ? pixels->uv : Scene::Rect{0, 0, 1, 1};
                cairo_surface_t* surface =
                    pixels && pixels->texture ? TextureSurface(pixels->texture, uv, {1, 1, 1, 1}) : nullptr;
                cairo_save(_cr);
                // Back to y up for the sprite's rect.
                cairo_scale(_cr, 1, -1);
                const Scene::Rect box{static_cast<float>(sx), static_cast<float>(-sy - style.fontSize),
                                      static_cast<float>(sw), style.fontSize};
                if (surface)
                    TextureRect(surface, box, uv, alpha);
                else
                    FlatRect(box, text.GetColor(), alpha);
                cairo_restore(_cr);
            }
        }
    }

    // A laid-out line, kept between pictures: shaping a text again costs more than drawing it.
    // Keyed by everything that shapes it (the size, the text, its bold, underlined and sprite
    // marks); brought to the current transformation before each use.
    PangoLayout* LayoutFor(const std::string& content, const std::string& marks, PangoAttrList* attrs,
                           float fontSize) {
        std::string key = std::to_string(fontSize);
        key += '\x1f';
        key += marks;
        key += '\x1f';
        key += content;
        auto it = _layouts.find(key);
        if (it == _layouts.end()) {
            constexpr std::size_t kMaxLayouts = 2048;
            if (_layouts.size() >= kMaxLayouts) {
                for (auto& [k, held] : _layouts) g_object_unref(held.layout);
                _layouts.clear();
            }
            PangoLayout* made = pango_cairo_create_layout(_cr);
            PangoFontDescription* font = TextFont(fontSize);
            pango_layout_set_font_description(made, font);
            pango_font_description_free(font);
            pango_layout_set_width(made, -1);
            pango_layout_set_text(made, content.c_str(), static_cast<int>(content.size()));
            pango_layout_set_attributes(made, attrs);
            it = _layouts.emplace(std::move(key), HeldLayout{made}).first;
        }
        // Bringing a layout to the transformation lays it out again, even to the same one: only
        // a different scale or rotation (not a move) does it.
        auto& held = it->second;
        cairo_matrix_t m;
        cairo_get_matrix(_cr, &m);
        if (!held.updated || m.xx != held.matrix.xx || m.yx != held.matrix.yx || m.xy != held.matrix.xy ||
            m.yy != held.matrix.yy) {
            pango_cairo_update_layout(_cr, held.layout);
            held.matrix = m;
            held.updated = true;
        }
        return held.layout;
    }

    // A texture's uv part as a Cairo surface of just that part, tinted by rgb; made once per
    // texture, part and tint. `uv` is rewritten to the part's place on the surface (all of it).
    // Many sprites share one sheet and each draws with its own tint, so a surface of the whole
    // sheet per tint would cost the sheet's pixels for every colour on screen.
    cairo_surface_t* TextureSurface(const std::shared_ptr<const Scene::Texture2D>& texture, Scene::Rect& uv,
                                    const Color& tint) {
        const auto quantize = [](float v) {
            return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        const int w = texture->Width(), h = texture->Height();
        // The part in pixels, top-down; the whole texture when uv is not a part inside it.
        int x0 = 0, y0 = 0, pw = w, ph = h;
        const bool whole = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
        if (!whole && uv.width > 0 && uv.height > 0) {
            const int px = static_cast<int>(std::lround(uv.x * static_cast<float>(w)));
            const int py = static_cast<int>(std::lround(static_cast<float>(h) * (1 - uv.y - uv.height)));
            const int pww = static_cast<int>(std::lround(uv.width * static_cast<float>(w)));
            const int phh = static_cast<int>(std::lround(uv.height * static_cast<float>(h)));
            if (pww >= 1 && phh >= 1 && px >= 0 && py >= 0 && px + pww <= w && py + phh <= h) {
                x0 = px, y0 = py, pw = pww, ph = phh;
                uv = {0, 0, 1, 1};
            }
        }
        const std::uint32_t tintKey = (quantize(tint.r) << 16) | (quantize(tint.g) << 8) | quantize(tint.b);
        const TextureKey key{texture.get(), tintKey, x0, y0, pw, ph};
        if (auto it = _textures.find(key); it != _textures.end()) {
            if (!it->second.texture.expired()) return it->second.surface;
            DestroyTexture(it->second.surface);
            _textures.erase(it);
        }
        cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
        if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(made);
            return nullptr;
        }
        cairo_surface_flush(made);
        auto* data = cairo_image_surface_get_data(made);
        const int stride = cairo_image_surface_get_stride(made);
        const auto pixels = texture->GetPixels32(0);
        for (int y = 0; y < ph; ++y) {
            // Textures run bottom-up, surfaces top-down.
            const auto source = static_cast<std::size_t>(h - 1 - (y0 + y)) * static_cast<std::size_t>(w);
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < pw; ++x)
                row[x] = Premultiply(pixels[source + static_cast<std::size_t>(x0 + x)], tint.r, tint.g, tint.b);
        }
        cairo_surface_mark_dirty(made);
        _textures[key] = {texture, made};
        return made;
    }

    cairo_t* _cr = nullptr;
    const SpriteLookup* _sprites = nullptr;
    std::unordered_map<std::string, HeldLayout> _layouts;
    Placements _placements;
    struct TextureEntry {
        std::weak_ptr<const Scene::Texture2D> texture;
        cairo_surface_t* surface = nullptr;
    };
    // texture, tint, and the part's x, y, width and height in pixels
    using TextureKey = std::tuple<const void*, std::uint32_t, int, int, int, int>;
    std::map<TextureKey, TextureEntry> _textures;
    // texture surface, width and height
    using ScaledKey = std::tuple<const cairo_surface_t*, int, int>;
    std::map<ScaledKey, cairo_surface_t*> _scaled;
    static constexpr std::size_t kMaxScaled = 1024;
    static constexpr long kMaxScaledSide = 4096;
    Scene::Rect _rect;
};

Painter::Painter() : _impl(std::make_unique<Impl>()) {}
Painter::~Painter() = default;

void Painter::Begin(cairo_t* cr, const SpriteLookup& sprites, const UI::Camera* camera, int screenHeight) {
    _impl->_cr = cr;
    _impl->_sprites = &sprites;
    _impl->_placements.Begin(camera, screenHeight);
}

void Painter::Retarget(cairo_t* cr) {
    _impl->_cr = cr;
}

PixelRect Painter::DeviceBox(const SceneObject& object, float grow) {
    const cairo_rectangle_int_t box = DeviceBoxOf(object, _impl->_placements, grow);
    return {box.x, box.y, box.width, box.height};
}

void Painter::Paint(const SceneObject& object, float groupAlpha,
                    const std::vector<const SceneObject*>& clips) {
    _impl->Paint(object, groupAlpha, clips);
}

void Painter::ForgetTextures() {
    _impl->ForgetTextures();
}

std::optional<PixelRect> Painter::OpaqueInside(const SceneObject& object, float groupAlpha,
                                               const std::vector<const SceneObject*>& clips) {
    return _impl->OpaqueInside(object, groupAlpha, clips);
}

int UnknownGlyphCount(const std::string& text, float fontSize) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = TextFont(fontSize);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    const int unknown = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return unknown;
}

}  // namespace Platform::Screen
