#pragma once
// GemScript: one of a level's three gems (in-level gem 1, in-level gem 2, the final gem). A taken
// gem leaves the level and flies into its HUD slot; on a replayed level the gems already won are
// hidden, or in a flag week replaced by element 12 of the "Prefabs" templates, as is every gem in
// endless mode.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class GemScript : public engine::Component {
public:
    bool InLevelGem1 = false;
    bool InLevelGem2 = false;
    bool FinalGem = false;
    // Taken and flying to the HUD.
    bool gotted = false;
    // The child "Crystal".
    engine::Ref<engine::GameObject> gemModel;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void Update() override;

    // The saved key of this gem's kind on level n: "Level n" + "Gem 1" (final), "Gem 2" (in-level
    // gem 1) or "Gem 3" (in-level gem 2).
    std::string SavedKey(int level) const;
    // The HUD crystal slot (0 final, 1 in-level gem 1, 2 in-level gem 2) and the screen
    // manager's gem reference (3, 1, 2).
    size_t Slot() const;
    int ScreenGem() const;

    static constexpr float kFlightStep = 0.2f;

private:
    // Replaced by element 12 of the "Prefabs" templates.
    void Replace();
};
