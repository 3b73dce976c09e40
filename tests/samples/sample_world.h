#pragma once
// A small run for the samples' tests: a level manager (no herd of its own, wide death bounds), a
// game manager and an input manager, with the time scale and the sample state reset.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "run/base/hf_event_manager.h"
#include "run/base/rigidbody_interface.h"
#include "run/game_manager.h"
#include "run/input_manager.h"
#include "run/level_manager.h"
#include "tests/support/test_world.h"

namespace samples_test {

class SampleRun : public ::testing::Test {
protected:
    void SetUp() override {
        tw = std::make_unique<engine::testing::TestWorld>();
        engine::Time::SetTimeScale(1);
        level = tw->Make("LevelManager")->AddComponent<LevelManager>();
        level->PlayersToInstantiate = 0;
        level->DeathBounds = engine::Bounds(engine::Vector3::zero(), engine::Vector3(200, 200, 200));
        game = tw->Make("GameManager")->AddComponent<GameManager>();
        tw->Make("InputManager")->AddComponent<InputManager>();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        tw.reset();
    }
    // Starts the scene's components (the level manager lists the characters made so far).
    void Begin() { tw->Step(); }
    void StartRun() {
        level->StartGame = true;
        level->LevelStart();
    }
    template <typename T>
    T* Make(const std::string& name, engine::Vector3 position = engine::Vector3::zero()) {
        engine::GameObject* g = tw->Make(name);
        g->transform()->SetPosition(position);
        return g->AddComponent<T>();
    }
    enum class Body { None, TwoD, ThreeD };
    // A character on an object made inactive, so that fields can be set before it wakes; call
    // Wake on it. The body comes first, then the collider and the body wrapper.
    template <typename T>
    T* Character(const std::string& name, engine::Vector3 position, Body body) {
        engine::GameObject* g = tw->Make(name);
        g->SetActive(false);
        g->transform()->SetPosition(position);
        if (body == Body::TwoD) {
            g->AddComponent<engine::Rigidbody2D>();
            g->AddComponent<engine::BoxCollider2D>();
        } else if (body == Body::ThreeD) {
            g->AddComponent<engine::Rigidbody>()->useGravity = false;
            g->AddComponent<engine::BoxCollider>();
        }
        if (body != Body::None) g->AddComponent<RigidbodyInterface>();
        return g->AddComponent<T>();
    }
    static void Wake(engine::Component* c) { c->gameObject()->SetActive(true); }
    bool Listed(const PlayableCharacter* c) const {
        for (const auto& m : level->CurrentPlayableCharacters)
            if (m.get() == c) return true;
        return false;
    }
    int Errors() const { return tw->log().Count(engine::LogLevel::Error); }

    std::unique_ptr<engine::testing::TestWorld> tw;
    LevelManager* level = nullptr;
    GameManager* game = nullptr;
};

}  // namespace samples_test
