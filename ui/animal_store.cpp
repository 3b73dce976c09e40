// The animal store's components: herd previews, tabs, species lists, cards, model holders, drop
// zones, the squash-and-stretch idle and the buy windows' preview clean-up.
#include "ui/animal_store.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "progression/achieves_manager.h"
#include "progression/update_items_manager.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "run/player_minion.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"
#include "world/blink_eyes.h"
#include "world/moving_parts.h"

using namespace engine;
using namespace ui_util;

namespace {

// Used twice and must agree: PutModel and CharacterCost::Set put models and holders on this layer,
// and HitHolder casts its ray against this layer alone.
constexpr int kStoreModelLayer = 5;

GUIManager* Screens() {
    return GUIManager::Instance();
}

// Without a hub the level counts as 0, so every card that needs level 1 or more stays locked.
int HighestLevel() {
    GameControll* hub = GameControll::instance.get();
    return hub ? hub->maxLevel : 0;
}

bool ShadowShown() {
    GUIManager* gui = Screens();
    return gui && gui->AnimalStoreShadow && gui->AnimalStoreShadow->activeInHierarchy();
}

bool ConfirmationOpen() {
    GUIManager* gui = Screens();
    return gui && GUIManager::IsOpen(gui->buyCharacterConfirmation);
}

// The component's own camera wins; otherwise the event camera of the canvas above it is used. The
// result can be null, and callers that project points with it must check.
Camera* StoreCamera(const Component* from, const Ref<Camera>& own) {
    if (own) return own.get();
    if (Canvas* c = from->GetComponentInParent<Canvas>()) return c->eventCamera();
    return nullptr;
}

}  // namespace

// --- looks ---------------------------------------------------------------------------------

