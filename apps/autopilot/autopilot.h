#pragma once
// Autopilot: a player for tests and soak runs. It walks the screens as a player would, tapping the
// buttons that lead on (Play on the menu, the level-complete and game-over claims), or starts the
// run itself in a scene without a screen manager. In a run it presses jump, holding the press long
// enough for a full jump, when the leader's ground ray finds no platform a short way ahead, when a
// hazard on the ground comes within a jump's reach, or when fruits float above the herd's heads;
// it stays on the ground while a hazard hangs over the way a jump would take. It keeps what
// happened in a report that survives scene loads.
// `thundrove --autopilot` installs it; tests install it through Autopilot::Install.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class World;
}
class GameManager;
class LevelManager;
class PlayableCharacter;

struct AutopilotReport {
    std::string result = "running";  // "won", "lost" or "running"
    int level = 0;
    int herd = 0;
    int jumps = 0;
    int runsStarted = 0;
    int runsWon = 0;
    int runsLost = 0;
    int taps = 0;

    // "result=won level=3 herd=5" for the headless summary line.
    std::string Summary() const;
};

class Autopilot : public engine::Component {
public:
    // Seconds of the run's speed ahead of the leader in which a missing platform asks for a jump.
    float lookAheadSeconds = 0.1f;
    // Nearest distance ahead that is checked (the leader's own platform edge lies behind it).
    float minLookAhead = 0.6f;
    // How long each jump press is held (a full-height jump).
    float holdSeconds = 0.35f;
    // How far ahead of the leader's front a hazard's near edge is jumped from, at run speed 10
    // (the distances grow with the speed).
    float hazardJumpDistance = 1.2f;
    // Extra distance per unit of a hazard's height above 0.8.
    float tallHazardLead = 1.25f;
    // Fruits floating above the herd are jumped for from this far.
    float fruitJumpDistance = 1.0f;
    // A hazard hanging over the way within this distance keeps the herd on the ground.
    float overheadClearance = 8.0f;
    // Whether the autopilot starts runs that wait for the player.
    bool startRuns = true;
    // Unscaled seconds between two taps on the screens: longer than a window's opening tween and
    // the claim's fade to the loading scene, so one claim is one tap.
    float tapInterval = 1.2f;

    void Update() override;

    // The report of the current process (reset by Install).
    static AutopilotReport& Report();
    // Creates the persistent "Autopilot" object in the world; returns its component.
    static Autopilot* Install(engine::World& world);

    // Whether the level ahead of this member has a gap within the look-ahead (exposed for tests).
    bool GapAhead(const PlayableCharacter& leader, float speed, bool gravityFlipped) const;

    // What lies ahead of the leader in the herd's lane, as distances from its front (infinity
    // when there is none within `range`): the nearest hazard standing on the way, the nearest
    // hazard hanging over it where a jump would meet it, and the nearest fruit above the herd.
    struct Ahead {
        float hazard, overhead, fruit;
        float hazardHeight;  // of the nearest hazard on the way, above the feet
    };
    Ahead LookAhead(const PlayableCharacter& leader, float range) const;
    // Whether the leader, grounded and running at `speed`, should jump now.
    bool WantsJump(const PlayableCharacter& leader, float speed, bool gravityFlipped) const;

    // Taps the active, interactable button bound to `method`, through the pointer; false when
    // there is none on screen.
    bool TapButtonBoundTo(const std::string& method);
    // Taps an active toggle that is off and bound to `method`; false when there is none.
    bool TapToggleOffBoundTo(const std::string& method);

private:
    GameManager* Game();
    bool WalkScreens();
    // During a tutorial run: OK on the panels, a tap on a hint that holds time.
    bool WalkTutorial();
    void StartRunIfWaiting(LevelManager& level);
    void Steer(LevelManager& level);
    void RecordOutcome(LevelManager& level);

    float holdLeft_ = 0;
    bool holding_ = false;
    bool runStartedHere_ = false;
    engine::Ref<GameManager> game_;
    bool screensLooked_ = false;
    bool screenless_ = false;
    bool pointerDown_ = false;
    engine::Vector2 tapPoint_;
    float nextTapTime_ = 0;
    std::string lastResult_ = "running";
};
