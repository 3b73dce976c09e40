// The samples' listeners are reached from event deliveries and spawns: destroying and adding
// samples from inside those calls must not break them.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "samples/flappy.h"
#include "samples/rocket.h"
#include "samples/sample_behaviours_2d.h"
#include "tests/samples/sample_world.h"
#include "world/poolable_object.h"

using namespace engine;
using samples_test::SampleRun;

namespace {

// On "GameStart" it destroys its victims and adds a new flapper and wingman.
class Wrecker : public Component, public HFEventListener<HFGameEvent> {
public:
    std::vector<Ref<GameObject>> victims;
    int added = 0;
    void OnEnable() override { EventRegister::HFEventStartListening<HFGameEvent>(this); }
    void OnDisable() override { EventRegister::HFEventStopListening<HFGameEvent>(this); }
    void OnHFEvent(HFGameEvent e) override {
        if (e.EventName != "GameStart") return;
        for (auto& v : victims)
            if (v) DestroyImmediate(v.get());
        GameObject::Create("LateFlappy")->AddComponent<Flappy>();
        GameObject::Create("LateWingman")->AddComponent<CaveRacerSquaddie>();
        ++added;
    }
};

class Reentrancy : public SampleRun {};

TEST_F(Reentrancy, ListenersDestroyedOrAddedDuringTheGameStartDelivery) {
    auto* wrecker = Make<Wrecker>("Wrecker");
    auto* flappy = Character<Flappy>("Flappy", Vector3::zero(), Body::TwoD);
    Wake(flappy);
    auto* wingman = Make<CaveRacerSquaddie>("Wingman");
    auto* survivor = Character<Flappy>("Survivor", Vector3(3, 0, 0), Body::TwoD);
    Wake(survivor);
    wrecker->victims = {Ref<GameObject>(flappy->gameObject()), Ref<GameObject>(wingman->gameObject())};
    Begin();
    StartRun();
    EXPECT_EQ(wrecker->added, 1);
    EXPECT_FALSE(survivor->GetComponent<Rigidbody2D>()->isKinematic());
    tw->RunFor(6);
    StartRun();  // the late listeners hear the next one
    EXPECT_EQ(wrecker->added, 2);
    tw->RunFor(1);
    EXPECT_EQ(Errors(), 0) << tw->log().Dump();
}

TEST_F(Reentrancy, APenguinDestroyedOrCopiedFromInsideItsSpawn) {
    GameObject* penguinTemplate = tw->world().CreateAssetObject("Penguin");
    penguinTemplate->AddComponent<MeshRenderer>()->SetPrimitive("Cube");
    penguinTemplate->AddComponent<BoxCollider>();
    auto* poolable = penguinTemplate->AddComponent<PoolableObject>();
    (void)poolable;
    penguinTemplate->AddComponent<FlappyCloudPenguin>()->SkyTopY = 10;
    GameObject* first = Instantiate(penguinTemplate, Vector3(0, 8, 0), Quaternion::identity());
    GameObject* second = Instantiate(penguinTemplate, Vector3(0, 2, 0), Quaternion::identity());
    // A second handler on the first penguin's event, after the penguin's own: it destroys the
    // penguin and copies the other one.
    Ref<GameObject> victim(first);
    first->GetComponent<PoolableObject>()->OnSpawnComplete.Add(first, [victim, second] {
        if (victim) DestroyImmediate(victim.get());
        Instantiate(second, Vector3(5, 5, 0), Quaternion::identity());
    });
    first->GetComponent<PoolableObject>()->TriggerOnSpawnComplete();
    tw->Step();
    EXPECT_FALSE(victim);
    second->GetComponent<PoolableObject>()->TriggerOnSpawnComplete();
    tw->Step();
    EXPECT_EQ(Errors(), 0) << tw->log().Dump();
}

}  // namespace
