#pragma once
// A bare level and its herd, made in code and provided to the resources: the member template
// "PlayerZooCharacter", animal records and models, and "Levels/Level_1" with a track of items
// (start line, fruits, hazards, the end trigger) that scrolls towards the herd at the run speed.
// Header-only so that the tests and the run benchmark share it.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "run/base/rigidbody_interface.h"
#include "run/character_data.h"
#include "run/final_level_trigger.h"
#include "run/jumper.h"
#include "run/level_manager.h"
#include "run/player_minion.h"
#include "world/distance_spawner.h"
#include "world/level_prefab.h"
#include "world/match_object.h"
#include "world/moving_object.h"
#include "world/opening_cluster.h"
#include "world/shadow_control.h"
#include "world/timer_control.h"

namespace bare_level {

inline PlayableCharacter* MemberOf(engine::Collider* other) {
    if (!other) return nullptr;
    engine::GameObject* g = other->gameObject();
    if (engine::Rigidbody* body = other->attachedRigidbody()) g = body->gameObject();
    return g->GetComponent<PlayableCharacter>();
}

// Moves its object towards the herd (-x) by the run speed, as the level's movers do.
class TestTrack : public engine::Component {
public:
    void Update() override {
        LevelManager* level = LevelManager::Existing();
        if (level)
            transform()->Translate(engine::Vector3(-level->Speed * engine::Time::deltaTime(), 0, 0),
                                   engine::Space::World);
    }
};

// A fruit: the member that touches it offers it (only the leader takes it).
class TestFruit : public MatchObject {
public:
    void OnTriggerEnter(engine::Collider* other) override {
        if (PlayableCharacter* member = MemberOf(other))
            if (auto* minion = member->GetComponent<PlayerMinion>()) minion->takeMatch(this);
    }
};

// A hazard: kills the member it touches unless the herd is protected.
class TestHazard : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override {
        LevelManager* level = LevelManager::Existing();
        PlayableCharacter* member = MemberOf(other);
        if (level && member && !level->invulnerability) level->KillCharacter(member, false);
    }
};

// The start line: the distance counts once the herd has crossed it.
class TestStartLine : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override {
        LevelManager* level = LevelManager::Existing();
        if (level && MemberOf(other)) level->startGameLine = true;
    }
};

inline const auto kTrackType = engine::ComponentType<TestTrack>("TestTrack");
inline const auto kFruitType = engine::ComponentType<TestFruit>("TestFruit", "MatchObject");
inline const auto kHazardType = engine::ComponentType<TestHazard>("TestHazard");
inline const auto kStartLineType = engine::ComponentType<TestStartLine>("TestStartLine");

// Herd members (layer "Character") pass through one another: the herd is put back on one point
// after a fall and a member hit in the cooldown is moved onto the leader. The project settings
// should say so; until they do, the tests and the benchmark set it.
inline void UseHerdLayer() {
    engine::ProjectSettings settings = engine::ProjectSettings::Current();
    const int layer = settings.NameToLayer("Character");
    if (layer < 0) return;
    settings.SetLayersCollide(layer, layer, false);
    engine::ProjectSettings::SetCurrent(settings);
}

// Assets made in code that are not templates live here for the world's lifetime.
struct Keep {
    std::vector<std::unique_ptr<CharacterData>> records;
    std::vector<std::unique_ptr<engine::Material>> materials;
};

inline engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* g = engine::World::Get().CreateAssetObject(name);
    g->transform()->SetParent(parent->transform(), false);
    return g;
}

// "PlayerZooCharacter": body (mass 0.025, rotation frozen: a JumpForce of 20 gives 16 units a
// second, about 2.6 units high), a unit box, the rigid-body wrapper, Jumper, PlayerMinion, the
// pivots, "pivot", a shadow and a body model.
inline engine::GameObject* ProvideMemberTemplate() {
    using namespace engine;
    GameObject* root = World::Get().CreateAssetObject(LevelManager::kMemberTemplate);
    root->SetTag("Player");
    if (const int herdLayer = LayerMask::NameToLayer("Character"); herdLayer >= 0) root->SetLayer(herdLayer);
    auto* body = root->AddComponent<Rigidbody>();
    body->mass = 0.025f;
    body->constraints = RigidbodyConstraints::FreezeRotation;
    root->AddComponent<BoxCollider>();
    root->AddComponent<RigidbodyInterface>();
    auto* jumper = root->AddComponent<Jumper>();
    auto* minion = root->AddComponent<PlayerMinion>();
    GameObject* strech = Child(root, "pivotStrech");
    GameObject* look = Child(strech, "pivotLook");
    look->transform()->SetLocalPosition(Vector3(0, -0.5f, 0));
    Child(root, "pivot");
    GameObject* shadow = Child(root, "shadow");
    auto* projector = shadow->AddComponent<Projector>();
    projector->orthographicSize = 1;
    shadow->AddComponent<ShadowControl>();
    GameObject* model = Child(root, "model");
    model->AddComponent<MeshRenderer>()->SetPrimitive("Cube");
    jumper->pivotStrechCharacter = Ref<Transform>(strech->transform());
    jumper->pivotLookCharacter = Ref<Transform>(look->transform());
    minion->model = Ref<GameObject>(model);
    minion->shadow = Ref<Projector>(projector);
    Resources::Provide(LevelManager::kMemberTemplate, root);
    return root;
}