namespace store_look {

// Gets the animal's name from an object's name by cutting one trailing "(Clone)" and then a
// leading "Character_": "Character_Pug(Clone)" gives "Pug". A name with neither comes back
// unchanged, which is why it also works on card holders named after the animal. Null gives an
// empty string.
std::string AnimalOf(const GameObject* model) {
    if (!model) return "";
    std::string name = model->name();
    const std::string clone = "(Clone)";
    if (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
        name.erase(name.size() - clone.size());
    const std::string prefix = "Character_";
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return name;
}

void SetLayerDeep(GameObject* go, int layer) {
    if (!go) return;
    go->SetLayer(layer);
    for (Transform* child : go->transform()->children()) SetLayerDeep(child->gameObject(), layer);
}

// Replaces everything under the holder with a fresh model of the named animal and returns it, or
// null on failure. The template is loaded before anything is removed, so a missing model leaves
// the old look in place.
GameObject* PutModel(Transform* holder, const std::string& animalName) {
    if (!holder) return nullptr;
    const std::string path = Str(LevelManager::kAnimalModelFolder, animalName);
    GameObject* modelTemplate = Resources::Load<GameObject>(path);
    if (!modelTemplate) {
        Log::Error(Str("Store: the animal model \"", path, "\" is missing"));
        return nullptr;
    }
    // Out of the holder at once: the holder's look is its one child from now on.
    for (Transform* child : std::vector<Transform*>(holder->children())) {
        child->gameObject()->SetActive(false);
        child->SetParent(nullptr);
        Destroy(child->gameObject());
    }
    GameObject* model = Instantiate(modelTemplate, holder);
    if (!model) return nullptr;
    SetLayerDeep(model, kStoreModelLayer);
    model->AddComponent<BlinkEyes>();
    return model;
}

// Reads the animal of herd member i from the name of its mesh. An empty string means that there is
// no level, member or mesh, and ChangeUIAnimal then leaves the slot as it is.
std::string HerdAnimal(int i) {
    LevelManager* level = LevelManager::Existing();
    if (!level || i < 0 || static_cast<size_t>(i) >= level->CurrentPlayableCharacters.size()) return "";
    PlayableCharacter* member = level->CurrentPlayableCharacters[i].get();
    if (!member) return "";
    auto* minion = member->GetComponent<PlayerMinion>();
    return minion && minion->mesh3d ? AnimalOf(minion->mesh3d.get()) : "";
}

}  // namespace store_look

using store_look::AnimalOf;
using store_look::PutModel;

// --- UiCharacterStrech ---------------------------------------------------------------------

void UiCharacterStrech::OnEnable() {
    StartRoutine(Strech());
}

// Every 0.3 seconds flips between two poses: with streched false, x and z go to minSize and y to
// maxSize; with true, the other way round. The flag is a field, so a restarted routine goes on
// with the pose that was due next.
Routine UiCharacterStrech::Strech() {
    while (true) {
        co_await WaitForSeconds(0.3);
        // Checked after each wait, since the pivot may have been destroyed meanwhile; the routine
        // then ends for good.
        if (!pivotStrechCharacter) co_return;
        Transform* t = pivotStrechCharacter.get();
        const float xz = streched ? maxSize : minSize;
        const float y = streched ? minSize : maxSize;
        Tween::ScaleX(t, xz, changeStrechTime);
        Tween::ScaleZ(t, xz, changeStrechTime);
        Tween::ScaleY(t, y, changeStrechTime);
        streched = !streched;
    }
}

// --- UICurrentThundrove --------------------------------------------------------------------

Transform* UICurrentThundrove::ModelHolder(RectTransform* slot) {
    return slot ? slot->Find("Model") : nullptr;
}

// Returns one entry per slot, with null for a slot that is missing or has no zone. The gaps are
// kept on purpose of the index: SelectCharacter::Update takes zone i to belong to slot i.
std::vector<Ref<UISelectedThundrove>> UICurrentThundrove::DropZones() const {
    std::vector<Ref<UISelectedThundrove>> zones;
    for (const auto& slot : UIThundrove)
        zones.emplace_back(slot ? slot->GetComponentInChildren<UISelectedThundrove>(true) : nullptr);
    return zones;
}

void UICurrentThundrove::Start() {
    for (int i = 0; i < 3; ++i) ChangeUIAnimal(i);
}

// animalBool is a request raised by SelectCharacter::Select. UIAnimatio clears it when done, but
// leaves it set while the canvas is hidden, so the slide is tried again on later frames. The slots
// are refilled after the slide because their order has just changed.
void UICurrentThundrove::Update() {
    if (!animalBool || !gameObject()->activeInHierarchy()) return;
    UIAnimatio();
    for (int i = 0; i < 3; ++i) ChangeUIAnimal(i);
}

void UICurrentThundrove::ChangeUIAnimal(int i) {
    if (i < 0 || static_cast<size_t>(i) >= UIThundrove.size() || !UIThundrove[i]) return;
    const std::string animal = store_look::HerdAnimal(i);
    if (animal.empty()) return;
    Transform* holder = ModelHolder(UIThundrove[i].get());
    if (!holder) return;
    // The slide calls this every time; a slot that already shows the animal keeps its model.
    if (holder->childCount() == 1 && AnimalOf(holder->GetChild(0)->gameObject()) == animal) return;
    PutModel(holder, animal);
}

// Adds a new slot at the front and moves the others along by one: [s0, s1, s2] becomes [new, s0,
// s1]. The old s2 slides out and is destroyed.
void UICurrentThundrove::UIAnimatio() {
    GUIManager* gui = Screens();
    if (gui && gui->thundroveCanva && !gui->thundroveCanva->activeInHierarchy()) return;
    // A request that cannot be carried out is dropped here, otherwise Update would try it again
    // every frame.
    if (UIThundrove.size() < 3 || !UIThundrove[0] || !UIThundrove[1] || !UIThundrove[2] || !thundroveBase) {
        animalBool = false;
        return;
    }
    auto slide = [](RectTransform* slot, Vector2 pos, Vector2 size) {
        TweenAnchorPos(slot, pos, 0.5f).SetSnapping();
        TweenSize(slot, size, 0.5f).SetSnapping();
    };
    // These tweens address the slots by their old index, so they must start before the list is
    // changed below.
    slide(UIThundrove[0].get(), {-25, -90}, {234, 120});
    slide(UIThundrove[1].get(), {45, -90}, {34, 120});
    TweenAnchorPos(UIThundrove[2].get(), {2000, UIThundrove[2]->anchoredPosition().y}, 0.5f).SetSnapping();

    Transform* parent = panel ? panel.get() : transform();
    GameObject* made = Instantiate(thundroveBase.get(), parent);
    auto* slot = made ? made->GetComponent<RectTransform>() : nullptr;
    if (!slot) {
        animalBool = false;
        return;
    }
    made->SetActive(true);
    Vector3 start = slot->position();
    // The new slot starts where the tapped card's holder is, in x and y, and keeps its own z.
    // Without a remembered hit it starts where it was instantiated.
    if (select && select->hit) {
        const Vector3 from = select->hit->transform()->position();
        start = {from.x, from.y, start.z};
    }
    slot->SetPosition(start);
    // Local z is set last, because SetPosition above works in world space and changes the local
    // position as a whole.
    Vector3 local = slot->localPosition();
    slot->SetLocalPosition({local.x, local.y, -86});

    // The reference is kept before the erase drops it from the list. The one-second delay outlasts
    // the half-second slide, so the slot is out of view before it goes.
    oldAnimal = UIThundrove[2];
    Destroy(oldAnimal->gameObject(), 1.0f);
    UIThundrove.erase(UIThundrove.begin() + 2);
    newAnimal = Ref<RectTransform>(slot);
    UIThundrove.insert(UIThundrove.begin(), newAnimal);
    slide(slot, {-95, -90}, {434, 120});

    if (gui) {
        // Every slot has a new index now, so the zone list is rebuilt; with the old one a drop
        // would land in the neighbouring slot.
        gui->currentSelectedThundrove = DropZones();
    }
    animalBool = false;
}

// --- SpeciesButton -------------------------------------------------------------------------

void SpeciesButton::Show(int index) {
    // An index outside the list hides every scroll and leaves the panel's select as it was.
    for (size_t i = 0; i < animalsScrolls.size(); ++i)
        SetActive(animalsScrolls[i], static_cast<int>(i) == index);
    // The panel must point to the list now on show, since UIAnimatio reads the tapped holder from
    // select->hit for its starting point.
    if (currentSectionSelected && index >= 0 && static_cast<size_t>(index) < animalsScrolls.size() &&
        animalsScrolls[index])
        currentSectionSelected->select =
            Ref<SelectCharacter>(animalsScrolls[index]->GetComponent<SelectCharacter>());
}

// --- CharacterCost -------------------------------------------------------------------------

void CharacterCost::ShowModel(bool on) {
    // Switches the model inside the holder, not the holder itself. CullModels switches the holder,
    // so a model hidden by a lock stays hidden when its card scrolls back into view.
    modelHidden_ = !on;
    SetActive(model, on);
}

// Builds the card's holder and model, then works out its state in steps: owned or for sale, level
// lock, gem lock, daily reward lock. Each later step can overwrite buttons, lock image and model
// visibility set by an earlier one, so their order matters. The unnamed int, fed with the record's
// discount, is not used.
void CharacterCost::Set(int cost, int id_, std::string name, bool isBundle, int, std::string specie,
                        bool lockedLevels, bool lockedGems, int gemsNeeded, int levelsNeeded,
                        bool lockedByDailyReward) {
    GameObject* holderTemplate = Resources::Load<GameObject>("MainSceenCharacter");
    Transform* parent = modelParent ? modelParent.get() : transform();
    if (holderTemplate) {
        if (GameObject* made = Instantiate(holderTemplate, parent)) {
            // The holder must bear the plain animal name: Select compares it with the records, and
            // ChangeDragAnimal takes the dragged animal from it.
            made->SetName(name);
            store_look::SetLayerDeep(made, kStoreModelLayer);
            holder = Ref<GameObject>(made);
            if (GameObject* m = PutModel(made->transform(), name)) {
                model = Ref<GameObject>(m);
                // The punch strength is 30 percent of the model's own scale, which has to be read
                // before the next line sets that scale to one.
                Tween::PunchScale(m->transform(), m->transform()->localScale() * 0.3f, 0.5f, 3, 0.6f);
                m->transform()->SetLocalScale(Vector3::one());
                // The model is named after the id, so on a card the animal's name has to be read
                // from the holder or from animalName, not from the model.
                m->SetName(Str(id_));
            }
        }
    } else {
        Log::Error("Store: the model holder \"MainSceenCharacter\" is missing");
    }

    SetLabel(costText, Str(cost));
    id = id_;
    animalName = name;
    animalSpecie = specie;

    // Free animals and bundles count as owned even without a stored purchase. The result goes into
    // bought, which later decides whether the card can be dragged or equipped.
    const bool owned = CharacterData::IsOwned(name) || cost <= 0 || isBundle;
    bought = owned;
    SetActive(equipButton, owned);
    SetActive(buyButton, !owned);
    SetLabel(equipText, Lang("Equip"));
    // Bundles skip all the locks below.
    if (isBundle) return;

    GUIManager* gui = Screens();
    const int highest = HighestLevel();
    if (lockedLevels) {
        if (holder) boxCollider = Ref<BoxCollider>(holder->GetComponent<BoxCollider>());
        // Reaching the level is enough: with levelsNeeded 10, a highest level of 9 locks the card
        // and 10 shows the model.
        if (highest < levelsNeeded) {
            ShowModel(false);
            SetActive(lockImage, true);
            // With its collider off the holder is not found by the ray in HitHolder, so the card
            // can be neither tapped nor dragged.
            if (boxCollider) boxCollider->SetEnabled(false);
            SetLabel(lockedText, Str(localisation::TextOrEmpty(Lang("Level")), levelsNeeded));
            SetActive(buyButton, false);
            SetActive(lockButton, true);
        } else {
            ShowModel(true);
        }
    }
    if (lockedGems) {
        // Without a GUIManager the player counts as having no gems, so a card that needs at least
        // one stays locked.
        const int gems = gui ? gui->gottenGems : 0;
        if (gems < gemsNeeded) {
            if (boxCollider) boxCollider->SetEnabled(false);
            ShowModel(false);
            SetActive(gemsButton, true);
            SetLabel(gemsNeededText, Str(gemsNeeded));
            SetActive(buyButton, false);
            SetActive(lockImage, true);
        } else {
            // Enough gems unlock the animal at once, without a purchase. The ownership check keeps
            // AnimalsUnlocked from rising again for an animal that is already owned.
            if (!CharacterData::IsOwned(name)) {
                PlayerPrefs::SetInt(name + "Item", 1);
                PlayerPrefs::SetInt("AnimalsUnlocked", PlayerPrefs::GetInt("AnimalsUnlocked", 0) + 1);
            }
            ShowModel(true);
            SetActive(lockImage, false);
            UnlockAnimal();
        }
    }
    if (lockedByDailyReward && !CharacterData::IsOwned(name)) {
        // boxCollider is filled only by the level check above, so this step looks the collider up
        // itself.
        if (holder)
            if (auto* c = holder->GetComponent<BoxCollider>()) c->SetEnabled(false);
        ShowModel(false);
        SetActive(lockImage, true);
        SetActive(buyButton, false);
    }
}

// Turns the card to its owned state. The lock image and the model are not touched, so a caller
// that lifts a lock has to change those itself, as the gem step in Set does.
void CharacterCost::UnlockAnimal() {
    bought = true;
    SetActive(equipButton, true);
    SetActive(buyButton, false);
}

void CharacterCost::Update() {
    // Watches for the "PugItem" key being stored while the card is already up. UnlockAnimal
    // switches the equip button on, so from the next frame this line returns early and the report
    // below goes out once.
    if (animalName != "Pug" || !equipButton || equipButton->activeSelf()) return;
    if (!PlayerPrefs::HasKey(animalName + "Item")) return;
    UnlockAnimal();
    SetLabel(equipText, Lang("Equip"));
    GameControll* hub = GameControll::instance.get();
    if (hub && hub->allowDataCollection() && hub->_achievesManager)
        hub->_achievesManager->unlockSpecialAnimalsReport(animalName);
}

// --- MainScreenCharacter -------------------------------------------------------------------

void MainScreenCharacter::Start() {
    // Stays null for a holder that is not under a card; Update then leaves the collider alone.
    checkBought = Ref<CharacterCost>(GetComponentInParent<CharacterCost>());
    col = Ref<BoxCollider>(GetComponent<BoxCollider>());
    if (!levitation) levitation = Ref<LevitationController>(GetComponent<LevitationController>());
    if (!canDrag) {
        // A holder that cannot be dragged stands still at a fixed angle, so its levitation is
        // removed altogether and not just disabled.
        if (levitation) Destroy(levitation.get());
        transform()->SetLocalEulerAngles({0, 55, 0});
    }
}

void MainScreenCharacter::Update() {
    if (!canDrag) {
        // A card whose lock hides it stays untouchable; the others only while no buy window is up.
        if (checkBought && col && !(checkBought->lockImage && checkBought->lockImage->activeSelf())) {
            const Vector3 s = transform()->lossyScale();
            // Written every frame, so for an unlocked card this line has the last word on the
            // collider. A card scaled to zero in x or y, or one behind the shadow, cannot be hit.
            col->SetEnabled(!ShadowShown() && s.x != 0 && s.y != 0);
        }
        return;
    }
    // A rotatable preview turns with the pointer's sideways movement while it is held.
    const Vector3 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        dragging_ = true;
        // The starting point is stored at the press, so the first turn is measured from there and
        // not from where an earlier drag ended.
        lastPointerX_ = pointer.x;
        if (levitation) levitation->SetEnabled(false);
    } else if (dragging_ && Input::GetMouseButton(0)) {
        // Ten pixels or more in a frame count as a full step: 5 pixels give 0.5, and 30 are capped
        // at 1.
        const float axis = std::clamp((pointer.x - lastPointerX_) / 10.0f, -1.0f, 1.0f);
        lastPointerX_ = pointer.x;
        // The factor of 60 makes one frame at 60 frames per second count as 1: axis 0.5 with speed
        // 2 then turns the preview by 1 degree. The minus sign makes a move to the right turn it
        // in the negative direction about the up axis.
        transform()->Rotate(Vector3::up(), -(axis * speed * Time::deltaTime() * 60.0f), Space::World);
    }
    // Levitation comes back only after a drag that this component began.
    if (dragging_ && Input::GetMouseButtonUp(0)) {
        dragging_ = false;
        if (levitation) levitation->SetEnabled(true);
    }
}

