/*
 * Turns images and text labels into textured triangles for the interface, and fades their tint
 * over time. Each PopulateMesh reads the rectangle of its RectTransform, builds vertices in that
 * rectangle's coordinates and hands them with a texture to the UIGeometryWriter. Image chooses
 * between a plain quad, nine bordered cells and a partial fill; Text goes through Layout, which
 * keeps its last result until a Key of the layout inputs changes. Fades are started by the
 * CrossFade methods, registered with the current UIModule and moved on by AdvanceFade. References
 * to materials, sprites and fonts tell apart never set, which gets a default, and set but gone.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/dynamic_mesh.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine {

// Registers the field tables during static initialisation, through the constant below. Graphic
// comes first because Image and Text name it in their own registrations.
struct TextFields {
    static bool Register() {
        ComponentType<Graphic>("Graphic")
            .Field("color", &Graphic::color)
            .Field("material", &Graphic::material)
            .Field("raycastTarget", &Graphic::raycastTarget);
        ComponentType<Image>("Image", "Graphic")
            .Field("sprite", &Image::sprite)
            .Field("type", &Image::type)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::fillAmount)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillCenter", &Image::fillCenter)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
        ComponentType<Text>("Text", "Graphic")
            .Field("text", &Text::text_)
            .Field("font", &Text::font)
            .Field("fontSize", &Text::fontSize)
            .Field("fontStyle", &Text::fontStyle)
            .Field("lineSpacing", &Text::lineSpacing)
            .Field("alignment", &Text::alignment)
            .Field("horizontalOverflow", &Text::horizontalOverflow)
            .Field("verticalOverflow", &Text::verticalOverflow)
            .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
            .Field("resizeTextMinSize", &Text::resizeTextMinSize)
            .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
        return true;
    }
};
static const bool kGraphicTypes = TextFields::Register();

namespace {

// Takes a separate factor for each axis and does not clamp it, so a point outside the rectangle
// would get coordinates beyond the given range.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Adds a polygon fan (convex, points in order) with texture coordinates mapped from rect to uv.
void AddFan(DynamicMesh& m, const std::vector<Vector2>& pts, const Rect& r, const Vector4& uv, Color32 c) {
    // A rectangle without width or height would make the mapping below divide by zero.
    if (pts.size() < 3 || r.width == 0 || r.height == 0) return;
    // Indices count from the vertices already in the mesh, so a fan can be appended to other
    // geometry.
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (const Vector2& p : pts) {
        Vector2 t{(p.x - r.x) / r.width, (p.y - r.y) / r.height};
        m.Add({p.x, p.y, 0}, Lerp2({uv.x, uv.y}, {uv.z, uv.w}, t), c);
    }
    // Five points give three triangles, all sharing the first point. Writing the test as i + 1 <
    // size avoids subtracting from an unsigned size.
    for (uint32_t i = 1; i + 1 < pts.size(); ++i) m.Triangle(first, first + i, first + i + 1);
}

// Where a ray from a point inside (or on the edge of) the rectangle at this angle leaves it.
Vector2 EdgePointFrom(const Rect& r, Vector2 from, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    // Takes the nearest of the edges the ray is heading for. The 1e-7 limits matter for upright
    // and level rays: the float cosine of pi / 2 is about -4e-8, and with a start point on the
    // left edge that tiny leftward part would give a distance of 0 and collapse the result onto
    // the start point.
    float t = 1e30f;
    if (dx > 1e-7f) t = std::min(t, (r.xMax() - from.x) / dx);
    if (dx < -1e-7f) t = std::min(t, (r.xMin() - from.x) / dx);
    if (dy > 1e-7f) t = std::min(t, (r.yMax() - from.y) / dy);
    if (dy < -1e-7f) t = std::min(t, (r.yMin() - from.y) / dy);
    if (t > 1e29f) t = 0;
    return {from.x + dx * t, from.y + dy * t};
}

}  // namespace

// --- Graphic ---------------------------------------------------------------------------------

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>(true);
}

// get() is null both for a material that was never set and for one that is gone; raw() separates
// them, so a lost material shows the placeholder and not the default look.
Material* Graphic::materialForRendering() const {
    if (Material* m = material.get()) return m;
    if (material.raw()) return Material::Placeholder();
    return Material::DefaultUI();
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

// Fades tint_ and leaves the color field alone. A call during a running fade replaces it and
// starts from the tint reached so far, so the colour does not jump. A duration of zero or less
// applies the target at once and cancels any running fade.
void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = target;
    // Aiming at the present alpha keeps it constant while the other channels move.
    if (!useAlpha) to.a = tint_.a;
    if (duration <= 0) {
        tint_ = to;
        fadeLeft_ = 0;
        return;
    }
    fadeFrom_ = tint_;
    fadeTo_ = to;
    fadeDuration_ = duration;
    fadeLeft_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
    if (UIModule* m = UIModule::Current()) m->AddFading(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The colour channels are aimed at their present values, so an alpha fade started during a
    // colour fade stops the colour where it is.
    Color to = tint_;
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

void Graphic::AdvanceFade(float unscaledDelta, float scaledDelta) {
    if (fadeLeft_ <= 0) return;
    fadeLeft_ -= fadeUnscaled_ ? unscaledDelta : scaledDelta;
    // Progress from 0 to 1: with a duration of 2 and 0.5 left, t is 0.75. The time left is held at
    // zero or above, so a long frame cannot overshoot the target.
    float t = fadeDuration_ > 0 ? 1 - std::max(0.0f, fadeLeft_) / fadeDuration_ : 1;
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    // Ends on the exact target, free of rounding from the interpolation.
    if (fadeLeft_ <= 0) tint_ = fadeTo_;
}

// --- Image -----------------------------------------------------------------------------------

Vector2 Image::NativeSize(float refPpu) const {
    Sprite* s = sprite.get();
    if (!s) return {100, 100};
    Rect r = s->rect();
    float k = refPpu / s->pixelsPerUnit();
    return {r.width * k, r.height * k};
}

void Image::SetNativeSize() {
    if (RectTransform* rt = rectTransform()) {
        Canvas* c = canvas();
        auto* scaler = c ? c->GetComponent<CanvasScaler>() : nullptr;
        Vector2 size = NativeSize(scaler ? scaler->referencePixelsPerUnit : 100);
        // Both anchors are brought to one point first, so that sizeDelta stands for the whole size
        // and not for a difference from a stretched area.
        rt->SetAnchorMax(rt->anchorMin());
        rt->SetSizeDelta(size);
    }
}

// Picks one of three shapes from type, sprite and fillAmount, and falls back to a single quad: a
// sliced image without borders and a filled image at 1 or more both end there. With no sprite ever
// set the texture is null.
void Image::PopulateMesh(UIGeometryWriter& out, const Color& vertexColor) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Sprite* s = sprite.get();
    // A sprite reference that was set but is gone shows the placeholder.
    Texture2D* tex = s ? s->texture() : (sprite.raw() ? Texture2D::placeholderTexture() : nullptr);
    Vector4 uv = s ? s->uvRect() : Vector4(0, 0, 1, 1);
    Color32 c = Color32::From(vertexColor);
    DynamicMesh m;

    if (preserveAspect && s && (type == ImageType::Simple || type == ImageType::Filled)) {
        Rect sr = s->rect();
        if (sr.width > 0 && sr.height > 0 && r.width > 0 && r.height > 0) {
            // Shrinks the side that is too long and lets the pivot share out the slack. A 200 by
            // 100 sprite in a 100 by 100 rectangle is drawn 50 high, and a pivot of 0.5 moves it
            // up by 25.
            float spriteAspect = sr.width / sr.height, rectAspect = r.width / r.height;
            if (spriteAspect > rectAspect) {
                float h = r.width / spriteAspect;
                r.y += (r.height - h) * rt->pivot().y;
                r.height = h;
            } else {
                float w = r.height * spriteAspect;
                r.x += (r.width - w) * rt->pivot().x;
                r.width = w;
            }
        }
    }

    if ((type == ImageType::Sliced || type == ImageType::Tiled) && s && s->border() != Vector4{}) {
        Vector4 b = s->border();
        // Canvas units per border pixel. A 10 pixel border at 50 pixels per unit, with a reference
        // of 100 and a multiplier of 1, is 20 units wide. The lower limit on the multiplier
        // prevents division by zero.
        float k = out.referencePixelsPerUnit / s->pixelsPerUnit() / std::max(pixelsPerUnitMultiplier, 1e-3f);
        float bl = b.x * k, bb = b.y * k, br = b.z * k, bt = b.w * k;
        // Borders wider than the rectangle shrink together.
        if (bl + br > r.width && bl + br > 0) {
            // Two 20 unit borders in a width of 30 get f = 0.75 and become 15 each, leaving a
            // middle column of zero width that the loop skips.
            float f = r.width / (bl + br);
            bl *= f;
            br *= f;
        }
        if (bb + bt > r.height && bb + bt > 0) {
            float f = r.height / (bb + bt);
            bb *= f;
            bt *= f;
        }
        const Texture2D* t = s->texture();
        float tw = static_cast<float>(std::max(1, t->width())),
              th = static_cast<float>(std::max(1, t->height()));
        float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
        // Texture cuts use the unscaled border in pixels, so a corner shows its full part of the
        // sprite even where the drawn border was shrunk.
        float us[4] = {uv.x, uv.x + b.x / tw, uv.z - b.z / tw, uv.z};
        float vs[4] = {uv.y, uv.y + b.y / th, uv.w - b.w / th, uv.w};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1 && !fillCenter) continue;
                if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
                m.Quad({xs[x], ys[y], 0}, {xs[x + 1], ys[y], 0}, {xs[x + 1], ys[y + 1], 0},
                       {xs[x], ys[y + 1], 0}, {us[x], vs[y], us[x + 1], vs[y + 1]}, c);
            }
    } else if (type == ImageType::Filled && fillAmount < 1) {
        float f = Mathf::Clamp01(fillAmount);
        // Nothing is written for an empty fill.
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
            Rect q = r;
            Vector4 quv = uv;
            if (fillMethod == FillMethod::Horizontal) {
                q.width = r.width * f;
                float du = (uv.z - uv.x) * f;
                // For straight fills, origin 1 means the right or top edge and any other value the
                // left or bottom. Texture coordinates are cut by the same share as the rectangle,
                // so the picture is cropped and not squeezed: f = 0.25 from the right shows the
                // last quarter of the sprite.
                if (fillOrigin == 1) {
                    q.x = r.xMax() - q.width;
                    quv.x = uv.z - du;
                } else {
                    quv.z = uv.x + du;
                }
            } else {
                q.height = r.height * f;
                float dv = (uv.w - uv.y) * f;
                if (fillOrigin == 1) {
                    q.y = r.yMax() - q.height;
                    quv.y = uv.w - dv;
                } else {
                    quv.w = uv.y + dv;
                }
            }
            m.Quad({q.xMin(), q.yMin(), 0}, {q.xMax(), q.yMin(), 0}, {q.xMax(), q.yMax(), 0},
                   {q.xMin(), q.yMax(), 0}, quv, c);
        } else {
            // Round fill: a fan from the pivot between the start and end angles, with the
            // rectangle's corners in between, so that the shape is exact. Radial360 turns about
            // the centre from an edge; Radial180 about the middle of the origin edge over the
            // half beyond it; Radial90 about the origin corner over the quarter beyond it.
            const float pi = Mathf::PI;
            // The origin indexes the four-entry tables below, so an out-of-range field value must
            // be clamped before use.
            const int origin = std::clamp(fillOrigin, 0, 3);
            Vector2 pivot = r.center();
            float start = 0, sweep = 0;
            if (fillMethod == FillMethod::Radial360) {
                // Angles grow counter-clockwise from the right, so origins 0 to 3 start at the
                // bottom, right, top and left.
                const float starts[4] = {-pi / 2, 0, pi / 2, pi};
                start = starts[origin];
                sweep = f * 2 * pi * (fillClockwise ? -1.0f : 1.0f);
            } else {
                // The region [low, low + span] counter-clockwise; a clockwise fill starts at its end.
                float low = 0, span = pi;
                if (fillMethod == FillMethod::Radial180) {
                    const Vector2 pivots[4] = {{r.center().x, r.yMin()},
                                               {r.xMin(), r.center().y},
                                               {r.center().x, r.yMax()},
                                               {r.xMax(), r.center().y}};
                    const float lows[4] = {0, -pi / 2, pi, pi / 2};
                    pivot = pivots[origin];
                    low = lows[origin];
                } else {
                    const Vector2 pivots[4] = {{r.xMin(), r.yMin()},
                                               {r.xMin(), r.yMax()},
                                               {r.xMax(), r.yMax()},
                                               {r.xMax(), r.yMin()}};
                    const float lows[4] = {0, -pi / 2, pi, pi / 2};
                    pivot = pivots[origin];
                    low = lows[origin];
                    span = pi / 2;
                }
                // With Radial90, origin 0, f = 0.5 and a clockwise fill on a 100 by 100 square at
                // (0, 0), start is pi / 2 and sweep is -pi / 4. The fan is then (0, 0), (0, 100),
                // (100, 100).
                start = fillClockwise ? low + span : low;
                sweep = f * span * (fillClockwise ? -1.0f : 1.0f);
            }
            std::vector<float> angles{start};
            const Vector2 cornerPoints[4] = {
                {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}, {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}};
            std::vector<float> inside;
            for (const Vector2& corner : cornerPoints) {
                const Vector2 d2 = corner - pivot;
                if (std::abs(d2.x) < 1e-6f && std::abs(d2.y) < 1e-6f) continue;  // the pivot itself
                const float ca = std::atan2(d2.y, d2.x);
                // The corner's angle measured from start along the sweep's direction, in (0, |sweep|).
                float d = fillClockwise ? start - ca : ca - start;
                while (d <= 0) d += 2 * pi;
                while (d > 2 * pi) d -= 2 * pi;
                // Corners on the start or end ray are left out, because those rays add the same
                // point themselves. A corner exactly at the start has d = 0, which the loop above
                // turns into a full turn and so out of range.
                if (d < std::abs(sweep) - 1e-5f) inside.push_back(d);
            }
            // The corners were visited in a fixed order; the fan needs them in the order the sweep
            // meets them.
            std::sort(inside.begin(), inside.end());
            for (float d : inside) angles.push_back(fillClockwise ? start - d : start + d);
            angles.push_back(start + sweep);
            std::vector<Vector2> pts{pivot};
            for (float a : angles) pts.push_back(EdgePointFrom(r, pivot, a));
            AddFan(m, pts, r, uv, c);
        }
    } else {
        m.Quad({r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0},
               {r.xMin(), r.yMax(), 0}, uv, c);
    }
    out.Add(tex, false, m.vertices, m.indices);
}

// --- Text ------------------------------------------------------------------------------------

Text::Text() {
    color = Color(0.196f, 0.196f, 0.196f, 1);
}

// Returns a reference, so unset text needs a static empty string that outlives the call.
const std::string& Text::text() const {
    static const std::string empty;
    return text_ ? *text_ : empty;
}

// A null result makes Compute return an empty layout, and PopulateMesh then writes no glyphs.
Font* Text::EffectiveFont() const {
    if (Font* f = font.get()) return f;
    if (font.raw()) return nullptr;  // the label's font is gone: nothing is drawn
    return Font::Default();
}

// Collects the inputs a layout depends on, so that comparing two keys tells whether a stored
// layout still holds. A pixelsPerUnit of zero or less asks for the root canvas's scale, or 1
// without a canvas; the preferred size methods use this.
Text::Key Text::KeyFor(float pixelsPerUnit) const {
    if (pixelsPerUnit <= 0) {
        Canvas* c = canvas();
        pixelsPerUnit = c ? c->rootCanvas()->scaleFactor() : 1.0f;
    }
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    Key k;
    k.text = text();
    k.font = EffectiveFont();
    k.fontSize = fontSize;
    k.style = fontStyle;
    k.ppu = pixelsPerUnit;
    k.lineSpacing = lineSpacing;
    k.alignment = alignment;
    k.h = horizontalOverflow;
    k.v = verticalOverflow;
    k.extents = {r.width, r.height};
    k.bestFit = resizeTextForBestFit;
    if (k.bestFit) {
        // Keeps 1 <= minSize <= maxSize, so the search in Layout tries at least one size. The
        // limits are copied just for best fit, so changing them otherwise leaves the key alone.
        k.minSize = std::max(1, resizeTextMinSize);
        k.maxSize = std::max(k.minSize, resizeTextMaxSize);
    }
    return k;
}

// The size is passed separately because best fit tries sizes other than the fontSize stored in the
// key.
TextLayout Text::Compute(const Key& k, Font* f, int size) {
    if (!f || !f->valid()) return {};
    TextSettings s;
    s.font = f;
    s.fontSize = size;
    s.style = k.style;
    s.pixelsPerUnit = k.ppu;
    s.lineSpacing = k.lineSpacing;
    s.alignment = k.alignment;
    s.horizontalOverflow = k.h;
    s.verticalOverflow = k.v;
    s.extents = k.extents;
    return LayoutText(k.text, s);
}

// The returned reference points at the stored layout, so its contents change when a later call
// finds a different key.
const TextLayout& Text::Layout(float pixelsPerUnit) {
    Key k = KeyFor(pixelsPerUnit);
    if (cached_ && k == key_) return layout_;
    key_ = k;
    cached_ = true;
    Font* f = EffectiveFont();
    int size = fontSize;
    if (k.bestFit && f && f->valid() && !k.text.empty()) {
        // The largest size whose lines, laid out without cutting any, fit the rectangle.
        Key measure = k;
        measure.v = VerticalWrapMode::Overflow;
        auto fits = [&](int s) {
            TextLayout l = Compute(measure, f, s);
            return l.height <= k.extents.y + 0.5f && l.width <= k.extents.x + 0.5f;
        };
        int lo = k.minSize, hi = k.maxSize;
        size = lo;
        // Binary search, which relies on larger sizes needing more room. From 10 to 40 with 22 the
        // largest that fits, it tries 25, 17, 21, 23 and 22. If nothing fits, the minimum size is
        // drawn anyway.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    drawnSize_ = size;
    layout_ = Compute(k, f, size);
    return layout_;
}

// Measures the text at the plain fontSize without wrapping to the rectangle. The result is stored
// apart from the drawn layout, so measuring does not discard what Layout keeps.
float Text::preferredWidth() {
    Key k = KeyFor(-1);
    k.h = HorizontalWrapMode::Overflow;
    k.v = VerticalWrapMode::Overflow;
    k.bestFit = false;
    if (!preferredCached_ || !(k == preferredKey_)) {
        preferredKey_ = k;
        preferredCached_ = true;
        preferred_ = Compute(k, EffectiveFont(), fontSize);
    }
    return preferred_.width;
}

// Keeps the horizontal mode, so wrapped text is measured at the rectangle's current width and the
// height follows that width. It shares one stored result with preferredWidth; when their keys
// differ, each call replaces the other's.
float Text::preferredHeight() {
    Key k = KeyFor(-1);
    k.v = VerticalWrapMode::Overflow;
    k.bestFit = false;
    if (!preferredCached_ || !(k == preferredKey_)) {
        preferredKey_ = k;
        preferredCached_ = true;
        preferred_ = Compute(k, EffectiveFont(), fontSize);
    }
    return preferred_.height;
}

void Text::PopulateMesh(UIGeometryWriter& out, const Color& vertexColor) {
    if (!text_ || text_->empty()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const TextLayout& l = Layout(out.pixelsPerUnit);
    if (l.quads.empty()) return;
    Rect r = rt->rect();
    Color32 c = Color32::From(vertexColor);
    // A call to out.Add carries one texture, so glyphs are grouped into one mesh per font page,
    // and pages without glyphs are skipped.
    for (size_t page = 0; page < l.pages.size(); ++page) {
        DynamicMesh m;
        for (const GlyphQuad& q : l.quads) {
            if (q.page != static_cast<int>(page)) continue;
            // Glyph positions in the layout are relative to the rectangle's minimum corner, so
            // that corner is added back.
            float x0 = r.x + q.min.x, y0 = r.y + q.min.y, x1 = r.x + q.max.x, y1 = r.y + q.max.y;
            m.Quad({x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, q.uv, c);
        }
        if (!m.empty()) out.Add(l.pages[page], true, m.vertices, m.indices);
    }
}

}  // namespace engine