// "CharacterPrefabs/Character_" + name: a cube with its own material.
inline engine::GameObject* ProvideModel(const std::string& name, Keep& keep) {
    using namespace engine;
    GameObject* model = World::Get().CreateAssetObject("Character_" + name);
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->SetPrimitive("Cube");
    keep.materials.push_back(std::make_unique<Material>());
    renderer->SetSharedMaterial(keep.materials.back().get());
    Resources::Provide(LevelManager::kAnimalModelFolder + name, model);
    return model;
}

// An animal record "CharacterSO/" + name; owned sets name + "Item" = 1.
inline CharacterData* ProvideRecord(const std::string& name, bool owned, Keep& keep) {
    auto record = std::make_unique<CharacterData>();
    record->animalName = name;
    record->SetName(name);
    record->type = "Farm";
    CharacterData* raw = record.get();
    keep.records.push_back(std::move(record));
    engine::Resources::Provide("CharacterSO/" + name, raw);
    if (owned) engine::PlayerPrefs::SetInt(name + "Item", 1);
    return raw;
}

// The template, and a record and model for each animal ("Rhino" owned).
inline void ProvideHerdAssets(const std::vector<std::string>& animals, Keep& keep) {
    ProvideMemberTemplate();
    for (const std::string& name : animals) {
        ProvideRecord(name, name == "Rhino", keep);
        ProvideModel(name, keep);
    }
}

struct TrackItem {
    enum Kind { StartLine, Fruit, Hazard, End } kind;
    float x;
    int colour = 0;
};

// "Levels/Level_1": LevelPrefab with its timeline and spawner, an "Opening" platform, and the
// items along a "Track" (x from the herd's start line of sight; lane z = 0, the leader's).
inline engine::GameObject* ProvideBareLevel(const std::vector<TrackItem>& items, Keep& keep) {
    using namespace engine;
    GameObject* root = World::Get().CreateAssetObject("Level_1");
    auto* prefab = root->AddComponent<LevelPrefab>();
    prefab->timerControl = Ref<TimerControl>(Child(root, "Timer")->AddComponent<TimerControl>());
    GameObject* spawners = Child(root, "Spawners");
    spawners->AddComponent<DistanceSpawner>();
    prefab->spawners = Ref<GameObject>(spawners);
    Child(root, "Opening")->AddComponent<OpeningCluster>();
    GameObject* track = Child(root, "Track");
    track->AddComponent<TestTrack>();
    int n = 0;
    for (const TrackItem& item : items) {
        GameObject* g = Child(track, Str("Item", n++));
        g->transform()->SetLocalPosition(Vector3(item.x, 1, 0));
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3(0.5f, 6, 1);
        switch (item.kind) {
            case TrackItem::StartLine:
                box->size = Vector3(0.5f, 6, 20);
                g->AddComponent<TestStartLine>();
                break;
            case TrackItem::Fruit:
                g->SetTag("Watermelon");
                g->AddComponent<TestFruit>()->id = item.colour;
                break;
            case TrackItem::Hazard:
                g->AddComponent<TestHazard>();
                break;
            case TrackItem::End: {
                // On "Switch": an invulnerable member does not smash the end of the level.
                g->SetLayer(LayerMask::NameToLayer("Switch"));
                box->size = Vector3(0.5f, 10, 20);
                auto* end = g->AddComponent<FinalLevelTrigger>();
                auto* mover = g->AddComponent<MovingObject>();
                mover->Speed = 10;
                // The track moves the whole level; the end's own mover only carries the speed
                // the end of the run slows down.
                mover->Direction = Vector3(0, 0, 0);
                end->thisCluster = Ref<MovingObject>(mover);
                end->celebrationCamera = Ref<GameObject>(Child(g, "CelebrationCamera"));
                for (int k = 0; k < 4; ++k) {
                    GameObject* confetti = Child(g, Str("Confetti", k));
                    confetti->SetActive(false);
                    end->confettis.emplace_back(confetti);
                }
                keep.materials.push_back(std::make_unique<Material>());
                end->blackFontMaterial = Ref<Material>(keep.materials.back().get());
                break;
            }
        }
    }
    Resources::Provide("Levels/Level_1", root);
    return root;
}

// The ground: a long static box on layer "Ground", its top at y = 0.
inline engine::GameObject* MakeGround(float length = 400) {
    using namespace engine;
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->transform()->SetPosition(Vector3(length / 2 - 50, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vector3(length, 1, 20);
    return ground;
}

}  // namespace bare_level
