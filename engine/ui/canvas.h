#pragma once
// Canvases: the root of an interface. A screen-space overlay canvas covers the screen (its world
// units are pixels) and is drawn after every camera; a screen-space camera canvas sits
// planeDistance in front of its camera, facing it, sized to its view, and is drawn by that camera
// with depth testing, so 3D models placed in its panels show in front of them; a world-space
// canvas stays where its transform puts it. Canvases draw in sortingOrder order. A CanvasScaler
// on the canvas sets its scale: constant, or from a reference resolution matching width, height
// or between. A CanvasGroup fades, disables or lets clicks through everything below it (alpha 0
// still receives events).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
TB_ENUM_RANGE(RenderMode, ScreenSpaceOverlay, WorldSpace)

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Canvas units to screen pixels (the scaler's factor; 1 in world space).
    float scaleFactor() const;
    // The camera events and conversions use: nullptr for an overlay (and a camera canvas
    // without a camera, which then behaves as an overlay).
    Camera* eventCamera() const;
    bool drawsAsOverlay() const;
    // The screen area the canvas covers, pixels.
    Rect pixelRect() const;
    RectTransform* rectTransform() const;

    // Places a root canvas for the current screen (size, position, scale).
    void UpdateRootTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    TB_NESTED_ENUM_RANGE(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;  // 0: width, 1: height
    float referencePixelsPerUnit = 100;

    float ComputeScaleFactor(Vector2 screenSize) const;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The combined effect of the canvas groups above an object (up to a group that ignores its
// parents).
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Component* c);

}  // namespace engine
