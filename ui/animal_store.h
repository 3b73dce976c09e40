#pragma once
// The animal store of the menu: three herd previews at the top (UICurrentThundrove), four
// species tabs (SpeciesButton), one scrolling card list per species (SelectCharacter) whose cards
// (CharacterCost) show each animal's model, price and state, the model holders (MainScreenCharacter),
// the herd previews' drop zones (UISelectedThundrove), the idle squash-and-stretch of a 3D preview
// (UiCharacterStrech) and the clean-up of a buy window's preview (WinBuyCharacter).
//
// An animal's look is its model template "CharacterPrefabs/Character_" + name: a preview or a herd
// member takes another animal's look by swapping its model for a copy of that template (our models
// are made of parts, so mesh and material travel together). Store models sit on the "UI" layer,
// which meets nothing in the physics world; taps reach them by rays from the store camera, and the
// dragged copy meets the drop zones by their rectangles on screen, so it meets nothing else.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class BoxCollider;
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class CharacterData;
class CharacterCost;
class LevitationController;
class SelectCharacter;
class UISelectedThundrove;

namespace store_look {

// The name of the animal a model shows: its holder's or its own name with "Character_" and
// "(Clone)" taken off.
std::string AnimalOf(const engine::GameObject* model);
// Replaces every child of `holder` by a copy of the animal's model on the "UI" layer (with its
// eye blink); the new model, or null (logged) when the template is missing.
engine::GameObject* PutModel(engine::Transform* holder, const std::string& animalName);
// Puts an object and everything below it on a layer.
void SetLayerDeep(engine::GameObject* go, int layer);
// The animal of herd member i of the scene's run, or "" without one.
std::string HerdAnimal(int i);

}  // namespace store_look

class UiCharacterStrech : public engine::Component {
public:
    float changeStrechTime = 0.25f;
    float maxSize = 1.1f;
    float minSize = 0.9f;
    bool streched = false;
    engine::Ref<engine::Transform> pivotStrechCharacter;

    void OnEnable() override;
    engine::Routine Strech();
};

class UISelectedThundrove : public engine::Component {
public:
    bool inside = false;
};

class UICurrentThundrove : public engine::Component {
public:
    // Template of one preview slot: a rect with a "Model" holder child and a drop zone.
    engine::Ref<engine::GameObject> thundroveBase;
    // The three preview slots, slot 0 (the leader) first.
    std::vector<engine::Ref<engine::RectTransform>> UIThundrove;
    bool animalBool = false;
    engine::Ref<engine::RectTransform> newAnimal;
    engine::Ref<engine::RectTransform> oldAnimal;
    engine::Ref<SelectCharacter> select;
    engine::Ref<engine::Transform> panel;

    void Start() override;
    void Update() override;
    // Slot i takes the look of herd member i.
    void ChangeUIAnimal(int i);
    // Slides the new leader in: slots 0 and 1 move aside, slot 2 leaves, a new slot 0 comes from
    // the last tapped card.
    void UIAnimatio();

    // The model holder of a preview slot (its child "Model"), or null.
    static engine::Transform* ModelHolder(engine::RectTransform* slot);
    // The slots' drop zones, slot order.
    std::vector<engine::Ref<UISelectedThundrove>> DropZones() const;
};

class SpeciesButton : public engine::Component {
public:
    // Farm, Wild, Exotic, Exclusive.
    std::vector<engine::Ref<engine::GameObject>> animalsScrolls;
    engine::Ref<UICurrentThundrove> currentSectionSelected;

    void ActivateFarm() { Show(0); }
    void ActivateWild() { Show(1); }
    void ActivateExotic() { Show(2); }
    void ActivateExclusive() { Show(3); }

private:
    void Show(int index);
};

class CharacterCost : public engine::Component {
public:
    int id = 0;
    std::string animalName;
    std::string animalSpecie;
    bool bought = false;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> equipButton;
    engine::Ref<engine::Text> equipText;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::Text> gemsNeededText;
    engine::Ref<engine::GameObject> gemsButton;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::Text> lockedText;
    engine::Ref<engine::GameObject> lockButton;
    engine::Ref<engine::BoxCollider> boxCollider;
    // Where the holder goes on the card (the card's child "Model").
    engine::Ref<engine::Transform> modelParent;

    void Set(int cost, int id, std::string name, bool isBundle, int discount, std::string specie,
             bool lockedLevels, bool lockedGems, int gemsNeeded, int levelsNeeded, bool lockedByDailyReward);
    void UnlockAnimal();
    // The special animal's card ("Pug") turns to bought once that animal is owned, however it
    // came (it cannot be bought with coins), and reports the special-animal achievement.
    void Update() override;

    // The card's model holder and the animal model in it.
    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::GameObject> model;
    // Whether a lock hides the model.
    bool ModelHidden() const { return modelHidden_; }

private:
    void ShowModel(bool on);
    bool modelHidden_ = false;
};

class MainScreenCharacter : public engine::Component {
public:
    engine::Ref<LevitationController> levitation;
    bool canDrag = false;
    float speed = 10;
    engine::Ref<CharacterCost> checkBought;
    engine::Ref<engine::BoxCollider> col;

    void Start() override;
    void Update() override;

private:
    bool dragging_ = false;
    float lastPointerX_ = 0;
};

class WinBuyCharacter : public engine::Component {
public:
    engine::Ref<MainScreenCharacter> rotateCharacter;

    void Update() override;
    void OnDisable() override;
};

class SelectCharacter : public engine::Component {
public:
    engine::Ref<engine::Camera> uiCam;
    engine::Ref<engine::Transform> scrollContent;
    engine::Ref<engine::GameObject> characterPrefab;
    std::string specie;
    std::vector<engine::Ref<CharacterData>> characters;
    std::vector<engine::Ref<CharacterCost>> uiCharacters;
    bool isDrag = false;
    engine::Vector3 startMousePos;
    float timeClick = 0;
    // The object of the last tap's hit (a card's model holder).
    engine::Ref<engine::GameObject> hit;
    engine::Ref<engine::GameObject> animalDrag;
    engine::Ref<engine::GameObject> animalDragInstance;
    engine::Vector3 dragInstancePosition;
    std::vector<engine::Ref<engine::RectTransform>> UIThundroves;
    // The herd-preview panel of the store.
    engine::Ref<UICurrentThundrove> currentThundrove;
    // The viewport of the list: models of cards outside it are hidden (a mask cuts only flat
    // graphics).
    engine::Ref<engine::RectTransform> viewport;

    void Awake() override;
    void Update() override;
    engine::Routine LoadCharacters();
    void UpdateCharacters(std::string animalName);
    void Select();
    void ChangeDragAnimal(engine::GameObject* animal);
    void ChangeThundroveWithDrag(engine::RectTransform* slot);
    void ChangeGameThundrove(int i);
    // The pointer's point in the store canvas's space.
    engine::Vector3 worldToUISpace() const;
    void DestroyDragAnimal();

    // How far the pointer must move from its press before it drags, pixels.
    static constexpr float kDragPixels = 50;
    // The dragged copy's offset from the pointer in the canvas.
    static constexpr float kDragOffsetX = -40, kDragOffsetY = -80, kDragOffsetZ = -300;

private:
    // The record of the card whose holder was hit by a ray through the pointer, or null.
    engine::GameObject* HitHolder() const;
    void CullModels();
    engine::Ref<engine::GameObject> pressHit_;
    bool pressed_ = false;
};