// --- WinBuyCharacter -----------------------------------------------------------------------

void WinBuyCharacter::Update() {
    // Searches every frame until a preview turns up among the children, inactive ones included,
    // and then keeps it.
    if (!rotateCharacter)
        rotateCharacter = Ref<MainScreenCharacter>(GetComponentInChildren<MainScreenCharacter>(true));
}

void WinBuyCharacter::OnDisable() {
    if (rotateCharacter) Destroy(rotateCharacter->gameObject());
    // Clearing the reference makes Update search again when the window is next opened with another
    // preview.
    rotateCharacter = {};
}

// --- SelectCharacter -----------------------------------------------------------------------

void SelectCharacter::Awake() {
    characters.clear();
    for (CharacterData* c : Resources::LoadAll<CharacterData>("CharacterSO"))
        if (c && c->type == specie) characters.emplace_back(c);
    // Highest first (stable), then turned round: ascending, equal costs in reverse load order.
    std::stable_sort(
        characters.begin(), characters.end(),
        [](const Ref<CharacterData>& a, const Ref<CharacterData>& b) { return a->cost > b->cost; });
    // Example in load order: A costs 5, B 10, C 5. The stable sort gives B, A, C, and turning it
    // round gives C, A, B.
    std::reverse(characters.begin(), characters.end());
    StartRoutine(LoadCharacters());
    PlayerPrefs::SetInt("RhinoItem", 1);
}

