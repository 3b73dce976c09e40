#pragma once
// Graphics: interface elements that draw in their rect transform's rectangle. `color` is theirs;
// transitions (a button's tint) multiply a second colour on top, faded over time. `material`
// (optional, a UI material) adds its colour and "_FlashAmount". `raycastTarget` makes the
// element catch pointer events (it blocks what lies under it even without handlers).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_device.h"
#include "engine/render/text_layout.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;
class Sprite;
class Texture2D;

// Where graphics put their triangles: positions in the rectangle's own space.
class UIGeometryWriter {
public:
    virtual ~UIGeometryWriter() = default;
    virtual void Add(Texture2D* texture, bool alphaTexture, const std::vector<DynamicVertex>& vertices,
                     const std::vector<uint32_t>& indices) = 0;
    // Screen pixels per rectangle unit (text is drawn at this resolution).
    float pixelsPerUnit = 1;
    float referencePixelsPerUnit = 100;
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    Ref<Material> material;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The material drawn with (the default interface material when none is set).
    Material* materialForRendering() const;

    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The transition colour now (multiplies `color`).
    Color crossFadeColor() const { return tint_; }
    bool fading() const { return fadeLeft_ > 0; }
    void AdvanceFade(float unscaledDelta, float scaledDelta);

    virtual void PopulateMesh(UIGeometryWriter& out, const Color& vertexColor) = 0;

    void Awake() override;

private:
    Color tint_{1, 1, 1, 1};
    Color fadeFrom_{1, 1, 1, 1};
    Color fadeTo_{1, 1, 1, 1};
    float fadeDuration_ = 0;
    float fadeLeft_ = 0;
    bool fadeUnscaled_ = true;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
TB_ENUM_RANGE(ImageType, Simple, Filled)
TB_ENUM_RANGE(FillMethod, Horizontal, Radial360)

// An image: a sprite (or plain colour) in the rectangle: whole, nine-sliced by the sprite's
// borders, or filled part way (fillAmount 0..1) horizontally (fillOrigin 0 left, 1 right),
// vertically (0 bottom, 1 top) or round, clockwise or not: Radial360 about the centre from an
// edge (0 bottom, 1 right, 2 top, 3 left), Radial180 about the middle of an edge over the half
// beyond it (0 bottom, 1 left, 2 top, 3 right), Radial90 about a corner over the quarter beyond it
// (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right). Tiled images are drawn as sliced ones.
class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    void PopulateMesh(UIGeometryWriter& out, const Color& vertexColor) override;
    // The sprite's size in rectangle units.
    Vector2 NativeSize(float referencePixelsPerUnit = 100) const;
    void SetNativeSize();
};

// A label. The text may be null, which shows nothing (as an empty one does). Laid out with the
// font (default: the built-in face), size, style, line spacing, alignment and overflow modes.
// With best fit the label is drawn at the largest size from resizeTextMinSize to
// resizeTextMaxSize whose lines fit its rectangle (at the minimum when none does), so a longer
// translation shrinks instead of being cut off.
class Text : public Graphic {
public:
    Text();
    Ref<class Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const std::string& text() const;
    bool isNull() const { return !text_.has_value(); }
    void SetText(std::optional<std::string> t) { text_ = std::move(t); }
    void SetText(const char* t) {
        if (t)
            text_ = std::string(t);
        else
            text_.reset();
    }

    // The layout at the canvas's resolution (cached until something changes).
    const TextLayout& Layout(float pixelsPerUnit = -1);
    // The size the text is drawn at: fontSize, or the best fit's choice.
    int cachedFontSize() {
        Layout();
        return drawnSize_;
    }
    // The text's own size at fontSize, unwrapped for the width, wrapped in the rectangle's width
    // for the height.
    float preferredWidth();
    float preferredHeight();

    void PopulateMesh(UIGeometryWriter& out, const Color& vertexColor) override;

private:
    friend struct TextFields;
    std::optional<std::string> text_;
    Font* EffectiveFont() const;
    struct Key {
        std::string text;
        const void* font = nullptr;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        float ppu = 0, lineSpacing = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode h = HorizontalWrapMode::Wrap;
        VerticalWrapMode v = VerticalWrapMode::Truncate;
        Vector2 extents;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        bool operator==(const Key& o) const {
            return text == o.text && font == o.font && fontSize == o.fontSize && style == o.style &&
                   ppu == o.ppu && lineSpacing == o.lineSpacing && alignment == o.alignment && h == o.h &&
                   v == o.v && extents == o.extents && bestFit == o.bestFit && minSize == o.minSize &&
                   maxSize == o.maxSize;
        }
    };
    Key KeyFor(float pixelsPerUnit) const;
    static TextLayout Compute(const Key& k, Font* f, int fontSize);
    Key key_;
    bool cached_ = false;
    TextLayout layout_;
    int drawnSize_ = 0;
    // Preferred sizes are measured apart, so that measuring does not throw the drawn layout away.
    Key preferredKey_;
    bool preferredCached_ = false;
    TextLayout preferred_;
};

}  // namespace engine
