#pragma once
// The interface's part of the frame. In frame step 1 (after input) it lays the canvases out,
// routes every pointer to the topmost element under it (see event_system.h) and gives typed
// text to the focused input field; after the tweens it advances colour transitions; as a render
// pass it draws each canvas with its camera (or over everything, for overlays).

#include <map>
#include <vector>

#include "engine/core/registration_list.h"
#include "engine/core/world.h"
#include "engine/render/render_module.h"
#include "engine/ui/event_system.h"

namespace engine {

class Canvas;
class Graphic;
class InputField;
class LayoutController;
class Selectable;

class UIModule : public WorldModule, public RenderPass {
public:
    explicit UIModule(World& world) : world_(world) {}
    ~UIModule() override;
    static UIModule* Of(World* world);
    static UIModule* Current() { return Of(World::Current()); }

    ModulePlace Place() const override { return ModulePlace::Interface; }
    void BeginFrame() override;
    void Update() override;
    void PrepareFrame() override;
    void DrawCamera(RenderFrame& frame, const CameraView& view) override;
    void DrawOverlay(RenderFrame& frame, const CameraView& screen) override;

    // What the components register while enabled. A destroyed one is dropped, and one the world
    // has disabled is skipped, whether or not it unregistered itself (see registration_list.h).
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    void AddSelectable(Selectable* s);
    void RemoveSelectable(Selectable* s);
    void AddFading(Graphic* g);
    void AddLayoutController(LayoutController* c);
    void RemoveLayoutController(LayoutController* c);
    void SetFocusedInput(InputField* field);
    InputField* focusedInput() const { return focusedInput_.get(); }

    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* go);

    // Places every root canvas and lays out its rect transforms (the frame does it only when
    // something changed).
    void LayoutAll();
    // Every graphic under the point that takes pointer events, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    RaycastResult RaycastTop(Vector2 screenPoint);
    // Reads the pointers from Input and sends the events (BeginFrame does this).
    void ProcessPointers();
    const PointerEventData* pointer(int id) const;

    // Keyboard navigation (BeginFrame reads the keys; no input field may be focused): the
    // arrows move the selection to the nearest control that way which the pointer could reach
    // (not under a window, inside the screen, or in a scroll view), selecting the top-left one
    // first; Enter submits the selected control. A control in a scroll view is scrolled into view.
    void Navigate(Vector2 direction);
    void Submit();
    // Whether the pointer could reach this control now (and where on the screen).
    bool Reachable(Selectable* s, Vector2* screenCentre = nullptr);
    bool IsPointerOverGameObject(int pointerId) const;

private:
    void EnsurePass();
    void LayOut(bool everything);
    void RunLayoutControllers();
    void ProcessKeys();
    // In draw order. Callbacks run while these are walked may destroy or disable some: test each.
    std::vector<Ref<Canvas>> RootCanvases() const;
    void DrawCanvas(RenderFrame& frame, Canvas* canvas, const CameraView& view, bool depthTest);
    void HandleEnterExit(PointerEventData& d, GameObject* now);
    void Press(PointerEventData& d);
    void Move(PointerEventData& d);
    void Release(PointerEventData& d, bool canceled, bool keepHover);
    int dragThreshold() const;

    World& world_;
    bool passAdded_ = false;
    RegistrationList<Canvas> canvases_{WhileEnabled{}};
    RegistrationList<Selectable> selectables_{WhileEnabled{}};
    RegistrationList<Graphic> fading_;
    RegistrationList<LayoutController> layoutControllers_{WhileEnabled{}};
    Ref<GameObject> selected_;
    Ref<InputField> focusedInput_;
    std::map<int, PointerEventData> pointers_;
    std::map<int, bool> pressed_;
    Vector2 lastMouse_;
    bool mouseSeen_ = false;
    bool hoverCast_ = false;
    uint64_t layoutEpoch_ = ~uint64_t{0};
    uint64_t parentEpoch_ = ~uint64_t{0};
    bool canvasesChanged_ = true;
};

}  // namespace engine