// Makes one card per record, in the order set by Awake. A record without a usable card is skipped
// and does not stop the rest, so uiCharacters can be shorter than characters and the two must not
// be matched by index.
Routine SelectCharacter::LoadCharacters() {
    GameControll* hub = GameControll::instance.get();
    // A copy, because creating cards runs other components' code while the loop is going.
    const std::vector<Ref<CharacterData>> records = characters;
    for (const auto& record : records) {
        if (!record || !characterPrefab) continue;
        GameObject* card =
            Instantiate(characterPrefab.get(), scrollContent ? scrollContent.get() : transform());
        if (!card) continue;
        card->SetActive(true);
        auto* cost = card->GetComponent<CharacterCost>();
        if (!cost) continue;
        cost->Set(record->cost, record->id, record->animalName, record->isBundle, record->discount,
                  record->type, record->lockedByLevel, record->lockedByGems, record->gemsNeededToUnlock,
                  record->levelNeededToUnlock, record->blockedByDailyReward);
        // Asked after Set, which may just have granted the animal for gems.
        if (CharacterData::IsOwned(record->animalName) && hub && hub->_updateItemsManager)
            hub->_updateItemsManager->setItemUnlocked(record->type, record->animalName);
        uiCharacters.emplace_back(cost);
    }
    // Hides the holders outside the view at once; otherwise they would show until the next Update.
    CullModels();
    co_await NextFrame();
}

