#include "engine/ui/ui_module.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"

namespace engine {

namespace {

const bool kRegistered = [] {
    RegisterModuleFactory("ui", [](World& w) { return std::make_unique<UIModule>(w); });
    ComponentType<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    return true;
}();

// Draw priority of a root canvas: overlays above camera canvases, then sorting order.
struct CanvasKey {
    int overlay;
    float cameraDepth;
    int sortingOrder;
};
CanvasKey KeyOf(Canvas* c) {
    Camera* cam = c->eventCamera();
    return {c->drawsAsOverlay() ? 1 : 0, cam ? cam->depth : 0.0f, c->sortingOrder};
}
bool DrawsBefore(const CanvasKey& a, const CanvasKey& b) {
    if (a.overlay != b.overlay) return a.overlay < b.overlay;
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
    return a.sortingOrder < b.sortingOrder;
}

// Writes a graphic's triangles, in world space, to the frame.
class CanvasWriter : public UIGeometryWriter {
public:
    CanvasWriter(RenderFrame& frame, SurfaceState base) : frame_(frame), base_(base) {}
    Matrix4x4 world;
    Material* material = nullptr;
    void Add(Texture2D* texture, bool alphaTexture, const std::vector<DynamicVertex>& vertices,
             const std::vector<uint32_t>& indices) override {
        if (indices.empty()) return;
        SurfaceState st = base_;
        Texture2D* tex = texture ? texture : (material ? material->mainTexture() : nullptr);
        st.texture = frame_.Texture(tex);
        st.alphaTexture = alphaTexture;
        if (material) {
            st.tint = material->color();
            st.flash = material->GetFloat("_FlashAmount");
            if (material->blend == BlendMode::Additive) st.blend = BlendMode::Additive;
        }
        scratch_.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            scratch_[i] = vertices[i];
            scratch_[i].position = world.MultiplyPoint3x4(vertices[i].position);
        }
        frame_.DrawTriangles(scratch_, indices, st);
    }

private:
    RenderFrame& frame_;
    SurfaceState base_;
    std::vector<DynamicVertex> scratch_;
};

struct Hit {
    RaycastResult result;
    CanvasKey key;
    int canvas = 0;  // draw index of its canvas
    int order = 0;   // draw index inside its canvas
};

void CollectHits(Transform* t, Vector2 point, Camera* cam, bool blocked, int& order, std::vector<Hit>& out,
                 const CanvasKey& key, int canvas) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups)
            blocked = !g->blocksRaycasts;
        else
            blocked = blocked || !g->blocksRaycasts;
    }
    for (Graphic* g : go->GetComponents<Graphic>()) {
        ++order;
        if (blocked || !g->raycastTarget || !g->enabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, point, cam, world)) continue;
        Vector3 local = rt->InverseTransformPoint(world);
        Rect r = rt->rect();
        if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) continue;
        Hit h;
        h.result.gameObject = go;
        h.result.graphic = g;
        h.result.camera = cam;
        h.result.worldPosition = world;
        h.result.screenPosition = point;
        h.result.sortingOrder = key.sortingOrder;
        h.key = key;
        h.canvas = canvas;
        h.order = order;
        out.push_back(h);
    }
    for (Transform* c : t->children()) CollectHits(c, point, cam, blocked, order, out, key, canvas);
}

std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}

}  // namespace

bool SafeHandlerCall(Component* c, const char* what, const std::function<void()>& fn) {
    return World::SafeCall(c, what, fn);
}

UIModule::~UIModule() {
    // A field focused when the world ends no longer wants the keyboard.
    if (focusedInput_.raw()) TextInput::SetWanted(false);
}

UIModule* UIModule::Of(World* world) {
    return world ? world->GetModule<UIModule>() : nullptr;
}

void UIModule::EnsurePass() {
    if (passAdded_) return;
    if (RenderModule* r = world_.GetModule<RenderModule>()) {
        r->AddPass(this);
        passAdded_ = true;
    }
}

void UIModule::AddCanvas(Canvas* c) {
    EnsurePass();
    canvases_.Add(c);
}
void UIModule::RemoveCanvas(Canvas* c) {
    canvases_.Remove(c);
}
void UIModule::AddSelectable(Selectable* s) {
    selectables_.Add(s);
}
void UIModule::RemoveSelectable(Selectable* s) {
    selectables_.Remove(s);
}

