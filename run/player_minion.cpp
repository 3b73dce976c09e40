/*
 * Handles what sets a herd member apart from plain movement: its colour, the leader's fruit stack,
 * the glow, delayed death and trigger contacts. A fruit goes through takeMatch, which acts for the
 * leader only, updates the stack, may add a member, and then sets the glow to suit the new count.
 * The glow methods write to the current leader's material, whichever member they are called on.
 * Init runs shortly after Awake and needs mesh3d to be set by then. Links to the level, hub,
 * effects and interface are fetched on use and tested, so a missing one skips its part.
 */
#include "run/player_minion.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "run/prefab_controll.h"
#include "run/run_links.h"
#include "ui/gui_manager.h"
#include "world/blink_eyes.h"
#include "world/match_object.h"
#include "world/pickup_kinds.h"
#include "world/smash_effect.h"
#include "world/vfx_controll.h"

using namespace engine;

namespace {

// Pivot height by the text an animal model's name contains; later entries win.
constexpr std::pair<const char*, float> kPivotHeights[] = {
    {"Bear", 0.09f},    {"Bee", 0.28f},     {"Canary", 0.13f},  {"Blue", 0.03f},      {"Buffalo", 0.12f},
    {"Bull", 0.09f},    {"Cheetah", 0.07f}, {"Cow", 0.14f},     {"Crocodile", 0.09f}, {"CubeZilla", 0.24f},
    {"Duck", 0.15f},    {"Fish", 0.09f},    {"Flemish", 0.12f}, {"Fox", 0.13f},       {"Frog", 0.06f},
    {"Gorilla", 0.33f}, {"Hen", 0.1f},      {"Hippo", 0.11f},   {"Horse", 0.15f},     {"KillerWhale", 0.17f},
    {"Lion", 0.09f},    {"Lioness", 0.04f}, {"Deer", 0.18f},    {"MaleDeer", 0.3f},   {"Monkey", 0.11f},
    {"Mouse", 0.18f},   {"Octopus", 0.15f}, {"Owl", 0.09f},     {"Penguin", 0.04f},   {"Pig", 0.03f},
    {"Pug", 0.05f},     {"Raccoon", 0.11f}, {"Rhino", 0.18f},   {"Cat", 0.07f},       {"Cock", 0.22f},
    {"Skunk", 0.1f},    {"Shark", 0.17f},   {"Toucan", 0.09f},  {"Zebra", 0.2f},      {"Platypus", 0.21f},
    {"Rabbit", 0.1f},   {"Ram", 0.12f},     {"Sheep", 0.15f},   {"Tiger", 0.1f},      {"Beaver", 0.02f},
};

// Folds a rising t into a wave between 0 and length. With length 1, t 0.3 gives 0.3, t 1.3 gives
// 0.7 and t 2 is back at 0. It expects t of at least 0 and a length above 0.
float PingPong(float t, float length) {
    const float cycle = std::fmod(t, length * 2);
    return length - std::fabs(cycle - length);
}

// Passes a null renderer through as a null material, so callers have one pointer to test.
Material* MaterialOf(Renderer* renderer) {
    return renderer ? renderer->material() : nullptr;
}

}  // namespace

// Init and KillAfterDelay are started by name through Invoke, so their strings here must match
// those calls.
static const auto kPlayerMinionType =
    ComponentType<PlayerMinion>("PlayerMinion")
        .Field("model", &PlayerMinion::model)
        .Field("_id", &PlayerMinion::_id)
        .Field("shadow", &PlayerMinion::shadow)
        .Method("Init", &PlayerMinion::Init)
        .Method("DesactivateCharactersGlow", &PlayerMinion::DesactivateCharactersGlow)
        .Method("ActivateCharactersGlow", &PlayerMinion::ActivateCharactersGlow)
        .Method("toScale", &PlayerMinion::toScale)
        .Method("deathDelayed", &PlayerMinion::deathDelayed)
        .Method("KillAfterDelay", &PlayerMinion::KillAfterDelay);

