#include "apps/autopilot/autopilot.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/app/app_hooks.h"
#include "engine/app/command_line.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/screen.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_module.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "ui/gui_manager.h"
#include "ui/shake_object.h"
#include "world/car_hazard.h"
#include "world/hazzard_fountain.h"
#include "world/kill_player.h"
#include "world/kills_player_on_touch.h"
#include "world/match_object.h"
#include "world/simple_hazzard_block.h"
#include "world/trigger_oneshot.h"

using namespace engine;

namespace {

const auto kRegistered = ComponentType<Autopilot>("Autopilot")
                             .Field("lookAheadSeconds", &Autopilot::lookAheadSeconds)
                             .Field("minLookAhead", &Autopilot::minLookAhead)
                             .Field("holdSeconds", &Autopilot::holdSeconds)
                             .Field("hazardJumpDistance", &Autopilot::hazardJumpDistance)
                             .Field("tallHazardLead", &Autopilot::tallHazardLead)
                             .Field("fruitJumpDistance", &Autopilot::fruitJumpDistance)
                             .Field("overheadClearance", &Autopilot::overheadClearance)
                             .Field("startRuns", &Autopilot::startRuns)
                             .Field("tapInterval", &Autopilot::tapInterval);

// The buttons that lead on from a screen, in the order a player who wants to keep playing
// would press them: go on from an unlocked animal, claim a won level's coins, claim the game-over
// coins, close the animal offer and the share moment over the menu, Play on the menu, Play on the
// privacy screen, OK on a tutorial panel.
// The map and store buttons come after Play: they are tapped only when their tutorial pointer's
// shade covers Play, and the window they open is closed again. An offer without its close button
// (the first level) is bought.
constexpr const char* kLeadOn[] = {
    "ClaimAnimalAndCoins", "ClaimCoins",       "ClaimGameoverCoins", "CloseAnimalAdd",
    "ShareMomentDisable",  "StartGame",        "playGame",           "GotIt",
    "OpenLevelCanvas",     "CloseLevelCanvas", "OpenAnimalStore",    "CloseAnimalStore",
    "BuyCharacter2"};
// The answers the privacy screen waits for: its toggles, ticked in order until its Play can be
// pressed (so the autopilot answers as an under-16 player: no data collection).
constexpr const char* kAnswer = "evaluateToggle";

bool BoundTo(const Toggle& toggle, const std::string& method) {
    for (const PersistentCall& call : toggle.onValueChanged.persistentCalls)
        if (call.method == method) return true;
    return false;
}

bool BoundTo(const Button& button, const std::string& method) {
    for (const PersistentCall& call : button.onClick.persistentCalls)
        if (call.method == method) return true;
    return false;
}

std::optional<Vector2> ScreenCentre(const Selectable& button) {
    auto* rect = dynamic_cast<RectTransform*>(button.transform());
    if (!rect) return std::nullopt;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Canvas* canvas = button.gameObject()->GetComponentInParent<Canvas>();
    const Camera* camera =
        canvas && canvas->renderMode != RenderMode::ScreenSpaceOverlay ? canvas->worldCamera.get() : nullptr;
    return RectTransformUtility::WorldToScreenPoint(camera, centre);
}

// Whether a tap there reaches the button (nothing, a shade or a window, lies over it).
bool Reachable(const Selectable& button, Vector2 point) {
    UIModule* ui = UIModule::Current();
    if (!ui) return true;
    GameObject* hit = ui->RaycastTop(point).gameObject;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t == button.transform()) return true;
    return false;
}

// What hurts a member that touches it (on the collider's own object).
bool IsHazard(const GameObject& g) {
    return g.GetComponent<KillPlayer>() || g.GetComponent<Trigger_Oneshot>() ||
           g.GetComponent<KillsPlayerOnTouch>() || g.GetComponent<SimpleHazzardBlock>() ||
           g.GetComponent<CarHazard>() || g.GetComponent<Hazzard_fountain>();
}

bool IsFruit(const GameObject& g) {
    return g.GetComponent<MatchObject>() != nullptr;
}