// The name passed in is ignored: every card is checked again, and those now owned are switched
// over.
void SelectCharacter::UpdateCharacters(std::string) {
    for (auto& card : uiCharacters)
        if (card && CharacterData::IsOwned(card->animalName)) card->UnlockAnimal();
}

void SelectCharacter::CullModels() {
    if (!viewport) return;
    Vector3 v[4];
    // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to compare
    // the rectangles. With a view from x = 0 to 10, a card starting at -0.4 still counts as inside
    // and one at -0.6 does not.
    viewport->GetWorldCorners(v);
    for (auto& card : uiCharacters) {
        if (!card || !card->holder) continue;
        auto* rect = card->GetComponent<RectTransform>();
        if (!rect) continue;
        Vector3 c[4];
        rect->GetWorldCorners(c);
        // Only a card wholly in the view shows its model and takes taps.
        const bool inside = c[0].x >= v[0].x - 0.5f && c[2].x <= v[2].x + 0.5f && c[0].y >= v[0].y - 0.5f &&
                            c[2].y <= v[2].y + 0.5f;
        // Compared first, so that SetActive is called on a change and not for every card on every
        // frame.
        if (card->holder->activeSelf() != inside) card->holder->SetActive(inside);
    }
}

// Converts the pointer to the local coordinates of the herd canvas, where the drag copy lives.
// Returns zero when there is no canvas or camera.
Vector3 SelectCharacter::worldToUISpace() const {
    GUIManager* gui = Screens();
    Transform* canvas = gui && gui->thundroveCanva ? gui->thundroveCanva->transform() : nullptr;
    Camera* cam = StoreCamera(this, uiCam);
    if (!canvas || !cam) return Vector3::zero();
    const Vector3 pointer = Input::mousePosition();
    // A fallback point one unit beyond the near plane. It is replaced below when the pointer's ray
    // meets the canvas plane, which gives the exact spot under the pointer.
    Vector3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, cam->nearClipPlane + 1});
    if (auto* rect = dynamic_cast<RectTransform*>(canvas)) {
        Vector3 onPlane;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {pointer.x, pointer.y}, cam,
                                                                     onPlane))
            world = onPlane;
    }
    Vector3 local = canvas->InverseTransformPoint(world);
    return {local.x, local.y, 0};
}