void UIModule::AddFading(Graphic* g) {
    fading_.Add(g);
}

void UIModule::SetFocusedInput(InputField* field) {
    InputField* old = focusedInput_.get();
    if (old == field) return;
    focusedInput_ = Ref<InputField>(field);
    if (old && old->isFocused()) old->DeactivateInputField();
    TextInput::SetWanted(field != nullptr);
    TextInput::Clear();
}

void UIModule::SetSelected(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    selected_ = Ref<GameObject>(go);
    BaseEventData e;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, e, &IDeselectHandler::OnDeselect);
    if (go && selected_.get() == go) ExecuteEvents::Execute<ISelectHandler>(go, e, &ISelectHandler::OnSelect);
}

std::vector<Ref<Canvas>> UIModule::RootCanvases() const {
    std::vector<Canvas*> roots;
    canvases_.ForEach([&roots](Canvas* c) {
        if (c->isRootCanvas()) roots.push_back(c);
    });
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return DrawsBefore(KeyOf(a), KeyOf(b)); });
    return {roots.begin(), roots.end()};
}

namespace {
// A canvas of the walk that is still there to draw or hit.
Canvas* Still(const Ref<Canvas>& canvas) {
    Canvas* c = canvas.get();
    return c && ActiveInWorld(c) ? c : nullptr;
}
}  // namespace

void UIModule::LayoutAll() {
    for (const Ref<Canvas>& r : RootCanvases()) {
        Canvas* c = Still(r);
        if (!c) continue;
        World::SafeCall(c, "canvas layout", [&] {
            c->UpdateRootTransform();
            if (RectTransform* rt = c->rectTransform()) rt->LayoutTree();
        });
    }
}

void UIModule::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    out.clear();
    std::vector<Hit> hits;
    int index = 0;
    for (const Ref<Canvas>& r : RootCanvases()) {
        Canvas* c = Still(r);
        if (!c) continue;
        int order = 0;
        ++index;
        CanvasKey key = KeyOf(c);
        Camera* cam = c->eventCamera();
        if (cam && !cam->pixelRect().Contains(point)) continue;
        CollectHits(c->transform(), point, cam, false, order, hits, key, index);
    }
    // Topmost first: the canvas drawn last, then the element drawn last in it.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.canvas != b.canvas) return a.canvas > b.canvas;
        return a.order > b.order;
    });
    for (const Hit& h : hits) out.push_back(h.result);
}

RaycastResult UIModule::RaycastTop(Vector2 point) {
    std::vector<RaycastResult> all;
    RaycastAll(point, all);
    return all.empty() ? RaycastResult{} : all.front();
}

int UIModule::dragThreshold() const {
    for (EventSystem* e : world_.FindObjectsOfType<EventSystem>())
        if (e->enabled()) return e->pixelDragThreshold;
    return 10;
}

const PointerEventData* UIModule::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool UIModule::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, d] : pointers_)
        if ((pointerId < 0 || id == pointerId) && d.pointerEnter) return true;
    return false;
}

void UIModule::HandleEnterExit(PointerEventData& d, GameObject* now) {
    GameObject* old = d.pointerEnter.get();
    if (old == now && (old || !d.pointerEnter.raw())) return;
    std::vector<GameObject*> oldChain = Chain(old), newChain = Chain(now);
    GameObject* common = nullptr;
    for (GameObject* g : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), g) != oldChain.end()) {
            common = g;
            break;
        }
    for (GameObject* g : oldChain) {
        if (g == common) break;
        ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
    }
    d.pointerEnter = Ref<GameObject>(now);
    std::vector<GameObject*> enter;
    for (GameObject* g : newChain) {
        if (g == common) break;
        enter.push_back(g);
    }
    for (auto it = enter.rbegin(); it != enter.rend(); ++it)
        ExecuteEvents::Execute<IPointerEnterHandler>(*it, d, &IPointerEnterHandler::OnPointerEnter);
    d.hovered.clear();
    for (GameObject* g : newChain) d.hovered.emplace_back(g);
}