// The herd's half height and half depth of lane that counts as "on the way".
constexpr float kHalfHeight = 0.5f;
constexpr float kLaneHalfDepth = 1.2f;
// A jump lifts the feet about 3 units; what starts above this over the feet is run under.
constexpr float kRunUnder = 1.2f;
constexpr float kJumpTop = 4.2f;
// Ground more than this below the feet is a pit to jump.
constexpr float kSunkGround = 0.3f;

PlayableCharacter* Leader(LevelManager& level) {
    for (auto& member : level.CurrentPlayableCharacters)
        if (member) return member.get();
    return nullptr;
}

int HerdSize(LevelManager& level) {
    int n = 0;
    for (auto& member : level.CurrentPlayableCharacters)
        if (member && member->gameObject()->activeInHierarchy()) ++n;
    return n;
}

// --autopilot and --level on the command line.
const bool kHooked = [] {
    AppHook hook;
    hook.beforeFirstScene = [](const CommandLine& cmd) {
        if (cmd.level.empty()) return;
        if (cmd.level == "Endless") {
            PlayerPrefs::SetInt("Endless", 1);
            return;
        }
        PlayerPrefs::SetInt("Endless", 0);
        PlayerPrefs::SetInt("Level", std::atoi(cmd.level.c_str()));
    };
    hook.afterFirstScene = [](World& world, const CommandLine& cmd) {
        if (cmd.autopilot) Autopilot::Install(world);
    };
    hook.summary = [] {
        // Only runs that had the autopilot report how they ended.
        return Autopilot::Report().runsStarted > 0 || Autopilot::Report().result != "running"
                   ? Autopilot::Report().Summary()
                   : std::string();
    };
    RegisterAppHook(std::move(hook));
    return true;
}();

}  // namespace

std::string AutopilotReport::Summary() const {
    return Str("result=", result, " level=", level, " herd=", herd, " runs=", runsStarted, " won=", runsWon,
               " lost=", runsLost);
}

AutopilotReport& Autopilot::Report() {
    static AutopilotReport report;
    return report;
}

Autopilot* Autopilot::Install(World& world) {
    Report() = AutopilotReport{};
    GameObject* carrier = world.CreateObject("Autopilot");
    world.DontDestroyOnLoad(carrier);
    return carrier->AddComponent<Autopilot>();
}

GameManager* Autopilot::Game() {
    // The game manager goes with its scene; look again only once it has gone.
    if (!game_) {
        game_ = Ref<GameManager>(FindObjectOfType<GameManager>());
        screensLooked_ = false;
    }
    return game_.get();
}

void Autopilot::Update() {
    // A tap is a press this frame and a release the next, where it began.
    if (pointerDown_) {
        pointerDown_ = false;
        Input::QueuePointer(tapPoint_, PointerAction::Up);
        return;
    }
    LevelManager* level = LevelManager::Existing();
    if (level) RecordOutcome(*level);
    if (startRuns && WalkScreens()) return;
    if (!level) return;
    if (startRuns) StartRunIfWaiting(*level);
    Steer(*level);
}

bool Autopilot::TapButtonBoundTo(const std::string& method) {
    // Only once per tap interval, so the search costs nothing during a run.
    for (Button* button : FindObjectsOfType<Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable() || !BoundTo(*button, method)) continue;
        std::optional<Vector2> point = ScreenCentre(*button);
        if (!point || !Reachable(*button, *point)) continue;
        tapPoint_ = *point;
        Input::QueuePointer(tapPoint_, PointerAction::Down);
        pointerDown_ = true;
        ++Report().taps;
        Log::Info(Str("Autopilot: taps \"", button->name(), "\" (", method, ")"));
        return true;
    }
    return false;
}

