#pragma once
// Pointer events for the interface. Each frame (right after input is sampled) every pointer is
// cast against the canvases, topmost first (overlays above camera canvases; higher sortingOrder
// above lower; later siblings above earlier), and the first graphic with raycastTarget under it
// is the hit, whether or not it handles anything: so an open window blocks the buttons under
// it. Events then go to the first object from the hit upwards that has a component handling
// them (the interfaces below, implemented as virtual methods):
// enter / exit as the hit changes, down, up (to the object that got the down), click (when up
// happens over the object that got the down), begin drag / drag / end drag after the pointer
// moved pixelDragThreshold pixels while pressed, drop. A canvas group with blocksRaycasts off
// lets the pointer through; alpha 0 does not. The event system also holds the selected object.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class EventSystem;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    class Graphic* graphic = nullptr;
    Camera* camera = nullptr;  // nullptr for an overlay
    Vector3 worldPosition;
    Vector2 screenPosition;
    int sortingOrder = 0;
    bool isValid() const { return gameObject != nullptr; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;
    Camera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
    Camera* pressEventCamera() const { return pointerPressRaycast.camera; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    // A handler may mark the event as used.
    bool used = false;
    void Use() { used = true; }
};

struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const BaseEventData& e) = 0;
};
// Enter on the selected control (a button presses, a toggle flips).
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(const BaseEventData& e) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(const BaseEventData& e) = 0;
};

// Calling handlers on objects (each enabled component of the object that implements one).
class ExecuteEvents {
public:
    template <typename H, typename E>
    static bool Execute(GameObject* go, const E& data, void (H::*fn)(const E&));
    // The first object from go upwards with a handler of this kind.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* go);
    template <typename H, typename E>
    static GameObject* ExecuteHierarchy(GameObject* go, const E& data, void (H::*fn)(const E&)) {
        GameObject* h = GetEventHandler<H>(go);
        if (h) Execute<H>(h, data, fn);
        return h;
    }
    template <typename H>
    static bool HasHandler(GameObject* go);
};

// The scene's event system object. The interface works without one (the state lives in the
// world's interface module); this component reads and sets it in the usual way.
class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;

    // The first enabled event system of the current world, or nullptr.
    static EventSystem* current();
    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* go);
    bool IsPointerOverGameObject(int pointerId = -1) const;
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const;

    // Without an EventSystem object.
    static GameObject* CurrentSelected();
    static void SetSelected(GameObject* go);
};

// --- templates -------------------------------------------------------------------------------

bool SafeHandlerCall(Component* c, const char* what, const std::function<void()>& fn);

template <typename H, typename E>
bool ExecuteEvents::Execute(GameObject* go, const E& data, void (H::*fn)(const E&)) {
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return false;
    std::vector<Component*> handlers;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->destroyRequested())
            handlers.push_back(c.get());
    for (Component* c : handlers) {
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(c);
        SafeHandlerCall(c, "interface event", [&] { (h->*fn)(data); });
    }
    return !handlers.empty();
}

template <typename H>
bool ExecuteEvents::HasHandler(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->destroyRequested()) return true;
    return false;
}

template <typename H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

}  // namespace engine