void UIModule::Press(PointerEventData& d) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    HandleEnterExit(d, hit);
    // A press on something that cannot be selected drops the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelected(nullptr);
    GameObject* press =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, d, &IPointerDownHandler::OnPointerDown);
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = Ref<GameObject>(press);
    d.rawPointerPress = Ref<GameObject>(hit);
    d.clickTime = static_cast<float>(world_.clock().unscaledTime);
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (!drag) drag = ExecuteEvents::GetEventHandler<IBeginDragHandler>(hit);
    d.pointerDrag = Ref<GameObject>(drag);
}

void UIModule::Move(PointerEventData& d) {
    HandleEnterExit(d, d.pointerCurrentRaycast.gameObject);
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        float dist = Vector2::Distance(d.pressPosition, d.position);
        if (d.useDragThreshold && dist < static_cast<float>(dragThreshold())) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
        // Dragging something else than what was pressed ends the press without a click.
        GameObject* press = d.pointerPress.get();
        if (press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            d.pointerPress.reset();
            d.rawPointerPress.reset();
        }
    }
    if (d.IsPointerMoving() && d.pointerDrag)
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), d, &IDragHandler::OnDrag);
}

void UIModule::Release(PointerEventData& d, bool canceled, bool keepHover) {
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    GameObject* press = d.pointerPress.get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (!canceled && press && press == clickHandler && d.eligibleForClick) {
        ++d.clickCount;
        ExecuteEvents::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    }
    if (d.dragging) {
        if (!canceled) ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, d, &IDropHandler::OnDrop);
        if (GameObject* drag = d.pointerDrag.get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    }
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
    if (!keepHover) HandleEnterExit(d, nullptr);
}

void UIModule::ProcessPointers() {
    LayoutAll();
    std::map<int, bool> seen;
    const int touches = Input::touchCount();
    for (int i = 0; i < touches; ++i) {
        Touch t = Input::GetTouch(i);
        PointerEventData& d = pointers_[t.fingerId];
        d.pointerId = t.fingerId;
        d.button = PointerButton::Left;
        d.delta = pressed_[t.fingerId] ? t.position - d.position : Vector2{};
        d.position = t.position;
        d.pointerCurrentRaycast = RaycastTop(t.position);
        seen[t.fingerId] = true;
        switch (t.phase) {
            case TouchPhase::Began:
                Press(d);
                pressed_[t.fingerId] = true;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!pressed_[t.fingerId]) {
                    Press(d);
                    pressed_[t.fingerId] = true;
                }
                Move(d);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (pressed_[t.fingerId]) Release(d, t.phase == TouchPhase::Canceled, t.fingerId == 0);
                pressed_[t.fingerId] = false;
                break;
        }
        if (t.fingerId == 0) {
            lastMouse_ = t.position;
            mouseSeen_ = true;
        }
    }
    // A pointer that vanished while pressed (focus lost) ends without a click.
    for (auto& [id, down] : pressed_) {
        if (down && !seen.count(id)) {
            Release(pointers_[id], true, false);
            down = false;
        }
    }
    // The mouse hovering without a button pressed.
    if (!seen.count(0)) {
        Vector3 m = Input::mousePosition();
        Vector2 pos{m.x, m.y};
        if (pos != lastMouse_) mouseSeen_ = true;
        if (mouseSeen_) {
            PointerEventData& d = pointers_[0];
            d.pointerId = 0;
            d.delta = pos - d.position;
            d.position = pos;
            d.pointerCurrentRaycast = RaycastTop(pos);
            HandleEnterExit(d, d.pointerCurrentRaycast.gameObject);
        }
        lastMouse_ = pos;
    }
}

void UIModule::BeginFrame() {
    EnsurePass();
    ProcessPointers();
    std::string typed = TextInput::Take();
    InputField* f = focusedInput_.get();
    if (f && f->isFocused() && f->isActiveAndEnabled()) {
        bool backspace = Input::GetKeyDown(KeyCode::Backspace);
        bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
        bool cancel = Input::GetKeyDown(KeyCode::Escape);
        if (!typed.empty() || backspace || submit || cancel)
            World::SafeCall(f, "input field", [&] { f->ProcessTyping(typed, backspace, submit, cancel); });
    }
}

