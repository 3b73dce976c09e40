/*
 * Runs the interface of a world: lays out its canvases, sends pointer, key and typing events,
 * refreshes controls and colour fades, and writes canvas geometry to the render frame. BeginFrame
 * handles input, Update advances control states and fades, PrepareFrame brings the layout up to
 * date, and DrawCamera and DrawOverlay draw the root canvases. Drawing and hit testing share the
 * order given by RootCanvases, so what is drawn last is hit first. Handlers may destroy objects in
 * the middle of a walk, which is why many lists hold Refs and are checked again at each step.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"

namespace engine {

namespace {

// The constant exists for its initialiser, which registers the module factory and the component
// type at program start.
const bool kRegistered = [] {
    RegisterModuleFactory("ui", [](World& w) { return std::make_unique<UIModule>(w); });
    ComponentType<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    return true;
}();

// Draw priority of a root canvas: overlays above camera canvases, the canvases of cameras that
// draw over the overlays above both, then sorting order.
struct CanvasKey {
    // A layer rather than a flag: 0, 1 or 2, as KeyOf sets it.
    int overlay;
    float cameraDepth;
    int sortingOrder;
};
// A canvas without an event camera counts as depth 0.
CanvasKey KeyOf(Canvas* c) {
    Camera* cam = c->eventCamera();
    const int layer = c->drawsAsOverlay() ? 1 : (cam && cam->drawOverOverlays ? 2 : 0);
    return {layer, cam ? cam->depth : 0.0f, c->sortingOrder};
}
// A later field counts only when the earlier ones are equal: a camera canvas with sorting order
// 100 still draws before an overlay with order 0, because layer 0 comes before layer 1.
bool DrawsBefore(const CanvasKey& a, const CanvasKey& b) {
    if (a.overlay != b.overlay) return a.overlay < b.overlay;
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
    return a.sortingOrder < b.sortingOrder;
}

// A mask's rectangle, in its own space, that what is drawn below it is cut to.
struct ClipRect {
    // Maps world positions into the mask's space, so the cut also works for a rotated or scaled
    // mask.
    Matrix4x4 toLocal;
    Rect rect;
};

// Colour channels are rounded, not truncated: from 0 to 255 at t = 0.5 gives 128. t must lie in
// 0..1, as it does for the crossings ClipPolygon finds, or a channel could leave the range of a
// byte.
DynamicVertex LerpVertex(const DynamicVertex& a, const DynamicVertex& b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    DynamicVertex v;
    v.position = Vector3::LerpUnclamped(a.position, b.position, t);
    v.uv = {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t};
    v.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
               mix(a.color.a, b.color.a)};
    return v;
}

// Cuts a convex polygon (world positions) to one side of an edge of a mask: keeps the points
// whose signed distance is >= 0.
void ClipPolygon(std::vector<DynamicVertex>& poly, std::vector<DynamicVertex>& scratch,
                 const std::function<float(const Vector3&)>& distance) {
    // scratch is working memory only; the swap at the end hands its storage over, so neither
    // vector has to allocate again for each cut.
    scratch.clear();
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const DynamicVertex& a = poly[i];
        const DynamicVertex& b = poly[(i + 1) % n];
        const float da = distance(a.position), db = distance(b.position);
        if (da >= 0) scratch.push_back(a);
        // An edge that crosses the line adds the crossing point: da = 3 and db = -1 give t = 3 /
        // 4, three quarters of the way from a to b. The two lie on different sides here, so da -
        // db is never 0.
        if ((da >= 0) != (db >= 0)) scratch.push_back(LerpVertex(a, b, da / (da - db)));
    }
    poly.swap(scratch);
}

// Writes a graphic's triangles, in world space, to the frame, cut to the masks above it.
class CanvasWriter : public UIGeometryWriter {
public:
    CanvasWriter(RenderFrame& frame, SurfaceState base) : frame_(frame), base_(base) {}
    // DrawNode sets world and material before each graphic it draws, and keeps clips as a stack of
    // the masks in force; Add reads all three.
    Matrix4x4 world;
    Material* material = nullptr;
    std::vector<ClipRect> clips;
    void Add(Texture2D* texture, bool alphaTexture, const std::vector<DynamicVertex>& vertices,
             const std::vector<uint32_t>& indices) override {
        if (indices.empty()) return;
        SurfaceState st = base_;
        // The texture passed by the graphic wins over the material's own; the latter is only a
        // fallback.
        Texture2D* tex = texture ? texture : (material ? material->mainTexture() : nullptr);
        st.texture = frame_.Texture(tex);
        st.alphaTexture = alphaTexture;
        if (material) {
            st.tint = material->color();
            st.flash = material->GetFloat("_FlashAmount");
            // An additive material replaces the blend of the base state; with other materials the
            // base blend stays.
            if (material->blend == BlendMode::Additive) st.blend = BlendMode::Additive;
        }
        // Vertices go to world space before the cut, because each ClipRect maps from there and a
        // mask may be turned relative to the graphic.
        scratch_.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            scratch_[i] = vertices[i];
            scratch_[i].position = world.MultiplyPoint3x4(vertices[i].position);
        }
        if (clips.empty()) {
            frame_.DrawTriangles(scratch_, indices, st);
            return;
        }
        clippedVertices_.clear();
        clippedIndices_.clear();
        // Each triangle is cut by itself, so corners that were shared in the input are written
        // once per triangle here. The bound i + 2 leaves out an incomplete triangle at the end.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            polygon_.assign({scratch_[indices[i]], scratch_[indices[i + 1]], scratch_[indices[i + 2]]});
            for (const ClipRect& c : clips) {
                const Matrix4x4& m = c.toLocal;
                const Rect& r = c.rect;
                // One cut for each edge of the mask, and the masks one after another, so what
                // remains is the part inside all of them. A cut adds at most one corner: a
                // triangle has up to 7 after one mask.
                ClipPolygon(polygon_, cut_,
                            [&](const Vector3& p) { return m.MultiplyPoint3x4(p).x - r.xMin(); });
                ClipPolygon(polygon_, cut_,
                            [&](const Vector3& p) { return r.xMax() - m.MultiplyPoint3x4(p).x; });
                ClipPolygon(polygon_, cut_,
                            [&](const Vector3& p) { return m.MultiplyPoint3x4(p).y - r.yMin(); });
                ClipPolygon(polygon_, cut_,
                            [&](const Vector3& p) { return r.yMax() - m.MultiplyPoint3x4(p).y; });
                if (polygon_.size() < 3) break;
            }
            if (polygon_.size() < 3) continue;
            const auto first = static_cast<uint32_t>(clippedVertices_.size());
            clippedVertices_.insert(clippedVertices_.end(), polygon_.begin(), polygon_.end());
            // A fan around the first corner: 5 corners with first = 10 give 10 11 12, 10 12 13 and
            // 10 13 14. This needs a convex polygon, which a triangle stays when cut along
            // straight lines.
            for (uint32_t k = 1; k + 1 < polygon_.size(); ++k)
                clippedIndices_.insert(clippedIndices_.end(), {first, first + k, first + k + 1});
        }
        if (!clippedIndices_.empty()) frame_.DrawTriangles(clippedVertices_, clippedIndices_, st);
    }

private:
    RenderFrame& frame_;
    SurfaceState base_;
    // These buffers are members so that their storage is reused from one Add to the next.
    std::vector<DynamicVertex> scratch_;
    std::vector<DynamicVertex> polygon_, cut_, clippedVertices_;
    std::vector<uint32_t> clippedIndices_;
};

struct Hit {
    RaycastResult result;
    CanvasKey key;
    int canvas = 0;  // draw index of its canvas
    int order = 0;   // draw index inside its canvas
};

// Walks the subtree in the order DrawNode draws it, a node's own graphics before its children, so
// a higher order means drawn later. blocked goes down by value, so a group affects its subtree but
// not its siblings; order is a reference, counted on through the whole canvas.
void CollectHits(Transform* t, Vector2 point, Camera* cam, bool blocked, int& order, std::vector<Hit>& out,
                 const CanvasKey& key, int canvas) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // ignoreParentGroups starts afresh, so such a group can take the pointer again below one
        // that blocks it. Otherwise a single group with blocksRaycasts off is enough to block
        // everything below.
        if (g->ignoreParentGroups)
            blocked = !g->blocksRaycasts;
        else
            blocked = blocked || !g->blocksRaycasts;
    }
    for (Graphic* g : go->GetComponents<Graphic>()) {
        // Counted before the tests, so skipped graphics leave gaps. Only the relation between the
        // numbers matters.
        ++order;
        if (blocked || !g->raycastTarget || !g->enabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        // An element scaled to nothing (a window closed by a scale to 0) covers no point; its
        // inverse transform would not be finite.
        const Vector3 scale = rt->lossyScale();
        if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) continue;
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, point, cam, world)) continue;
        Vector3 local = rt->InverseTransformPoint(world);
        Rect r = rt->rect();
        // The edges count as inside.
        if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) continue;
        // What a mask cuts away is not there for the pointer either.
        if (!InsideMasks(t, world)) continue;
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

// The object and its ancestors, innermost first; empty for null.
std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}

}  // namespace

bool SafeHandlerCall(Component* c, const char* what, const std::function<void()>& fn) {
    return World::SafeCall(c, what, fn);
}

// Uses raw() because the field itself may already be destroyed when the module goes.
UIModule::~UIModule() {
    // A field focused when the world ends no longer wants the keyboard.
    if (focusedInput_.raw()) TextInput::SetWanted(false);
}

UIModule* UIModule::Of(World* world) {
    return world ? world->GetModule<UIModule>() : nullptr;
}

// Tried again from AddCanvas and BeginFrame until there is a render module to add to; passAdded_
// keeps the pass from being added twice.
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
    // Makes the next LayOut go through the whole trees.
    canvasesChanged_ = true;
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

// Update takes the graphic out again once its fade is over.
void UIModule::AddFading(Graphic* g) {
    fading_.Add(g);
}

void UIModule::AddLayoutController(LayoutController* c) {
    layoutControllers_.Add(c);
}
void UIModule::RemoveLayoutController(LayoutController* c) {
    layoutControllers_.Remove(c);
}

void UIModule::RunLayoutControllers() {
    // Parents first, so that a group sizes its children before they arrange theirs.
    std::vector<std::pair<int, Ref<LayoutController>>> list;
    layoutControllers_.ForEach([&list](LayoutController* c) {
        int depth = 0;
        for (const Transform* t = c->transform()->parent(); t; t = t->parent()) ++depth;
        // Depth counts double to leave room for the run order: with run orders 0 and 1, depth 2
        // gives 4 and 5, both before depth 3 at 6. A run order outside 0 and 1 could put a child
        // level with or ahead of its parent.
        list.emplace_back(depth * 2 + c->runOrder(), Ref<LayoutController>(c));
    });
    if (list.empty()) return;
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // SetLayout may destroy or switch off other controllers, so each one is checked again when its
    // turn comes.
    for (auto& [depth, ref] : list) {
        LayoutController* c = ref.get();
        if (!c || !ActiveInWorld(c)) continue;
        World::SafeCall(c, "layout", [c] { c->SetLayout(); });
    }
}

void UIModule::SetFocusedInput(InputField* field) {
    InputField* old = focusedInput_.get();
    if (old == field) return;
    // Stored before the old field is deactivated, so code run by the deactivation already sees the
    // new focus.
    focusedInput_ = Ref<InputField>(field);
    if (old && old->isFocused()) old->DeactivateInputField();
    TextInput::SetWanted(field != nullptr);
    // Drops what was typed before the change, so that it does not land in the new field.
    TextInput::Clear();
}

void UIModule::SetSelected(GameObject* go) {
    GameObject* old = selected_.get();
    // Selecting the selected object again sends no events.
    if (old == go) return;
    // selected_ changes before the handlers run. An OnDeselect handler may select something else
    // or destroy go; the comparison before OnSelect then fails, and go is not told of a selection
    // it no longer has.
    selected_ = Ref<GameObject>(go);
    BaseEventData e;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, e, &IDeselectHandler::OnDeselect);
    if (go && selected_.get() == go) ExecuteEvents::Execute<ISelectHandler>(go, e, &ISelectHandler::OnSelect);
}

// The root canvases from back to front. Canvases with equal keys keep the order in which the list
// yields them, so the order does not flicker between frames. The result holds Refs, because
// callers run code that may destroy a canvas further on.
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
    LayOut(true);
}

void UIModule::LayOut(bool everything) {
    // The setters of rect transforms lay out what they change at once, so the whole trees need
    // laying out again only after rect transforms were made (their fields written by a loader),
    // moved to another parent, or a canvas came in; the root canvases follow the screen always.
    const uint64_t epoch = RectTransform::layoutEpoch();
    const uint64_t parents = Transform::layoutParentChangeCount();
    // The flag is only ever raised: without a change, the caller's false stands and the tree walk
    // below is skipped.
    if (epoch != layoutEpoch_ || parents != parentEpoch_ || canvasesChanged_) everything = true;
    layoutEpoch_ = epoch;
    parentEpoch_ = parents;
    canvasesChanged_ = false;
    const std::vector<Ref<Canvas>> roots = RootCanvases();
    for (const Ref<Canvas>& r : roots)
        if (Canvas* c = Still(r)) World::SafeCall(c, "canvas layout", [c] { c->UpdateRootTransform(); });
    RunLayoutControllers();
    // A controller may itself have made or moved rect transforms. Comparing with the counts from
    // the start catches that, and the trees are laid out in this same call.
    if (RectTransform::layoutEpoch() != epoch || Transform::layoutParentChangeCount() != parents)
        everything = true;
    if (everything)
        for (const Ref<Canvas>& r : roots) {
            Canvas* c = Still(r);
            if (!c) continue;
            World::SafeCall(c, "canvas layout", [c] {
                if (RectTransform* rt = c->rectTransform()) rt->LayoutTree();
            });
        }
    // What the layout itself made or moved is laid out now, not again next frame.
    layoutEpoch_ = RectTransform::layoutEpoch();
    parentEpoch_ = Transform::layoutParentChangeCount();
}

void UIModule::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    out.clear();
    std::vector<Hit> hits;
    int index = 0;
    for (const Ref<Canvas>& r : RootCanvases()) {
        Canvas* c = Still(r);
        if (!c) continue;
        int order = 0;
        // index grows in drawing order, so the sort below can use it in place of the whole key.
        ++index;
        CanvasKey key = KeyOf(c);
        Camera* cam = c->eventCamera();
        // A canvas with a camera takes the pointer only inside that camera's part of the screen.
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

// The first enabled EventSystem decides; without one the threshold is 10 pixels.
int UIModule::dragThreshold() const {
    for (EventSystem* e : world_.FindObjectsOfType<EventSystem>())
        if (e->enabled()) return e->pixelDragThreshold;
    return 10;
}

const PointerEventData* UIModule::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// A negative id asks whether any pointer is over an object.
bool UIModule::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, d] : pointers_)
        if ((pointerId < 0 || id == pointerId) && d.pointerEnter) return true;
    return false;
}

// Sends exit from the old object upwards, then enter from the outermost new object down to the hit
// one. Both stop at the nearest common ancestor, which the pointer never left: going from A/B/C to
// A/D, C and then B get exit, D gets enter and A hears nothing.
void UIModule::HandleEnterExit(PointerEventData& d, GameObject* now) {
    GameObject* old = d.pointerEnter.get();
    // Two nulls are not always "no change": when the hovered object was destroyed, get() is null
    // while raw() is still set. Then the code goes on, to clear pointerEnter and the hovered list.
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
    // Changed between the two rounds: exit handlers still find the old object here, enter handlers
    // the new one.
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

// Starts a press at d.position. The raycast must be up to date, since every target is looked up
// from its hit. Hover is settled first, so the object gets its enter event before the press, and
// an old selection is dropped before the pointer-down handlers run, so that a selection they make
// stands.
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
    // When nothing handles the press itself, the click handler is remembered instead, so that
    // Release can still send it a click.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = Ref<GameObject>(press);
    d.rawPointerPress = Ref<GameObject>(hit);
    d.clickTime = static_cast<float>(world_.clock().unscaledTime);
    // The drag target is looked up apart from the press: for a button in a draggable panel,
    // pointerPress is the button and pointerDrag the panel.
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
        // Under the threshold the press can still become a click: with a threshold of 10, a
        // distance of 9 starts nothing and 10 starts the drag. The distance is measured from the
        // press, so slow movement adds up.
        if (d.useDragThreshold && dist < static_cast<float>(dragThreshold())) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
        // Dragging something else than what was pressed ends the press without a click.
        GameObject* press = d.pointerPress.get();
        // A slider handles both press and drag, so the two are equal there and it keeps its press.
        if (press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            d.pointerPress.reset();
            d.rawPointerPress.reset();
        }
    }
    // pointerDrag is read again, because the handlers above may have destroyed the object.
    if (d.IsPointerMoving() && d.pointerDrag)
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), d, &IDragHandler::OnDrag);
}

// Ends a press: pointer up, click, drop, end of drag, then the press data is cleared. A canceled
// press still sends pointer up and end of drag, so that handlers can leave their pressed state,
// but no click and no drop. keepHover leaves the object hovered; otherwise the pointer leaves
// everything.
void UIModule::Release(PointerEventData& d, bool canceled, bool keepHover) {
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    GameObject* press = d.pointerPress.get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // A click needs the release over the same handler as the press: pressed on a button and let go
    // beside it, there is none. A drag that took the press away has also cleared eligibleForClick.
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

// Handles touches first, then pressed pointers that have vanished, then the hovering mouse. The
// layout comes before all of them, because the raycasts test against current rectangles.
void UIModule::ProcessPointers() {
    LayOut(false);
    std::map<int, bool> seen;
    const int touches = Input::touchCount();
    for (int i = 0; i < touches; ++i) {
        Touch t = Input::GetTouch(i);
        PointerEventData& d = pointers_[t.fingerId];
        d.pointerId = t.fingerId;
        d.button = PointerButton::Left;
        // Measured only while the finger is down. For a new touch, the distance from where the
        // finger was last lifted would otherwise count as movement.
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
                // A finger seen without its Began phase is pressed now, so that Move finds a press
                // position and a drag target.
                if (!pressed_[t.fingerId]) {
                    Press(d);
                    pressed_[t.fingerId] = true;
                }
                Move(d);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // Finger 0 shares its pointer entry with the mouse, which goes on hovering after
                // the release; other fingers leave what they were over.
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
    // The mouse hovering without a button pressed. A mouse that stands still keeps what it
    // hovers (no cast), unless that is gone or hidden.
    if (!seen.count(0)) {
        Vector3 m = Input::mousePosition();
        Vector2 pos{m.x, m.y};
        // The mouse takes part only once its position has changed or finger 0 has touched, so a
        // pointer that never moved hovers nothing.
        if (pos != lastMouse_) mouseSeen_ = true;
        if (mouseSeen_) {
            PointerEventData& d = pointers_[0];
            GameObject* hovered = d.pointerEnter.get();
            const bool hoverLost = d.pointerEnter.raw() && (!hovered || !hovered->activeInHierarchy());
            if (pos != d.position || hoverLost || !hoverCast_) {
                // Hovering uses the entry of finger 0, so a later press there starts with the
                // hovered object already entered.
                d.pointerId = 0;
                d.delta = pos - d.position;
                d.position = pos;
                d.pointerCurrentRaycast = RaycastTop(pos);
                HandleEnterExit(d, d.pointerCurrentRaycast.gameObject);
                hoverCast_ = true;
            } else {
                // Without this, the delta of the last movement would stay on a mouse that stands
                // still.
                d.delta = {};
            }
        }
        lastMouse_ = pos;
    } else {
        // Finger 0 was handled as a touch, so the first hover frame after it casts again even if
        // the mouse has not moved.
        hoverCast_ = false;
    }
}

namespace {

// Takes the middle between two opposite corners, which is the centre of a rotated rectangle too.
// Fails, leaving out unset, without a rect transform or a canvas above.
bool ScreenCentre(Selectable* s, Vector2& out) {
    auto* rect = dynamic_cast<RectTransform*>(s->transform());
    if (!rect) return false;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    Canvas* canvas = s->gameObject()->GetComponentInParent<Canvas>();
    if (!canvas) return false;
    const Camera* cam = canvas->rootCanvas()->eventCamera();
    out = RectTransformUtility::WorldToScreenPoint(cam, (corners[0] + corners[2]) * 0.5f);
    return true;
}

// True also when hit is the object itself; a null hit is within nothing.
bool Within(GameObject* hit, GameObject* of) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == of) return true;
    return false;
}

}  // namespace

// Tells whether the keyboard may go to a control: it must be active, interactable, open to
// navigation, and hit by a raycast at its own centre, so controls covered by a window are left
// out. screenCentre, if given, is filled in as soon as the centre is known, even when the answer
// is then false.
bool UIModule::Reachable(Selectable* s, Vector2* screenCentre) {
    if (!s || !ActiveInWorld(s) || !s->IsInteractable() || s->navigation == Navigation::None) return false;
    Vector2 centre;
    if (!ScreenCentre(s, centre)) return false;
    if (screenCentre) *screenCentre = centre;
    if (Within(RaycastTop(centre).gameObject, s->gameObject())) return true;
    // Scrolled out of sight: reachable when its scroll view is.
    for (Transform* t = s->transform()->parent(); t; t = t->parent()) {
        // Only a scroll view whose content holds the control counts; the nearest such view
        // decides, and views further out are not asked.
        auto* scroll = t->gameObject()->GetComponent<ScrollRect>();
        if (!scroll || !scroll->isActiveAndEnabled() || !scroll->content ||
            !s->transform()->IsChildOf(scroll->content.get()))
            continue;
        Vector3 corners[4];
        // Without a viewport, the scroll view's own rectangle is used.
        auto* view =
            scroll->viewport ? scroll->viewport.get() : dynamic_cast<RectTransform*>(scroll->transform());
        if (!view) return false;
        view->GetWorldCorners(corners);
        Canvas* canvas = scroll->gameObject()->GetComponentInParent<Canvas>();
        const Camera* cam = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
        Vector2 viewCentre = RectTransformUtility::WorldToScreenPoint(cam, (corners[0] + corners[2]) * 0.5f);
        return Within(RaycastTop(viewCentre).gameObject, scroll->gameObject());
    }
    return false;
}

// Moves the selection one step in dir, an axis direction such as {0, 1} for up. Each reachable
// control other than the current one gets a score, and the highest is selected; without a
// candidate the selection stays as it is.
void UIModule::Navigate(Vector2 dir) {
    std::vector<Ref<Selectable>> all;
    selectables_.ForEach([&all](Selectable* s) { all.emplace_back(s); });
    GameObject* current = selected_.get();
    Selectable* from = current ? current->GetComponent<Selectable>() : nullptr;
    Vector2 fromCentre;
    // A selected control that is covered, disabled or hidden is no starting point; the search then
    // goes on as if nothing were selected.
    if (from && !Reachable(from, &fromCentre)) from = nullptr;
    if (from) {
        const bool horizontalMove = dir.x != 0;
        // The current control's own setting stops the move; the setting of the control arrived at
        // is not asked for a direction.
        if ((from->navigation == Navigation::Horizontal && !horizontalMove) ||
            (from->navigation == Navigation::Vertical && horizontalMove))
            return;
    }
    Selectable* best = nullptr;
    float bestScore = -1;
    for (const Ref<Selectable>& ref : all) {
        Selectable* s = ref.get();
        if (!s || s == from) continue;
        Vector2 c;
        if (!Reachable(s, &c)) continue;
        float score;
        if (from) {
            // Nearest that way, and the more in line the better.
            const Vector2 v = c - fromCentre;
            const float along = v.x * dir.x + v.y * dir.y;
            if (along <= 0) continue;
            // Distance along dir over squared distance: a control 100 straight ahead scores 100 /
            // 10000 = 0.01, one 100 ahead and 100 aside 100 / 20000 = 0.005. The lower bound keeps
            // the divisor away from 0 for centres that almost coincide.
            score = along / std::max(1e-3f, v.x * v.x + v.y * v.y);
        } else {
            // Nothing selected yet: the top-left control (screen y grows upwards).
            score = c.y * 4096 - c.x;
        }
        // The first candidate is taken whatever its score, since a score can be below the starting
        // -1: a centre at (50, 0) gives -50.
        if (!best || score > bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (!best) return;
    // The selection handlers may destroy the chosen control, so it is held by a Ref and checked
    // before scrolling.
    Ref<Selectable> chosen(best);
    SetSelected(best->gameObject());
    if (!chosen) return;
    // Only the nearest active scroll view above the control is scrolled.
    for (Transform* t = chosen->transform()->parent(); t; t = t->parent())
        if (auto* scroll = t->gameObject()->GetComponent<ScrollRect>();
            scroll && scroll->isActiveAndEnabled()) {
            auto* rect = dynamic_cast<RectTransform*>(chosen->transform());
            World::SafeCall(scroll, "scroll into view", [&] { scroll->EnsureVisible(rect); });
            break;
        }
}

// An object that has become inactive stays selected but gets no submit.
void UIModule::Submit() {
    GameObject* go = selected_.get();
    if (!go || !go->activeInHierarchy()) return;
    BaseEventData e;
    ExecuteEvents::Execute<ISubmitHandler>(go, e, &ISubmitHandler::OnSubmit);
}

// Each arrow is handled by itself: two pressed in one frame make two moves, the second from where
// the first arrived.
void UIModule::ProcessKeys() {
    if (Input::GetKeyDown(KeyCode::UpArrow)) Navigate({0, 1});
    if (Input::GetKeyDown(KeyCode::DownArrow)) Navigate({0, -1});
    if (Input::GetKeyDown(KeyCode::LeftArrow)) Navigate({-1, 0});
    if (Input::GetKeyDown(KeyCode::RightArrow)) Navigate({1, 0});
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) Submit();
}

// Pointers come before keys, because a press can move the focus, and the focus decides who gets
// the keys of this frame.
void UIModule::BeginFrame() {
    EnsurePass();
    ProcessPointers();
    // Taken even when no field is focused, so that text does not pile up for the next one.
    std::string typed = TextInput::Take();
    InputField* f = focusedInput_.get();
    // A focused field has the keys to itself: arrows do not move the selection, and Return goes to
    // the field instead of submitting the selected control.
    if (f && f->isFocused() && f->isActiveAndEnabled()) {
        bool backspace = Input::GetKeyDown(KeyCode::Backspace);
        bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
        bool cancel = Input::GetKeyDown(KeyCode::Escape);
        if (!typed.empty() || backspace || submit || cancel)
            World::SafeCall(f, "input field", [&] { f->ProcessTyping(typed, backspace, submit, cancel); });
    } else {
        ProcessKeys();
    }
}

void UIModule::Update() {
    selectables_.ForEach(
        [](Selectable* s) { World::SafeCall(s, "selectable state", [s] { s->RefreshState(); }); });
    const float unscaled = static_cast<float>(world_.clock().unscaledDeltaTime);
    const float scaled = static_cast<float>(world_.clock().deltaTime);
    // keep tells whether the graphic survived its own fade step; g must not be touched when it did
    // not. Finished fades are removed during the walk, so the list has to allow removal inside
    // ForEach.
    fading_.ForEach([&](Graphic* g) {
        Ref<Graphic> keep(g);
        World::SafeCall(g, "colour fade", [&] { g->AdvanceFade(unscaled, scaled); });
        if (keep && !g->fading()) fading_.Remove(g);
    });
}

// Picks up what changed since the layout in BeginFrame. When nothing was made or moved, only the
// root transforms and the layout controllers run.
void UIModule::PrepareFrame() {
    LayOut(false);
}

namespace {

// Draws a node's own graphics and then its children, so later siblings cover earlier ones. Matrix
// and alpha are handed down by value, each node applying its own part to what its parent passed.
// Only the node's own active flag is tested: an inactive node ends the walk for all that lies
// below it.
void DrawNode(Transform* t, const Matrix4x4& parentWorld, float alpha, CanvasWriter& writer) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    Matrix4x4 world = parentWorld * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Group alphas multiply: 0.5 inside 0.5 draws at 0.25. A group that ignores its parents
        // starts again from its own 0.5.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    }
    // A mask cuts what lies below it (its children) to its rectangle; a Mask may hide its own
    // graphic.
    bool drawOwn = true;
    // clips works as a stack: masks added here hold for this subtree, and the resize at the end
    // drops them, so siblings are not cut.
    size_t clipsBefore = writer.clips.size();
    for (const RectMask2D* m : go->GetComponents<RectMask2D>()) {
        if (!m->enabled()) continue;
        if (auto* mask = dynamic_cast<const Mask*>(m); mask && !mask->showMaskGraphic) drawOwn = false;
        // Pushed before the node's own graphics are drawn, so these are cut to the rectangle as
        // well.
        if (auto* rt = dynamic_cast<RectTransform*>(t)) writer.clips.push_back({world.Inverse(), rt->rect()});
    }
    // A graphic's drawing may destroy or add objects (its own among them): each step re-checks.
    Ref<Transform> self(t);
    const std::vector<Graphic*> found = drawOwn ? go->GetComponents<Graphic>() : std::vector<Graphic*>{};
    const std::vector<Ref<Graphic>> graphics(found.begin(), found.end());
    for (const Ref<Graphic>& g : graphics) {
        if (!self) break;
        Graphic* graphic = g.get();
        if (!graphic || !graphic->enabled()) continue;
        Color c = graphic->color * graphic->crossFadeColor();
        c.a *= alpha;
        // A fully transparent graphic writes no geometry, but its children are still drawn.
        if (c.a <= 0.0f) continue;
        writer.world = world;
        writer.material = graphic->materialForRendering();
        World::SafeCall(graphic, "draw", [&] { graphic->PopulateMesh(writer, c); });
    }
    // The size is read anew each round, because drawing may add or remove children. self is tested
    // first, since t may not be used once the object is gone.
    for (size_t i = 0; self && i < t->children().size(); ++i)
        DrawNode(t->children()[i], world, alpha, writer);
    writer.clips.resize(clipsBefore);
}

}  // namespace

// Sets up the state its graphics share and walks the tree from the canvas down, starting at full
// alpha.
void UIModule::DrawCanvas(RenderFrame& frame, Canvas* canvas, const CameraView&, bool depthTest) {
    SurfaceState base;
    base.shader = ShaderKind::UI;
    base.blend = BlendMode::Alpha;
    base.depthTest = depthTest;
    // Nothing is written to the depth buffer, so elements of a canvas cover one another by drawing
    // order alone. Back faces are drawn too, which keeps mirrored elements visible.
    base.depthWrite = false;
    base.cullBack = false;
    CanvasWriter writer(frame, base);
    writer.pixelsPerUnit = canvas->scaleFactor();
    if (auto* scaler = canvas->GetComponent<CanvasScaler>())
        writer.referencePixelsPerUnit = scaler->referencePixelsPerUnit;
    Transform* root = canvas->transform();
    // A root canvas may still have a parent. DrawNode applies the canvas's own local transform, so
    // only the parent's matrix is passed.
    Matrix4x4 parent = root->parent() ? root->parent()->localToWorldMatrix() : Matrix4x4::Identity();
    DrawNode(root, parent, 1.0f, writer);
}

// Draws the canvases that belong to this camera: a ScreenSpaceCamera canvas only for the camera it
// names, a WorldSpace canvas for each camera whose culling mask holds its layer.
void UIModule::DrawCamera(RenderFrame& frame, const CameraView& view) {
    for (const Ref<Canvas>& r : RootCanvases()) {
        Canvas* c = Still(r);
        if (!c || c->drawsAsOverlay()) continue;
        if (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera.get() != view.camera) continue;
        if (c->renderMode == RenderMode::WorldSpace &&
            !MaskHasLayer(view.cullingMask, c->gameObject()->layer()))
            continue;
        // Tested against depth, so nearer things in the scene can hide the canvas; overlays are
        // drawn without the test.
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
    // The first enabled EventSystem of the current world, or null when there is no world or none
    // is enabled.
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
    // Emptied here too, so that no old hits remain when there is no interface module.
    out.clear();
    if (UIModule* m = UIModule::Current()) m->RaycastAll(data.position, out);
}

// The selection lives in the interface module, so all EventSystems of a world share it. Without a
// module nothing is selected, and SetSelected does nothing.
GameObject* EventSystem::CurrentSelected() {
    UIModule* m = UIModule::Current();
    return m ? m->selected() : nullptr;
}

void EventSystem::SetSelected(GameObject* go) {
    if (UIModule* m = UIModule::Current()) m->SetSelected(go);
}

}  // namespace engine
