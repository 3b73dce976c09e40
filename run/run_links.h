#pragma once
// The run code's ways to the hub's services: each answers null when the hub or the service is
// missing, so a caller tests and skips (a scene without a hub, a test, a half-built scene).

#include <string>

#include "engine/core/math.h"
#include "localisation/ui_text.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine
class GameControll;
class GUIManager;
class SFXControll;
class VFXControll;
class GameManager;

namespace run_links {

GameControll* Hub();
// The scene's screen manager through the hub, else the scene's GUIManager if one exists; never
// creates one.
GUIManager* Gui();
SFXControll* Sfx();
VFXControll* Vfx();
// The scene's game manager (its singleton: one is made when the scene has none).
GameManager* Game();
// The text of a key in the current language; null when the hub has no tables or the key is
// missing.
localisation::UIText Text(const std::string& key);
// The main camera's object (tagged "MainCamera"), or null.
engine::GameObject* MainCamera();
engine::Vector3 MainCameraPosition();
// One-shot clip at the main camera's position; a null clip plays nothing.
void PlayAtCamera(engine::AudioClip* clip, float volume = 1.0f);
// Whether the player gave consent (false without a hub).
bool Consent();
// A copy of an effect template at a position, unrotated, optionally parented (world position
// kept); null when the template is missing.
engine::GameObject* SpawnEffect(engine::GameObject* effectTemplate, const engine::Vector3& position,
                                engine::GameObject* parent = nullptr);

}  // namespace run_links