bool Autopilot::TapToggleOffBoundTo(const std::string& method) {
    for (Toggle* toggle : FindObjectsOfType<Toggle>()) {
        if (!toggle->isActiveAndEnabled() || !toggle->IsInteractable() || toggle->isOn() ||
            !BoundTo(*toggle, method))
            continue;
        std::optional<Vector2> point = ScreenCentre(*toggle);
        if (!point) continue;
        tapPoint_ = *point;
        Input::QueuePointer(tapPoint_, PointerAction::Down);
        pointerDown_ = true;
        ++Report().taps;
        Log::Info(Str("Autopilot: ticks \"", toggle->name(), "\""));
        return true;
    }
    return false;
}

bool Autopilot::WalkScreens() {
    if (Time::unscaledTime() < nextTapTime_) return false;
    GameManager* game = Game();
    LevelManager* level = LevelManager::Existing();
    if (game && game->Status() == GameStatus::GameInProgress && !(level && level->finishGame))
        return level && level->isTutorial && WalkTutorial();
    // A cage waiting in the unlocked-animal window is tapped open first.
    for (ShakeObject* cage : FindObjectsOfType<ShakeObject>()) {
        const std::optional<Vector2> point = cage->TapPoint();
        if (!point) continue;
        tapPoint_ = *point;
        Input::QueuePointer(tapPoint_, PointerAction::Down);
        pointerDown_ = true;
        ++Report().taps;
        Log::Info("Autopilot: taps the cage open");
        nextTapTime_ = Time::unscaledTime() + tapInterval;
        return true;
    }
    for (const char* method : kLeadOn) {
        if (TapButtonBoundTo(method)) {
            nextTapTime_ = Time::unscaledTime() + tapInterval;
            if (std::string(method) == "StartGame") {
                ++Report().runsStarted;
                runStartedHere_ = true;
            }
            return true;
        }
    }
    if (TapToggleOffBoundTo(kAnswer)) {
        nextTapTime_ = Time::unscaledTime() + tapInterval;
        return true;
    }
    return false;
}

bool Autopilot::WalkTutorial() {
    // A hint that all but stops time waits for a tap anywhere.
    if (Time::timeScale() < 0.01f) {
        const Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.75f};
        tapPoint_ = centre;
        Input::QueuePointer(tapPoint_, PointerAction::Down);
        pointerDown_ = true;
        ++Report().taps;
        Log::Info("Autopilot: taps the hint away");
    } else if (!TapButtonBoundTo("GotIt")) {
        // Look again a little later, not every frame of the run.
        nextTapTime_ = Time::unscaledTime() + 0.25f;
        return false;
    }
    nextTapTime_ = Time::unscaledTime() + tapInterval;
    return true;
}

void Autopilot::StartRunIfWaiting(LevelManager& level) {
    // Only where no screen offers Play (a scene without a screen manager).
    if (!screensLooked_) {
        screensLooked_ = true;
        screenless_ = FindObjectOfType<GUIManager>(true) == nullptr;
    }
    if (!screenless_) return;
    GameManager* game = Game();
    if (!game || game->Status() != GameStatus::BeforeGameStart || level.StartGame || runStartedHere_) return;
    if (level.CurrentPlayableCharacters.empty()) return;
    runStartedHere_ = true;
    ++Report().runsStarted;
    Log::Info(Str("Autopilot: starting level ", level.currentLevel));
    level.StartLevel();
}

void Autopilot::RecordOutcome(LevelManager& level) {
    AutopilotReport& report = Report();
    GameManager* game = Game();
    std::string now = "running";
    if (level.finishGame)
        now = "won";
    else if (game && (game->Status() == GameStatus::GameOver || game->Status() == GameStatus::LifeLost))
        now = "lost";
    // Between runs (menu, loading) the last run's outcome stands.
    if (now == "running" && !(game && game->Status() == GameStatus::GameInProgress)) return;
    report.level = level.currentLevel;
    report.herd = HerdSize(level);
    if (now != lastResult_) {
        if (now == "won") ++report.runsWon;
        if (now == "lost") ++report.runsLost;
        if (now != "running") Log::Info(Str("Autopilot: level ", level.currentLevel, " ", now));
        lastResult_ = now;
    }
    report.result = now;
}