bool PlayerMinion::PivotHeightFor(const std::string& modelName, float& height) {
    bool found = false;
    // The loop runs to the end on purpose: Character_Lioness(Clone) matches Lion with 0.09 first
    // and then Lioness with 0.04, which stays. A longer name must therefore come after the shorter
    // one it contains. Matching is case-sensitive, and height is left as it was when nothing
    // matches.
    for (const auto& [text, y] : kPivotHeights) {
        if (modelName.find(text) != std::string::npos) {
            height = y;
            found = true;
        }
    }
    return found;
}

PlayableCharacter* PlayerMinion::Character() const {
    return GetComponent<PlayableCharacter>();
}

bool PlayerMinion::IsLeader() const {
    PlayableCharacter* character = Character();
    return character && character->IsHerdLeader();
}

// Each link from the level to the leader's renderer may be absent, and the result is then null. It
// is looked up anew on each call, so callers follow a change of leader or model.
Renderer* PlayerMinion::LeaderModelRenderer() {
    LevelManager* level = LevelManager::Existing();
    if (!level || level->CurrentPlayableCharacters.empty() || !level->CurrentPlayableCharacters.front())
        return nullptr;
    auto* leader = level->CurrentPlayableCharacters.front()->GetComponent<PlayerMinion>();
    if (!leader || !leader->mesh3d) return nullptr;
    return leader->mesh3d->GetComponentInChildren<Renderer>(true);
}

void PlayerMinion::SetId(int value) {
    Renderer* renderer = model ? model->GetComponentInChildren<Renderer>(true) : nullptr;
    GameControll* hub = run_links::Hub();
    if (renderer && hub && hub->_prefabControll) {
        if (Material* material = hub->_prefabControll->MaterialForColourId(value))
            renderer->SetSharedMaterial(material);
    }
    // The id is stored even when no material could be found or shown, so the colour on screen may
    // differ from _id.
    _id = value;
}

void PlayerMinion::Awake() {
    // The short delay leaves time for mesh3d to be assigned, which nothing in this class does.
    Invoke("Init", 0.1f);
}

void PlayerMinion::Init() {
    meshMaterial = Ref<Renderer>(mesh3d ? mesh3d->GetComponentInChildren<Renderer>(true) : nullptr);
    // The whole name has to match here, unlike the pivot table, which looks for a part of the
    // name.
    if (mesh3d && mesh3d->name() == "Character_Frog(Clone)") {
        frogEyes = Ref<BlinkEyes>(GetComponentInChildren<BlinkEyes>(true));
        if (frogEyes) frogEyes->SetEnabled(false);
    }
    Transform* pivotChild = transform()->Find("pivot");
    pivot = Ref<Transform>(pivotChild);
    float height = 0;
    // The height replaces the whole local position, so x and z of the pivot become 0. An animal
    // without an entry keeps its pivot where it was.
    if (pivot && mesh3d && PivotHeightFor(mesh3d->name(), height))
        pivot->SetLocalPosition(Vector3(0, height, 0));
}

// The result is a distance on the ground plane, not a time; height is left out so that a jumping
// leader does not change it. A member 3 off in x and 4 off in z gets 5. The leader itself gets 0,
// as does a call without a level or a leader.
float PlayerMinion::getJumpDelay() {
    LevelManager* level = LevelManager::Existing();
    if (!level || level->CurrentPlayableCharacters.empty() || !level->CurrentPlayableCharacters.front())
        return 0;
    PlayableCharacter* leader = level->CurrentPlayableCharacters.front().get();
    if (leader->gameObject() == gameObject()) return 0;
    const Vector3 lead = leader->transform()->position();
    const Vector3 mine = transform()->position();
    leadPos = Vector2(lead.x, lead.z);
    minePos = Vector2(mine.x, mine.z);
    return Vector2::Distance(leadPos, minePos);
}

void PlayerMinion::SetShadowSize(float size) {
    if (shadow) shadow->orthographicSize = size;
}

float PlayerMinion::ShadowSize() const {
    return shadow ? shadow->orthographicSize : 0.0f;
}

