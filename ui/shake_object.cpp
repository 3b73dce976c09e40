/*
 * Opens the cage through two routines that share the flag revealed_. Start keeps the handle of the
 * idle shake; Update sends a ray through the canvas's event camera on a press and starts the
 * reveal when it meets the cage. The reveal sets the flag first, which shuts out further taps,
 * TapPoint and the idle loop alike, and nothing here sets it back. Besides its own objects it
 * moves and scales the screen manager's unlockedAnimal.
 */
#include "ui/shake_object.h"

#include <string>

#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "run/game_controll.h"
#include "ui/animal_store.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"
#include "world/sfx_controll.h"

using namespace engine;
using namespace ui_util;

namespace {

SFXControll* Sounds() {
    GameControll* hub = GameControll::instance.get();
    return hub && hub->_sfxControll ? hub->_sfxControll.get() : nullptr;
}

// The growth starts from the scale the object already has. At 0.25 s plus the 0.1 s delay it is
// over about 0.35 s after the call, ahead of the confetti at 0.6 s.
void PopIn(const Ref<GameObject>& go, Vector3 scale, float duration) {
    if (!go) return;
    go->SetActive(true);
    Tween::Scale(go->transform(), scale, duration).SetEase(Ease::OutBack, 1.0f).SetDelay(0.1f);
}

}  // namespace

void ShakeObject::Start() {
    loop_ = StartRoutine(ShakeLoop());
}

Routine ShakeObject::ShakeLoop() {
    while (!revealed_) {
        // The shake takes 0.3 s of a round of one second, so the object rests for about 0.7 s
        // before the next.
        Tween::ShakeRotation(transform(), 0.3f, Vector3(20, 0, 0), vibration, static_cast<float>(randomness),
                             false);
        if (SFXControll* sfx = Sounds()) sfx->AnimalInCrate();
        co_await WaitForSeconds(1.0);
    }
}

// Projects the cage through the same camera Update casts its ray with, so the point can serve as a
// mouse position there.
std::optional<Vector2> ShakeObject::TapPoint() const {
    if (revealed_ || !cageObject || !cageObject->activeInHierarchy()) return std::nullopt;
    Canvas* canvas = GetComponentInParent<Canvas>();
    Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    if (!cam) return std::nullopt;
    const Vector3 p = cam->WorldToScreenPoint(cageObject->transform()->position());
    return Vector2{p.x, p.y};
}

void ShakeObject::Update() {
    if (revealed_ || !Input::GetMouseButtonDown(0)) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    if (!cam) return;
    const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    // Tests layer 5 alone, trigger colliders included. The name need only contain "Cage", so a hit
    // on "Cage (1)" opens it too.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::Infinity, 1 << 5,
                          QueryTriggerInteraction::Collide) ||
        !hit.collider || hit.collider->gameObject()->name().find("Cage") == std::string::npos)
        return;
    if (SFXControll* sfx = Sounds()) sfx->PlayLootBoxOpen();
    StartRoutine(showAnimalUnlocked());
}

Routine ShakeObject::showAnimalUnlocked() {
    if (revealed_) co_return;
    // Set before the first wait, so a second call, from Update or from outside, returns at the
    // test above.
    revealed_ = true;
    SetActive(woodParticle, true);
    // Without the stop the loop would sit out its current wait; the kill then ends a shake still
    // in progress.
    StopRoutine(loop_);
    Tween::Kill(gameObject());
    SetActive(cageObject, false);

    GUIManager* gui = GUIManager::Instance();
    GameControll* hub = GameControll::instance.get();
    const bool consent = hub && hub->allowDataCollection();
    if (gui && gui->unlockedAnimal) {
        Transform* model = gui->unlockedAnimal->transform();
        Tween::Scale(model, Vector3(150, 150, 150), 0.25f).SetEase(Ease::OutBack, 1.0f).SetDelay(0.1f);
        // Where the cage stood, turned to show its side.
        const Vector3 at = transform()->localPosition();
        // Only x and y come from this object: at y 100 the model goes to y 40, and it keeps its
        // own z.
        Tween::LocalMove(model, Vector3(at.x, at.y - 60, model->localPosition().z), 0.1f);
        Tween::LocalRotate(model, Vector3(-6, 45, -6), 0.1f);
        if (!gui->unlockedAnimal->GetComponent<UiCharacterStrech>()) {
            auto* strech = gui->unlockedAnimal->AddComponent<UiCharacterStrech>();
            strech->maxSize = 165;
            strech->minSize = 157;
            strech->pivotStrechCharacter = Ref<Transform>(model);
        }
    }
    PopIn(welcomeText, Vector3::one(), 0.25f);
    PopIn(animalName, Vector3::one(), 0.25f);
    // One group is shown. A missing screen manager falls to the level buttons, and a missing hub
    // counts as no consent.
    if (gui && gui->unlockedByGems)
        PopIn(consent ? gemButtonsWithShare : gemButtonsWithNoShare, Vector3::one(), 0.25f);
    else
        PopIn(levelButtons, Vector3::one(), 0.25f);

    co_await WaitForSeconds(0.6);
    // Fetched after the wait, because a pointer taken before it could outlive the sound
    // controller.
    SFXControll* sfx = Sounds();
    if (sfx) sfx->PopConffetti();
    SetActive(fireworksParticle1, true);
    SetActive(fireworksParticle2, true);
    if (sfx) sfx->Conffetti();
}

namespace {
const auto reg = ComponentType<ShakeObject>("ShakeObject")
                     .Field("vibration", &ShakeObject::vibration)
                     .Field("randomness", &ShakeObject::randomness)
                     .Field("fireworksParticle1", &ShakeObject::fireworksParticle1)
                     .Field("fireworksParticle2", &ShakeObject::fireworksParticle2)
                     .Field("gemButtonsWithShare", &ShakeObject::gemButtonsWithShare)
                     .Field("gemButtonsWithNoShare", &ShakeObject::gemButtonsWithNoShare)
                     .Field("levelButtons", &ShakeObject::levelButtons)
                     .Field("cageObject", &ShakeObject::cageObject)
                     .Field("welcomeText", &ShakeObject::welcomeText)
                     .Field("animalName", &ShakeObject::animalName)
                     .Field("woodParticle", &ShakeObject::woodParticle);
}  // namespace