bool Autopilot::GapAhead(const PlayableCharacter& leader, float speed, bool gravityFlipped) const {
    const Vector3 p = leader.transform()->position();
    const float reach = std::max(minLookAhead, speed * lookAheadSeconds);
    const float down = gravityFlipped ? 1.f : -1.f;
    const int ground = LayerMask::GetMask("Ground");
    // Ground sunk below the herd's feet (a deck circling under a pit) is no ground to run on.
    const float feet = p.y + down * kHalfHeight;
    for (float d = minLookAhead; d <= reach + 1e-3f; d += 0.25f) {
        const Vector3 origin{p.x + d, p.y - down * 1.5f, p.z};
        RaycastHit hit;
        if (!Physics::Raycast(origin, Vector3{0, down, 0}, hit, 12.f, ground,
                              QueryTriggerInteraction::Ignore))
            return true;
        if ((hit.point.y - feet) * down > kSunkGround) return true;
    }
    return false;
}

Autopilot::Ahead Autopilot::LookAhead(const PlayableCharacter& leader, float range) const {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    Ahead out{kNone, kNone, kNone, 0};
    const Vector3 p = leader.transform()->position();
    const float feet = p.y - kHalfHeight;
    const float front = p.x + 0.4f;
    const Vector3 centre{front + range / 2, feet + kJumpTop / 2, p.z};
    const Vector3 half{range / 2, kJumpTop / 2, kLaneHalfDepth};
    for (Collider* c : Physics::OverlapBox(centre, half, Quaternion::identity(), Physics::AllLayers,
                                           QueryTriggerInteraction::Collide)) {
        if (!c || !c->enabled()) continue;
        const GameObject& g = *c->gameObject();
        const Bounds b = c->bounds();
        const float distance = std::max(0.f, b.min().x - front);
        if (b.max().x < front) continue;
        const float low = b.min().y - feet, high = b.max().y - feet;
        if (high < 0.05f) continue;  // in a pit below the ground
        if (IsHazard(g)) {
            if (low < kRunUnder) {
                if (distance < out.hazard) out.hazardHeight = high;
                out.hazard = std::min(out.hazard, distance);
            } else
                out.overhead = std::min(out.overhead, distance);
        } else if (IsFruit(g) && low > 2 * kHalfHeight - 0.2f) {
            out.fruit = std::min(out.fruit, distance);
        }
    }
    return out;
}

bool Autopilot::WantsJump(const PlayableCharacter& leader, float speed, bool gravityFlipped) const {
    if (GapAhead(leader, speed, gravityFlipped)) return true;
    // Flipped stretches hold only gaps.
    if (gravityFlipped) return false;
    const float scale = std::max(1.f, speed / 10.f);
    const Ahead ahead = LookAhead(leader, std::max(overheadClearance, 3.f * scale));
    // The jump would meet what hangs over the way.
    if (ahead.overhead < overheadClearance * scale) return false;
    // A taller hazard is jumped earlier: the back rows, which take off a moment later, must be
    // above it as they pass.
    const float jumpAt =
        (hazardJumpDistance + tallHazardLead * std::max(0.f, ahead.hazardHeight - 0.8f)) * scale;
    if (ahead.hazard <= jumpAt) return true;
    return ahead.fruit <= fruitJumpDistance * scale;
}

void Autopilot::Steer(LevelManager& level) {
    GameManager* game = Game();
    const bool running = game && game->Status() == GameStatus::GameInProgress && !level.finishGame;
    if (holding_) {
        holdLeft_ -= Time::deltaTime();
        if (holdLeft_ <= 0 || !running) {
            Input::ReleaseButton("MainAction");
            holding_ = false;
        }
        return;
    }
    if (!running) return;
    PlayableCharacter* leader = Leader(level);
    if (!leader || !leader->_grounded) return;
    if (!WantsJump(*leader, level.Speed, level.changeGravity)) return;
    Input::PressButton("MainAction");
    holding_ = true;
    holdLeft_ = holdSeconds;
    ++Report().jumps;
}