void PlayerMinion::takeMatch(MatchObject* matchObject) {
    if (!matchObject || !IsLeader()) return;
    LevelManager* level = LevelManager::Existing();
    VFXControll* vfx = run_links::Vfx();
    const int colour = matchObject->id;
    // The tag is copied now because it is still needed after the fruit has been destroyed.
    const std::string fruitTag = matchObject->gameObject()->tag();
    const Vector3 here = transform()->position();
    auto effect = [&](const Ref<GameObject>& tpl) {
        if (vfx) run_links::SpawnEffect(tpl.get(), here, gameObject());
    };

    SetId(colour);
    // With a combo of 3, three fruits of one colour count 1, 2, 3 and the stack is then emptied to
    // 0. lastMatchColor survives that, so a fourth of the same colour comes through here and
    // counts 1 again.
    if (lastMatchColor == colour) {
        ++currentMatchCounter;
        SetShadowSize(ShadowSize() + 0.2f);
        if (vfx) effect(vfx->characterGrows);
    } else if (firstMatch) {
        lastMatchColor = colour;
        currentMatchCounter = 1;
        SetShadowSize(ShadowSize() + 0.2f);
        if (vfx) effect(vfx->characterShrinks);
        firstMatch = false;
    } else {
        // A change of colour throws away the stack. A count of 0, left by a finished combo, drops
        // nothing.
        if (currentMatchCounter >= 1 && level) {
            // An incoming fruit with id 1 picks template 2 and any other id picks template 0. The
            // index is checked against the list before use.
            const size_t which = colour == 1 ? 2 : 0;
            if (which < level->looseMatchObjects.size() && level->looseMatchObjects[which]) {
                // One loose fruit is made per stacked fruit, each a unit above the last: a stack
                // of 2 gives fruits at heights 0 and 1 over the leader.
                for (int i = 0; i < currentMatchCounter; ++i)
                    Instantiate(level->looseMatchObjects[which].get(),
                                here + Vector3(0, static_cast<float>(i), 0), Quaternion::identity());
            } else {
                Log::Warning(Str("PlayerMinion: the level manager has no loose-fruit template ", which,
                                 "; the dropped fruits are skipped"));
            }
        }
        currentMatchCounter = 1;
        lastMatchColor = colour;
        SetShadowSize(ShadowSize() + 0.2f);
        if (vfx) effect(vfx->characterShrinks);
    }

    GameControll* hub = run_links::Hub();
    // Three is the fallback when there is no hub to give the number.
    const int combo = hub ? hub->minMatchForCombo : 3;
    if (currentMatchCounter >= combo) {
        SetShadowSize(1);
        if (vfx) effect(vfx->characterShrinks);
        // The counter is cleared before the glow step below, which reads it and so turns the glow
        // off after a combo.
        currentMatchCounter = 0;
        if (level) level->addCharacter(colour, "");
        SetId(-1);
    }

    matchObject->destroyMatchObject();
    if (GUIManager* gui = run_links::Gui()) gui->UpdateMatches(fruitTag);

    // The colour is set on the first fruit only, as later ones in the stack share it. From the
    // second on, just matchCount rises, which speeds up the blinking.
    if (currentMatchCounter <= 0) {
        DesactivateCharactersGlow();
    } else if (currentMatchCounter == 1) {
        matchCount = 1;
        ActivateCharactersGlow(fruitTag);
    } else {
        matchCount = 5;
    }
}

void PlayerMinion::ActivateCharactersGlow(const std::string& fruitTag) {
    Material* material = MaterialOf(LeaderModelRenderer());
    if (!material) return;
    LevelManager* level = LevelManager::Existing();
    // A tag not listed below, or a missing level, leaves the glow black, though the fade is still
    // set to 1.
    Color glow = Color::black();
    if (level) {
        if (fruitTag == "Watermelon")
            glow = level->greenGlowCh;
        else if (fruitTag == "Banana")
            glow = level->yellowGlowCh;
        else if (fruitTag == "Blueberry")
            glow = level->blueGlowCh;
        else if (fruitTag == "Orange")
            glow = level->orangeGlowCh;
    }
    material->SetFloat("_GlowFade", 1);
    material->SetColor("_GlowColor", glow);
}

