/*
 * Gives run code one place to reach the services that hang off the hub, plus the main camera,
 * sounds and effects. Nothing is cached: each call looks up the hub, world or camera again, so the
 * answer follows a scene change. Callers should test each pointer they get.
 */
#include "run/run_links.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "ui/gui_manager.h"
#include "world/sfx_controll.h"
#include "world/vfx_controll.h"

using namespace engine;

namespace run_links {

GameControll* Hub() {
    return GameControll::instance.get();
}

// The hub's own screen manager wins; the scene is searched only when the hub or its link is
// missing, and only while a world exists.
GUIManager* Gui() {
    if (GameControll* hub = Hub(); hub && hub->_guiManager) return hub->_guiManager.get();
    return World::Current() ? FindObjectOfType<GUIManager>(true) : nullptr;
}

SFXControll* Sfx() {
    GameControll* hub = Hub();
    return hub ? hub->_sfxControll.get() : nullptr;
}

VFXControll* Vfx() {
    GameControll* hub = Hub();
    return hub ? hub->_vfxControll.get() : nullptr;
}

// The world is tested first because Instance() may create a manager, which needs a scene to live
// in.
GameManager* Game() {
    return World::Current() ? GameManager::Instance() : nullptr;
}

localisation::UIText Text(const std::string& key) {
    GameControll* hub = Hub();
    if (!hub || !hub->HashTableLang) return std::nullopt;
    return hub->HashTableLang->GetUITextTutorial(key);
}

GameObject* MainCamera() {
    return GameObject::FindWithTag("MainCamera");
}

// Without a camera this gives the origin, which a caller cannot tell from a camera standing there.
Vector3 MainCameraPosition() {
    GameObject* camera = MainCamera();
    return camera ? camera->transform()->position() : Vector3::zero();
}

void PlayAtCamera(AudioClip* clip, float volume) {
    if (!clip) return;
    AudioSource::PlayClipAtPoint(Ref<AudioClip>(clip), MainCameraPosition(), volume);
}

bool Consent() {
    GameControll* hub = Hub();
    return hub && hub->allowDataCollection();
}

GameObject* SpawnEffect(GameObject* effectTemplate, const Vector3& position, GameObject* parent) {
    if (!effectTemplate) return nullptr;
    GameObject* copy = Instantiate(effectTemplate, position, Quaternion::identity());
    // The copy is placed in world space first and parented second; the true keeps that place under
    // a moved or scaled parent.
    if (copy && parent) copy->transform()->SetParent(parent->transform(), true);
    return copy;
}

}  // namespace run_links