// Casts a ray through the pointer and returns the object whose collider it hits, or null. The mask
// 1 << 5 is 32, so objects on other layers do not block it, and trigger colliders count as hits.
GameObject* SelectCharacter::HitHolder() const {
    Camera* cam = StoreCamera(this, uiCam);
    if (!cam) return nullptr;
    const Vector3 pointer = Input::mousePosition();
    const Ray ray = cam->ScreenPointToRay(pointer);
    RaycastHit hitInfo;
    if (!Physics::Raycast(ray.origin, ray.direction, hitInfo, Physics::Infinity, 1 << kStoreModelLayer,
                          QueryTriggerInteraction::Collide))
        return nullptr;
    return hitInfo.collider ? hitInfo.collider->gameObject() : nullptr;
}

void SelectCharacter::Update() {
    // The list follows the panel's slots at once: after a slide the old slot 2 lives on for a
    // second, and a drop meanwhile would otherwise go to the slot beside the one it lies on.
    if (currentThundrove && UIThundroves != currentThundrove->UIThundrove)
        UIThundroves = currentThundrove->UIThundrove;
    CullModels();

    if (Input::GetMouseButtonDown(0)) {
        // Cleared at each press and set once the pointer has moved far enough. It then stays set
        // until the next press, so moving back to the start does not turn a drag into a tap.
        isDrag = false;
        pressed_ = true;
        startMousePos = Input::mousePosition();
    }
    // While the purchase confirmation is open, no drag begins and a copy already made stops
    // following the pointer.
    if (pressed_ && Input::GetMouseButton(0) && !ConfirmationOpen()) {
        const Vector3 pointer = Input::mousePosition();
        if ((pointer - startMousePos).Magnitude() > kDragPixels) {
            isDrag = true;
            if (!animalDragInstance && animalDrag) {
                // Tested at the current pointer position on each frame until a copy exists, so a
                // drag that begins beside a card picks up the first owned card it passes over.
                GameObject* h = HitHolder();
                auto* card = h ? h->GetComponentInParent<CharacterCost>() : nullptr;
                if (card && card->bought) {
                    GUIManager* gui = Screens();
                    Transform* canvas =
                        gui && gui->thundroveCanva ? gui->thundroveCanva->transform() : transform();
                    GameObject* copy = Instantiate(animalDrag.get(), canvas);
                    if (copy) {
                        copy->SetActive(true);
                        animalDragInstance = Ref<GameObject>(copy);
                        ChangeDragAnimal(h);
                        dragInstancePosition = copy->transform()->localPosition();
                    }
                }
            }
        }
        if (animalDragInstance) {
            const Vector3 p = worldToUISpace();
            // The offsets are added to the pointer's position, so the copy hangs beside the
            // pointer and in front at a fixed depth.
            animalDragInstance->transform()->SetLocalPosition(
                {p.x + kDragOffsetX, p.y + kDragOffsetY, kDragOffsetZ});
            dragInstancePosition = animalDragInstance->transform()->localPosition();
            // The copy meets the drop zones by their rectangles on screen.
            const Vector3 pointer2 = Input::mousePosition();
            Camera* cam = StoreCamera(this, uiCam);
            if (GUIManager* gui = Screens()) {
                for (auto& zone : gui->currentSelectedThundrove) {
                    if (!zone) continue;
                    auto* rect = zone->GetComponent<RectTransform>();
                    // Recomputed for every zone on each held frame, so at release the flags show
                    // the zones under the last position.
                    zone->inside = rect && RectTransformUtility::RectangleContainsScreenPoint(
                                               rect, {pointer2.x, pointer2.y}, cam);
                }
            }
        }
    }
    if (pressed_ && Input::GetMouseButtonUp(0)) {
        pressed_ = false;
        if (animalDragInstance) {
            GUIManager* gui = Screens();
            bool dropped = false;
            if (gui) {
                // The first zone that contains the pointer wins, and index i stands for zone, slot
                // and herd member alike.
                for (size_t i = 0; i < gui->currentSelectedThundrove.size() && i < 3; ++i) {
                    auto& zone = gui->currentSelectedThundrove[i];
                    if (!zone || !zone->inside) continue;
                    RectTransform* slot = i < UIThundroves.size() ? UIThundroves[i].get() : nullptr;
                    // The order matters: the slot takes its animal from the copy's model, so this
                    // comes before the copy is destroyed, and ChangeGameThundrove reads the slot's
                    // new model, so it comes after.
                    ChangeThundroveWithDrag(slot);
                    Destroy(animalDragInstance.get());
                    animalDragInstance = {};
                    zone->inside = false;
                    ChangeGameThundrove(static_cast<int>(i));
                    dropped = true;
                    break;
                }
                // Clears flags left from this drag, which would otherwise count as a hit at the
                // next release.
                for (auto& zone : gui->currentSelectedThundrove)
                    if (zone) zone->inside = false;
            }
            if (!dropped && animalDragInstance) {
                // dragInstancePosition follows the copy while it is dragged, so after a miss the
                // copy drops one unit from where it was let go and then disappears.
                Vector3 back = dragInstancePosition;
                back.y -= 1;
                // The callback runs 0.2 seconds later, when this list may be gone. The Ref reads
                // as empty then, whereas a captured raw this would dangle.
                Ref<SelectCharacter> self(this);
                Tween::LocalMove(animalDragInstance->transform(), back, 0.2f).OnComplete([self] {
                    if (self) self->DestroyDragAnimal();
                });
            }
        } else if (!isDrag && Time::time() >= timeClick) {
            timeClick = Time::time() + 0.4f;
            Select();
        }
    }
}