void PlayerMinion::DesactivateCharactersGlow() {
    matchCount = 0;
    if (Material* material = MaterialOf(LeaderModelRenderer())) material->SetFloat("_GlowFade", 0);
}

// Loops until the coroutine is stopped from outside. Leader, material and matchCount are read
// afresh each frame, so a change shows in the next one.
Routine PlayerMinion::BlinkMatchColor() {
    while (true) {
        co_await WaitForEndOfFrame();
        if (Material* material = MaterialOf(LeaderModelRenderer()))
            material->SetFloat("_GlowFade", PingPong(Time::time() * matchCount * 3, 1));
    }
}

void PlayerMinion::toScale(float newScale) {
    Tween::Scale(transform(), newScale, 0.5f).SetEase(Ease::OutBounce).SetTarget(gameObject());
}

void PlayerMinion::deathDelayed() {
    Invoke("KillAfterDelay", 1.0f);
}

// Level and character are looked up only now, since either may have gone during the one-second
// wait.
void PlayerMinion::KillAfterDelay() {
    LevelManager* level = LevelManager::Existing();
    if (PlayableCharacter* character = Character(); level && character)
        level->KillCharacter(character, false);
}

// Shows the smash and refreshes the herd counter, but does not take the member off the list. The
// count shown is the list's size at this moment.
void PlayerMinion::DieByHazard(Vector3 hazardPosition) {
    if (mesh3d) mesh3d->AddComponent<SmashEffect>()->ActivateSmash(hazardPosition);
    LevelManager* level = LevelManager::Existing();
    if (GUIManager* gui = run_links::Gui(); gui && level)
        gui->UpdateThundroveCounter(static_cast<int>(level->CurrentPlayableCharacters.size()));
}

void PlayerMinion::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    LevelManager* level = LevelManager::Existing();
    if (!level) return;

    // This part applies to any member, not just the leader. Ground, switches, clusters, the magnet
    // and pickups are spared, because the run still needs them.
    if (level->invulnerability) {
        static const int groundLayer = LayerMask::NameToLayer("Ground");
        static const int switchLayer = LayerMask::NameToLayer("Switch");
        const bool spared = go->layer() == groundLayer || go->layer() == switchLayer ||
                            go->CompareTag("Cluster") || go->name() == "magnet" || world_links::IsPickup(go);
        if (!spared) {
            if (VFXControll* vfx = run_links::Vfx())
                vfx->DestroyObstacle(go->tag(), go->transform()->position());
            // The object is switched off, not destroyed, and this happens even when there is no
            // effect to play.
            go->SetActive(false);
        }
    }

    if (level->CurrentPlayableCharacters.empty() || !IsLeader()) return;
    // Each kind of cluster counts only under its own gravity, so the other kind is ignored and
    // leaves the death bounds alone.
    const bool cluster = go->CompareTag("Cluster") && !level->changeGravity;
    const bool flipCluster = go->CompareTag("FlipCluster") && level->changeGravity;
    if (!cluster && !flipCluster) return;
    if (GUIManager* gui = run_links::Gui()) gui->lastCluster = go->name();
    auto* box = go->GetComponent<BoxCollider>();
    const float height = box ? box->bounds().extents.y * 2 : 0.0f;
    const float bottom = go->transform()->position().y - height / 2;
    Vector3 centre = level->DeathBounds.center;
    // Only the centre's height moves; x, z and the size stay. A cluster at y 10 with a box 4 high
    // has its bottom at 8, so with an offset of 5 the centre goes to 43, or to -17 for a flipped
    // one. Without a box the object's own y serves as the bottom.
    centre.y = bottom + (cluster ? 40.0f : -20.0f) - level->deathZoneOffset;
    level->DeathBounds.center = centre;
}
