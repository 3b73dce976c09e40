#pragma once
// FinalLevelTrigger: the trigger volume at the end of every level template. When the herd
// leader enters it the level is won: gems and unlocked animals are saved, the score is settled
// against the best known one and sent, a life is given back, the next level is stored, the
// camera flies to the celebration while the herd jumps and spins among confetti, the final
// score window opens and the last cluster slows to a stop.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Collider;
class Image;
class Material;
class Text;
class Transform;
}  // namespace engine
class BlinkEyes;
class MovingObject;
class RigidbodyInterface;

class FinalLevelTrigger : public engine::Component {
public:
    // The final cluster's mover, slowed to a stop at the end.
    engine::Ref<MovingObject> thisCluster;
    engine::Ref<engine::Image> fader;
    engine::Ref<engine::Text> loading;
    std::vector<engine::Ref<RigidbodyInterface>> minions;
    std::vector<engine::Ref<engine::Transform>> minionsTransform;
    // Four confetti effects.
    std::vector<engine::Ref<engine::GameObject>> confettis;
    float forceAmount = 0;
    float forceAmount2 = 0;
    int ran1 = 0;
    int ran2 = 0;
    engine::Ref<BlinkEyes> minion1;
    engine::Ref<BlinkEyes> minion2;
    int yardsThislevel = 0;
    int yardsSoFar = 0;
    int totalYards = 0;
    engine::Ref<engine::GameObject> blackFontForCelebration;
    engine::Ref<engine::Material> blackFontMaterial;
    // The camera pose of the celebration.
    engine::Ref<engine::GameObject> celebrationCamera;
    int salto = 0;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void CheckForUnlockedAnimal();
    void GemArchivments();
    void DesactiveJump();
    void Celebrate();
    void ActivateUIConffeti();
    void ActivateConfetti(engine::GameObject* confetti);
    engine::Routine SendJson();
    engine::Routine ShowFinalGUI();
    engine::Routine UIGemsAnimation();
    engine::Routine EndRun();

private:
    void HideLettering();
    void Win();
    void PlaceUnlockedModel(const std::string& animalName);
    void Throw(size_t index, float force);
};