void SelectCharacter::ChangeDragAnimal(GameObject* animal) {
    if (!animalDragInstance || !animal) return;
    Transform* holder = animalDragInstance->transform()->Find("Model");
    // The holder is looked up by name first; without a "Model" child the model goes straight under
    // the copy and replaces its children.
    PutModel(holder ? holder : animalDragInstance->transform(), AnimalOf(animal));
}

// Gives the slot the animal shown by the drag copy, read from the name of the copy's first model.
// If the slot has no model holder, PutModel returns without a change.
void SelectCharacter::ChangeThundroveWithDrag(RectTransform* slot) {
    if (!slot || !animalDragInstance) return;
    Transform* from = animalDragInstance->transform()->Find("Model");
    if (!from) from = animalDragInstance->transform();
    if (from->childCount() == 0) return;
    PutModel(UICurrentThundrove::ModelHolder(slot), AnimalOf(from->GetChild(0)->gameObject()));
}

// Brings herd member i into line with what slot i now shows. The slot must therefore have its new
// model already; if any part of the chain is missing, the herd stays as it is.
void SelectCharacter::ChangeGameThundrove(int i) {
    LevelManager* level = LevelManager::Existing();
    if (!level || i < 0 || static_cast<size_t>(i) >= level->CurrentPlayableCharacters.size() ||
        static_cast<size_t>(i) >= UIThundroves.size())
        return;
    PlayableCharacter* member = level->CurrentPlayableCharacters[i].get();
    Transform* holder = UICurrentThundrove::ModelHolder(UIThundroves[i].get());
    if (!member || !holder || holder->childCount() == 0) return;
    const std::string animal = AnimalOf(holder->GetChild(0)->gameObject());
    if (animal.empty()) return;
    // The old mesh goes first, so that the member does not keep two bodies when the new one is
    // built.
    if (auto* minion = member->GetComponent<PlayerMinion>(); minion && minion->mesh3d)
        Destroy(minion->mesh3d.get());
    level->InstantiateAnimalMesh(member, animal);
    if (currentThundrove && static_cast<size_t>(i) < currentThundrove->UIThundrove.size())
        UIThundroves[i] = currentThundrove->UIThundrove[i];
}

// Clearing the reference lets the next drag make a new copy and turns a second call into a no-op.
void SelectCharacter::DestroyDragAnimal() {
    if (animalDragInstance) Destroy(animalDragInstance.get());
    animalDragInstance = {};
}

// Handles a tap on a card: an owned animal joins the herd, any other opens the purchase
// confirmation. The tapped holder is kept in hit, from where UIAnimatio starts the new slot.
void SelectCharacter::Select() {
    GameObject* h = HitHolder();
    if (!h || !h->CompareTag("Player")) return;
    hit = Ref<GameObject>(h);
    Ref<CharacterData> chosen;
    const std::vector<Ref<CharacterData>> records = characters;
    for (const auto& record : records) {
        if (!record || record->animalName != h->name()) continue;
        auto card = std::find_if(uiCharacters.begin(), uiCharacters.end(), [&](const Ref<CharacterCost>& c) {
            return c && c->animalName == record->animalName;
        });
        // The card's own state is preferred, since it also counts free animals and bundles as
        // owned. The stored ownership decides when no card was made for the record.
        const bool owned =
            card != uiCharacters.end() ? (*card)->bought : CharacterData::IsOwned(record->animalName);
        if (owned) {
            chosen = record;
            // This merely asks for the slide; the panel carries it out in its own Update and then
            // reads the slots' animals from the herd.
            if (currentThundrove) currentThundrove->animalBool = true;
        } else if (GUIManager* gui = Screens()) {
            gui->ConfirmationCharacter(record->cost, record->animalName, record);
        }
    }
    // The herd is changed once, after the loop, even if several records share the name; the last
    // one found is used.
    if (chosen)
        if (LevelManager* level = LevelManager::Existing()) level->SelectCharacter(1, chosen);
}