void UIModule::Update() {
    selectables_.ForEach(
        [](Selectable* s) { World::SafeCall(s, "selectable state", [s] { s->RefreshState(); }); });
    const float unscaled = static_cast<float>(world_.clock().unscaledDeltaTime);
    const float scaled = static_cast<float>(world_.clock().deltaTime);
    fading_.ForEach([&](Graphic* g) {
        Ref<Graphic> keep(g);
        World::SafeCall(g, "colour fade", [&] { g->AdvanceFade(unscaled, scaled); });
        if (keep && !g->fading()) fading_.Remove(g);
    });
}

void UIModule::PrepareFrame() {
    LayoutAll();
}

namespace {

void DrawNode(Transform* t, const Matrix4x4& parentWorld, float alpha, CanvasWriter& writer) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    Matrix4x4 world = parentWorld * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    }
    // A graphic's drawing may destroy or add objects (its own among them): each step re-checks.
    Ref<Transform> self(t);
    const std::vector<Graphic*> found = go->GetComponents<Graphic>();
    const std::vector<Ref<Graphic>> graphics(found.begin(), found.end());
    for (const Ref<Graphic>& g : graphics) {
        if (!self) return;
        Graphic* graphic = g.get();
        if (!graphic || !graphic->enabled()) continue;
        Color c = graphic->color * graphic->crossFadeColor();
        c.a *= alpha;
        if (c.a <= 0.0f) continue;
        writer.world = world;
        writer.material = graphic->materialForRendering();
        World::SafeCall(graphic, "draw", [&] { graphic->PopulateMesh(writer, c); });
    }
    for (size_t i = 0; self && i < t->children().size(); ++i)
        DrawNode(t->children()[i], world, alpha, writer);
}

}  // namespace

void UIModule::DrawCanvas(RenderFrame& frame, Canvas* canvas, const CameraView&, bool depthTest) {
    SurfaceState base;
    base.shader = ShaderKind::UI;
    base.blend = BlendMode::Alpha;
    base.depthTest = depthTest;
    base.depthWrite = false;
    base.cullBack = false;
    CanvasWriter writer(frame, base);
    writer.pixelsPerUnit = canvas->scaleFactor();
    if (auto* scaler = canvas->GetComponent<CanvasScaler>())
        writer.referencePixelsPerUnit = scaler->referencePixelsPerUnit;
    Transform* root = canvas->transform();
    Matrix4x4 parent = root->parent() ? root->parent()->localToWorldMatrix() : Matrix4x4::Identity();
    DrawNode(root, parent, 1.0f, writer);
}

void UIModule::DrawCamera(RenderFrame& frame, const CameraView& view) {
    for (const Ref<Canvas>& r : RootCanvases()) {
        Canvas* c = Still(r);
        if (!c || c->drawsAsOverlay()) continue;
        if (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera.get() != view.camera) continue;
        if (c->renderMode == RenderMode::WorldSpace &&
            !MaskHasLayer(view.cullingMask, c->gameObject()->layer()))
            continue;
        DrawCanvas(frame, c, view, true);
    }
}

void UIModule::DrawOverlay(RenderFrame& frame, const CameraView& screen) {
    for (const Ref<Canvas>& r : RootCanvases()) {
        Canvas* c = Still(r);
        if (c && c->drawsAsOverlay()) DrawCanvas(frame, c, screen, false);
    }
}

// --- EventSystem -----------------------------------------------------------------------------

EventSystem* EventSystem::current() {
    World* w = World::Current();
    if (!w) return nullptr;
    for (EventSystem* e : w->FindObjectsOfType<EventSystem>())
        if (e->enabled()) return e;
    return nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
    return CurrentSelected();
}
void EventSystem::SetSelectedGameObject(GameObject* go) {
    SetSelected(go);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    UIModule* m = UIModule::Current();
    return m && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
    out.clear();
    if (UIModule* m = UIModule::Current()) m->RaycastAll(data.position, out);
}

GameObject* EventSystem::CurrentSelected() {
    UIModule* m = UIModule::Current();
    return m ? m->selected() : nullptr;
}

void EventSystem::SetSelected(GameObject* go) {
    if (UIModule* m = UIModule::Current()) m->SetSelected(go);
}

}  // namespace engine
