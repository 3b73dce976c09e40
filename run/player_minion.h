#pragma once
// PlayerMinion: the herd-member component beside the character controller. It carries the
// member's colour id and shows it as a material, raises the model's pivot to the animal's
// height, keeps the leader's fruit stack (three of one colour add a member), makes the leader
// glow in the stack's colour, drops loose fruits when the stack changes colour, lets an
// invulnerable member smash what it touches, moves the death bounds with the clusters the
// leader enters, and gives the input manager each member's distance from the leader.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Projector;
class Renderer;
class Transform;
class Collider;
}  // namespace engine
class BlinkEyes;
class MatchObject;
class PlayableCharacter;

class PlayerMinion : public engine::Component {
public:
    // The object whose renderer shows the member's colour material (set in the template).
    engine::Ref<engine::GameObject> model;
    int _id = -1;
    int currentMatchCounter = 0;
    int lastMatchColor = -1;
    float jumpDelay = 0;
    // The animal model, "Character_" + name + "(Clone)" under the stretch pivot.
    engine::Ref<engine::GameObject> mesh3d;
    engine::Ref<engine::Renderer> meshMaterial;
    // The projector of the member's shadow (set in the template).
    engine::Ref<engine::Projector> shadow;
    engine::RoutineHandle blinkCoroutine;
    engine::Ref<BlinkEyes> frogEyes;
    engine::Ref<engine::Transform> pivot;
    engine::Vector2 leadPos;
    engine::Vector2 minePos;
    // Glow level: 0 no stack, 1 one fruit, 5 two or more.
    float matchCount = 0;
    bool firstMatch = true;

    int id() const { return _id; }
    void SetId(int value);

    void Awake() override;
    void Init();
    float getJumpDelay();
    void takeMatch(MatchObject* matchObject);
    void ActivateCharactersGlow(const std::string& fruitTag);
    void DesactivateCharactersGlow();
    engine::Routine BlinkMatchColor();
    void toScale(float newScale);
    void deathDelayed();
    void DieByHazard(engine::Vector3 hazardPosition);
    void OnTriggerEnter(engine::Collider* other) override;

    // The pivot height of an animal model by its object name (the last matching entry of the
    // table wins); false when no entry matches.
    static bool PivotHeightFor(const std::string& modelName, float& height);

    // The delayed part of deathDelayed (called by name).
    void KillAfterDelay();

private:
    // The shadow's orthographic size; a member without a shadow has none to change.
    void SetShadowSize(float size);
    float ShadowSize() const;
    PlayableCharacter* Character() const;
    bool IsLeader() const;
    // The renderer of the herd leader's model, or null.
    static engine::Renderer* LeaderModelRenderer();
};