namespace {

// Initialising these constants registers the types. Each field and method is named through a
// member pointer, so renaming a member means changing its entry here as well.
const auto regStrech = ComponentType<UiCharacterStrech>("UiCharacterStrech")
                           .Field("changeStrechTime", &UiCharacterStrech::changeStrechTime)
                           .Field("maxSize", &UiCharacterStrech::maxSize)
                           .Field("minSize", &UiCharacterStrech::minSize)
                           .Field("streched", &UiCharacterStrech::streched)
                           .Field("pivotStrechCharacter", &UiCharacterStrech::pivotStrechCharacter);
const auto regZone =
    ComponentType<UISelectedThundrove>("UISelectedThundrove").Field("inside", &UISelectedThundrove::inside);
// oldAnimal and newAnimal are left out, as UIAnimatio sets them during a slide.
const auto regCurrent = ComponentType<UICurrentThundrove>("UICurrentThundrove")
                            .Field("thundroveBase", &UICurrentThundrove::thundroveBase)
                            .Field("UIThundrove", &UICurrentThundrove::UIThundrove)
                            .Field("animalBool", &UICurrentThundrove::animalBool)
                            .Field("select", &UICurrentThundrove::select)
                            .Field("panel", &UICurrentThundrove::panel)
                            .Method("UIAnimatio", &UICurrentThundrove::UIAnimatio)
                            .Method("ChangeUIAnimal", &UICurrentThundrove::ChangeUIAnimal);
const auto regTabs = ComponentType<SpeciesButton>("SpeciesButton")
                         .Field("animalsScrolls", &SpeciesButton::animalsScrolls)
                         .Field("currentSectionSelected", &SpeciesButton::currentSectionSelected)
                         .Method("ActivateFarm", &SpeciesButton::ActivateFarm)
                         .Method("ActivateWild", &SpeciesButton::ActivateWild)
                         .Method("ActivateExotic", &SpeciesButton::ActivateExotic)
                         .Method("ActivateExclusive", &SpeciesButton::ActivateExclusive);
// Covers the card's widgets. What Set fills in, such as id, animalName, bought and holder, is not
// registered.
const auto regCost = ComponentType<CharacterCost>("CharacterCost")
                         .Field("costText", &CharacterCost::costText)
                         .Field("equipButton", &CharacterCost::equipButton)
                         .Field("equipText", &CharacterCost::equipText)
                         .Field("buyButton", &CharacterCost::buyButton)
                         .Field("gemsNeededText", &CharacterCost::gemsNeededText)
                         .Field("gemsButton", &CharacterCost::gemsButton)
                         .Field("lockImage", &CharacterCost::lockImage)
                         .Field("lockedText", &CharacterCost::lockedText)
                         .Field("lockButton", &CharacterCost::lockButton)
                         .Field("modelParent", &CharacterCost::modelParent)
                         .Method("UnlockAnimal", &CharacterCost::UnlockAnimal);
const auto regHolder = ComponentType<MainScreenCharacter>("MainScreenCharacter")
                           .Field("levitation", &MainScreenCharacter::levitation)
                           .Field("canDrag", &MainScreenCharacter::canDrag)
                           .Field("speed", &MainScreenCharacter::speed);
// Has no fields to register, because the preview is found at run time.
const auto regWin = ComponentType<WinBuyCharacter>("WinBuyCharacter");
// The record and card lists are missing here because Awake and LoadCharacters build them anew.
const auto regList = ComponentType<SelectCharacter>("SelectCharacter")
                         .Field("uiCam", &SelectCharacter::uiCam)
                         .Field("scrollContent", &SelectCharacter::scrollContent)
                         .Field("characterPrefab", &SelectCharacter::characterPrefab)
                         .Field("specie", &SelectCharacter::specie)
                         .Field("animalDrag", &SelectCharacter::animalDrag)
                         .Field("UIThundroves", &SelectCharacter::UIThundroves)
                         .Field("currentThundrove", &SelectCharacter::currentThundrove)
                         .Field("viewport", &SelectCharacter::viewport)
                         .Method("UpdateCharacters", &SelectCharacter::UpdateCharacters)
                         .Method("Select", &SelectCharacter::Select)
                         .Method("DestroyDragAnimal", &SelectCharacter::DestroyDragAnimal);

}  // namespace
