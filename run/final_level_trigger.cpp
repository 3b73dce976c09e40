/*
 * Ends the run when the lead character reaches the finish. Win settles gems and unlocked animals
 * first, then the score record, the saved totals and the next level number, and starts separate
 * routines for the upload, the closing show and the slowing of the last cluster. Results pass
 * between these steps through the saved settings and the shared level, hub and interface objects,
 * so the order inside Win matters. The tutorial skips gems, scores, upload, confetti and slowing,
 * but still gets the win message, the level advance and the jumping celebration.
 */
#include "run/final_level_trigger.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/device/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "progression/db_class_manager.h"
#include "progression/internet_class.h"
#include "progression/lives_manager.h"
#include "progression/platform_games_service.h"
#include "progression/score_report_manager.h"
#include "progression/update_items_manager.h"
#include "run/base/rigidbody_interface.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/jumper.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "run/run_links.h"
#include "ui/gui_manager.h"
#include "ui/hud_widgets.h"
#include "world/blink_eyes.h"
#include "world/camera_behavior.h"
#include "world/distance_spawner.h"
#include "world/moving_object.h"
#include "world/sfx_controll.h"

using namespace engine;
using run_links::Gui;
using run_links::Hub;

namespace {

// Both colours share the same grey, so the tween between them changes only the alpha.
const Color kLetteringHidden{0.12f, 0.12f, 0.12f, 0.0f};
const Color kLetteringShown{0.12f, 0.12f, 0.12f, 0.6f};

// With no level manager the answer is false, and callers go on as in a normal level.
bool Tutorial() {
    LevelManager* level = LevelManager::Existing();
    return level && level->isTutorial;
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Key of one gem in the saved settings, k from 1 to 3; level 3, gem 2 gives "Level 3Gem 2".
// Changing this text would orphan the gems players have already saved.
std::string GemKey(int level, int k) {
    return Str("Level ", level, "Gem ", k);
}

}  // namespace

// The method names are part of the contract: InvokeRepeating finds "Celebrate" by its string, so
// renaming it here means changing that call too.
static const auto kFinalLevelTriggerType =
    ComponentType<FinalLevelTrigger>("FinalLevelTrigger")
        .Field("thisCluster", &FinalLevelTrigger::thisCluster)
        .Field("fader", &FinalLevelTrigger::fader)
        .Field("loading", &FinalLevelTrigger::loading)
        .Field("confettis", &FinalLevelTrigger::confettis)
        .Field("forceAmount", &FinalLevelTrigger::forceAmount)
        .Field("forceAmount2", &FinalLevelTrigger::forceAmount2)
        .Field("blackFontForCelebration", &FinalLevelTrigger::blackFontForCelebration)
        .Field("blackFontMaterial", &FinalLevelTrigger::blackFontMaterial)
        .Field("celebrationCamera", &FinalLevelTrigger::celebrationCamera)
        .Field("salto", &FinalLevelTrigger::salto)
        .Method("CheckForUnlockedAnimal", &FinalLevelTrigger::CheckForUnlockedAnimal)
        .Method("GemArchivments", &FinalLevelTrigger::GemArchivments)
        .Method("DesactiveJump", &FinalLevelTrigger::DesactiveJump)
        .Method("Celebrate", &FinalLevelTrigger::Celebrate)
        .Method("ActivateUIConffeti", &FinalLevelTrigger::ActivateUIConffeti)
        .Method("ActivateConfetti", &FinalLevelTrigger::ActivateConfetti);

// Undoes the alpha that Celebrate's tween writes into the material itself, so the lettering starts
// invisible.
void FinalLevelTrigger::HideLettering() {
    if (!Tutorial() && blackFontMaterial) blackFontMaterial->SetColor(kLetteringHidden);
}

void FinalLevelTrigger::Awake() {
    HideLettering();
}

void FinalLevelTrigger::Start() {
    HideLettering();
    if (Tutorial()) return;
    // The end of the level has been placed: no more platforms.
    if (LevelManager* level = LevelManager::Existing(); level && level->levelSpawner)
        level->levelSpawner->SetEnabled(false);
}

// Only the first character of the group ends the level; followers are ignored. The collider may
// sit on a child of the character, so the object owning the attached body is compared as well as
// the collider's own.
void FinalLevelTrigger::OnTriggerEnter(Collider* other) {
    LevelManager* level = LevelManager::Existing();
    if (!other || !level || level->CurrentPlayableCharacters.empty() ||
        !level->CurrentPlayableCharacters.front())
        return;
    GameObject* leader = level->CurrentPlayableCharacters.front()->gameObject();
    GameObject* entering = other->gameObject();
    if (Rigidbody* body = other->attachedRigidbody()) entering = body->gameObject();
    if (entering != leader && other->gameObject() != leader) return;
    Win();
}

// Needs a live level manager, which OnTriggerEnter has checked before calling.
void FinalLevelTrigger::Win() {
    LevelManager* level = LevelManager::Existing();
    GameControll* hub = Hub();
    GUIManager* gui = Gui();
    SFXControll* sfx = run_links::Sfx();
    const bool tutorial = level->isTutorial;

    // Must come first: it saves this run's gems and raises gottenGems, which the gem counter and
    // the level record below read.
    CheckForUnlockedAnimal();

    if (!tutorial) {
        if (gui) {
            SetLabel(gui->gemCounter, Str(gui->gottenGems));
            if (gui->cornerFruit) gui->cornerFruit->gameObject()->SetActive(false);
        }
        if (hub && hub->_dbClassManager) {
            LevelClass& record = hub->_dbClassManager->levelClassObject();
            UserClass& user = hub->_dbClassManager->userClassObject();
            // Each character still in the group is worth 10 points: 120 coins with 4 characters
            // make 160.
            record.levelScore =
                level->currentCoins + 10 * static_cast<int>(level->CurrentPlayableCharacters.size());
            record.levelGems = hub->CheckGems(level->currentLevel);
            user.maxLevel = hub->maxLevel;
            // The global score holds only the best result per level, so just the gain is added,
            // and a stored 0 means no earlier result. With 160 now, a best of 100 adds 60 and no
            // best adds 160. A best of 200 adds nothing and puts 200 back into the record, so the
            // upload doesn't lower it.
            const int best = PlayerPrefs::GetInt("CurrentLevelScore", 0);
            if (best != 0 && best < record.levelScore) {
                user.globalScore += record.levelScore - best;
                if (gui) gui->newRecord();
            } else if (best != 0 && record.levelScore < best) {
                record.levelScore = best;
            } else if (best == 0) {
                user.globalScore += record.levelScore;
                if (gui) gui->newRecord();
            }
        }
        // Started after the record is filled, because the routine sends whatever the record holds
        // when its wait is over.
        StartRoutine(SendJson());

        // Keeps further entries, such as the rest of the group, from running Win again and
        // counting the score and yards twice.
        if (auto* box = GetComponent<Collider>()) box->SetEnabled(false);
        if (sfx) sfx->KillSong();
        if (gui) SetLabel(gui->coinCounter3, Str(PlayerPrefs::GetInt("coins", 0)));
        if (hub && hub->livesManager) hub->livesManager->refillOneLife();
        // The fraction of a yard is dropped: 153.9 adds 153 to the running total.
        yardsThislevel = static_cast<int>(level->DistanceTraveled);
        yardsSoFar = PlayerPrefs::GetInt("EndlessYards", 0);
        totalYards = yardsThislevel + yardsSoFar;
        PlayerPrefs::SetInt("EndlessYards", totalYards);
        if (run_links::Consent() && hub->_scoreReportmanager) hub->_scoreReportmanager->ReportTournament();
    }

    level->finishGame = true;
    const int n = PlayerPrefs::GetInt("Level", 1);
    // The saved level moves on only if the next one exists: with 40 levels available, finishing
    // level 40 leaves it at 40.
    if (gui && gui->availableLevels >= n + 1) PlayerPrefs::SetInt("Level", n + 1);
    if (sfx) sfx->PlayEndLevel();
    if (gui) gui->SetCornerMessage(run_links::Text("MSG_Win"), 0);
    level->PauseParallax();

    StartRoutine(ShowFinalGUI());
    DesactiveJump();
    StartRoutine(EndRun());
}

// Gems are saved before the loop because the gem test reads the total they raise. The two flags on
// the interface exclude each other, so a win announces animals unlocked by gems or by level, not
// both.
void FinalLevelTrigger::CheckForUnlockedAnimal() {
    const bool tutorial = Tutorial();
    if (!tutorial) GemArchivments();
    GUIManager* gui = Gui();
    GameControll* hub = Hub();
    if (!gui) return;
    const std::vector<Ref<CharacterData>> animals = gui->animals;
    for (const auto& animal : animals) {
        if (!animal) continue;
        const std::string& name = animal->animalName;
        const int owned = PlayerPrefs::GetInt(name + "Item", 0);
        // Reaching the gem total gives the animal away: the ownership key is set to 1, which also
        // stops it from being announced again at the next win.
        if (animal->lockedByGems && owned == 0 &&
            PlayerPrefs::GetInt("GemsGotted", 0) >= animal->gemsNeededToUnlock && !gui->unlockedByLevel) {
            gui->unlockedByGems = true;
            PlaceUnlockedModel(name);
            PlayerPrefs::SetInt(name + "Item", 1);
            gui->animaltoUnlock = animal;
            if (hub && hub->_updateItemsManager) hub->_updateItemsManager->CharacterBuyed(name, animal->type);
            // A level unlock only offers the animal at its price and leaves the ownership key
            // alone. An animal needing level 5 appears on finishing level 4, and only while 4 is
            // the highest level reached, so replaying earlier levels doesn't repeat the offer.
            SetLabel(gui->animalShareName2, run_links::Text(name).value_or(""));
        } else if (animal->lockedByLevel && hub && hub->currentLevel + 1 == animal->levelNeededToUnlock &&
                   owned != 1 && !gui->unlockedByGems && hub->currentLevel == hub->maxLevel) {
            gui->unlockedByLevel = true;
            PlaceUnlockedModel(name);
            gui->animaltoUnlock = animal;
            SetLabel(gui->unlockedAnimalCost, Str(animal->cost));
            SetLabel(gui->animalShareName2, run_links::Text(name).value_or(""));
        }
    }
}

// Puts a copy of the animal's model into the unlock window and remembers it on the interface.
// Without the model it logs an error and returns, and the caller still completes the unlock.
void FinalLevelTrigger::PlaceUnlockedModel(const std::string& animalName) {
    GUIManager* gui = Gui();
    const std::string path = LevelManager::kAnimalModelFolder + animalName;
    GameObject* modelTemplate = Resources::Load<GameObject>(path);
    if (!modelTemplate) {
        Log::Error(Str("FinalLevelTrigger: the animal model \"", path,
                       "\" is missing; the unlock window shows none"));
        return;
    }
    GameObject* model = Instantiate(modelTemplate, Vector3(-100, -22, -98), Quaternion::identity());
    if (!model) return;
    if (gui && gui->unlockAnimalWindow)
        model->transform()->SetParent(gui->unlockAnimalWindow->transform(), true);
    // Set after the parenting, so 5 is the final scale relative to the window whatever the
    // parenting does to it.
    model->transform()->SetLocalScale(Vector3(5, 5, 5));
    // Our models are made of parts: every part goes on the interface layer, or the interface
    // camera would draw only the root.
    std::vector<Transform*> parts{model->transform()};
    // Walks the tree with its own stack; children are pushed as their parent is handled, so each
    // part is visited once.
    while (!parts.empty()) {
        Transform* t = parts.back();
        parts.pop_back();
        t->gameObject()->SetLayer(5);
        for (Transform* c : t->children()) parts.push_back(c);
    }
    if (gui) gui->unlockedAnimal = Ref<GameObject>(model);
}

// Finishing earns gem 1 by itself; gotGem1 stands for gem 2 and gotGem2 for gem 3. Each gem counts
// once per level: a first finish with gotGem1 raises "GemsGotted" by 2, and a replay with both
// flags adds only the third.
void FinalLevelTrigger::GemArchivments() {
    GameControll* hub = Hub();
    LevelManager* level = LevelManager::Existing();
    if (!hub || !level) return;
    const int L = hub->currentLevel;
    GUIManager* gui = Gui();
    auto save = [&](int k) {
        PlayerPrefs::SetInt(GemKey(L, k), 1);
        if (gui) ++gui->gottenGems;
        PlayerPrefs::SetInt("GemsGotted", PlayerPrefs::GetInt("GemsGotted", 0) + 1);
    };
    if (PlayerPrefs::GetInt(GemKey(L, 1), 0) != 1) save(1);
    if (PlayerPrefs::GetInt(GemKey(L, 2), 0) != 1 && level->gotGem1) save(2);
    if (PlayerPrefs::GetInt(GemKey(L, 3), 0) != 1 && level->gotGem2) save(3);
}

void FinalLevelTrigger::DesactiveJump() {
    LevelManager* level = LevelManager::Existing();
    if (!level) return;
    for (const auto& member : level->CurrentPlayableCharacters) {
        // The cast gives null for empty entries and for characters that aren't jumpers, so both
        // are skipped. The allowance is cleared along with the jumps left, so that refilling from
        // it gives none.
        if (auto* jumper = dynamic_cast<Jumper*>(member.get())) {
            jumper->NumberOfJumpsAllowed = 0;
            jumper->_numberOfJumpsLeft = 0;
        }
    }
}

Routine FinalLevelTrigger::SendJson() {
    co_await WaitForSeconds(0.2);
    // Fetched after the wait, since the objects may have gone meanwhile. Each test below ends the
    // routine without a retry: the upload needs a connection, permission to collect data and a
    // signed-in player.
    GameControll* hub = Hub();
    LevelManager* level = LevelManager::Existing();
    if (!hub || !level) co_return;
    if (Device::internetReachability() == NetworkReachability::NotReachable) co_return;
    if (!InternetClass::hasConnection()) co_return;
    if (!hub->allowDataCollection() || !PlatformGamesService::LocalUserAuthenticated()) co_return;
    if (hub->_dbClassManager) {
        hub->_dbClassManager->PutLevelRecord();
        hub->_dbClassManager->PutUserRecord();
    }
    if (hub->_scoreReportmanager && hub->_dbClassManager)
        hub->_scoreReportmanager->ReportScore(hub->_dbClassManager->levelClassObject().levelScore,
                                              level->currentLevel, false);
}

Routine FinalLevelTrigger::ShowFinalGUI() {
    const bool tutorial = Tutorial();
    GUIManager* gui = Gui();
    if (!tutorial && gui && gui->mainCamera && celebrationCamera) {
        GameObject* camera = gui->mainCamera.get();
        // Parenting comes first: the move to local zero below then ends exactly at the celebration
        // camera's position.
        camera->transform()->SetParent(celebrationCamera->transform(), true);
        // Left on, the follow behaviour could keep placing the camera and work against the tween.
        if (auto* follow = camera->GetComponent<CameraBehavior>()) follow->SetEnabled(false);
        Tween::LocalMove(camera->transform(), Vector3::zero(), 1.0f).SetTarget(camera);
        // The trigger can be destroyed during the one-second turn, so the callback holds a
        // reference it can test, not a bare this.
        Ref<FinalLevelTrigger> self(this);
        Tween::Rotate(camera->transform(), celebrationCamera->transform()->rotation(), 1.0f)
            .SetTarget(camera)
            .OnComplete([self] {
                if (self) self->ActivateUIConffeti();
            });
    }

    minions.clear();
    minionsTransform.clear();
    if (LevelManager* level = LevelManager::Existing()) {
        for (const auto& member : level->CurrentPlayableCharacters) {
            if (!member) continue;
            // Body and transform are added in pairs to keep their indexes equal. A member without
            // the body component leaves an empty entry, which Celebrate skips.
            minions.emplace_back(member->GetComponent<RigidbodyInterface>());
            minionsTransform.emplace_back(member->transform());
        }
    }
    // The first throw comes after 0.5 s; a group of 6 or more then repeats every 0.2 s, a smaller
    // one every 0.9 s.
    InvokeRepeating("Celebrate", 0.5f, minions.size() > 5 ? 0.2f : 0.9f);

    // The tutorial keeps the jumping but gets no confetti and no score window.
    if (tutorial) co_return;
    // The waits follow one another: confetti at 0, 0.1, 0.3 and 0.6 s, the score window 3 s later.
    if (!confettis.empty() && confettis[0]) confettis[0]->SetActive(true);
    co_await WaitForSeconds(0.1);
    if (confettis.size() > 1 && confettis[1]) confettis[1]->SetActive(true);
    co_await WaitForSeconds(0.2);
    if (confettis.size() > 2 && confettis[2]) confettis[2]->SetActive(true);
    co_await WaitForSeconds(0.3);
    if (confettis.size() > 3 && confettis[3]) confettis[3]->SetActive(true);
    co_await WaitForSeconds(3.0);
    StartRoutine(UIGemsAnimation());
    if (GUIManager* g = Gui()) g->CalculateFinalScore(true);
}

// Runs repeatedly, throwing one or two random characters each time. The lettering tween starts
// from the material's current colour, so later calls carry on the fade instead of restarting it.
void FinalLevelTrigger::Celebrate() {
    if (blackFontMaterial) {
        Ref<Material> material = blackFontMaterial;
        Tween::To<Color>([material] { return material ? material->color() : kLetteringShown; },
                         [material](Color c) {
                             if (material) material->SetColor(c);
                         },
                         kLetteringShown, 1.0f)
            .SetTarget(gameObject());
    }
    // Drawn anew on each call, replacing values set through the registered fields.
    forceAmount = static_cast<float>(Random::Range(700, 1400));
    forceAmount2 = static_cast<float>(Random::Range(700, 1400));

    // Members destroyed since the celebration began (killed, or fallen away) are skipped.
    std::vector<size_t> alive;
    // Holds indexes into minions, not bodies. If entry 1 of four is gone, alive is {0, 2, 3}, and
    // a draw of 1 picks minion 2.
    for (size_t i = 0; i < minions.size(); ++i)
        if (minions[i]) alive.push_back(i);
    if (alive.empty()) return;
    if (alive.size() < 2) {
        // Just one is left here, so the draw gives that one. Unlike Throw, this path doesn't ask
        // whether the character is on the ground.
        const size_t index = alive[static_cast<size_t>(Random::Range(0, static_cast<int>(alive.size())))];
        minion1 = Ref<BlinkEyes>(minions[index]->GetComponentInChildren<BlinkEyes>(true));
        minions[index]->AddForce(Vector3::up() * forceAmount);
        if (minion1)
            Tween::LocalRotate(minion1->transform(), Vector3(0, 0, -360), 0.5f, RotateMode::FastBeyond360)
                .SetTarget(minion1->gameObject());
        return;
    }
    const int count = static_cast<int>(alive.size());
    const int first = Random::Range(0, count);
    // Redrawn until it differs from the first; this can end because at least two are alive here.
    int second = Random::Range(0, count);
    while (second == first) second = Random::Range(0, count);
    // Both must be set before the first Throw, which compares its index with ran1 to choose
    // between minion1 and minion2.
    ran1 = static_cast<int>(alive[static_cast<size_t>(first)]);
    ran2 = static_cast<int>(alive[static_cast<size_t>(second)]);
    Throw(static_cast<size_t>(ran1), forceAmount);
    Throw(static_cast<size_t>(ran2), forceAmount2);
}

void FinalLevelTrigger::Throw(size_t index, float force) {
    RigidbodyInterface* body = minions[index].get();
    if (!body) return;
    auto* character = body->GetComponent<PlayableCharacter>();
    auto* eyes = body->GetComponentInChildren<BlinkEyes>(true);
    // A character still in the air is left out of this round, so forces don't pile up on it while
    // it flies.
    if (!character || !character->_grounded || !eyes) return;
    (index == static_cast<size_t>(ran1) ? minion1 : minion2) = Ref<BlinkEyes>(eyes);
    body->AddForce(Vector3::up() * force);
    Transform* model = eyes->transform();
    model->Rotate(Vector3::up(), Time::deltaTime() * 50);
    // A full turn: a shortest-way rotation to -360 would not move at all.
    Tween::LocalRotate(model, Vector3(0, 0, -360), 0.5f, RotateMode::FastBeyond360)
        .SetTarget(eyes->gameObject());
}

void FinalLevelTrigger::ActivateUIConffeti() {
    if (GUIManager* gui = Gui())
        for (const auto& fireworks : gui->finishLevelUIFireworks)
            if (fireworks) fireworks->SetActive(true);
}

void FinalLevelTrigger::ActivateConfetti(GameObject* confetti) {
    if (confetti) confetti->SetActive(true);
}

// Shows the gems from the saved keys, so those won in earlier runs appear too. A missing gem adds
// no pause: with gems 1 and 3 they appear at 0.75 s and 1 s.
Routine FinalLevelTrigger::UIGemsAnimation() {
    co_await WaitForSeconds(0.5);
    GUIManager* gui = Gui();
    GameControll* hub = Hub();
    SFXControll* sfx = run_links::Sfx();
    if (!Tutorial() && hub) {
        const int L = hub->currentLevel;
        auto show = [&](size_t k) {
            // The interface may hold fewer than three gem slots; a missing one is skipped, though
            // its sound still plays.
            if (!gui || k >= gui->gemsRewardsUI.size() || !gui->gemsRewardsUI[k]) return;
            GameObject* gem = gui->gemsRewardsUI[k].get();
            gem->SetActive(true);
            Tween::PunchScale(gem->transform(), gem->transform()->localScale() * 0.2f, 0.2f, 2, 0.5f)
                .SetTarget(gem);
        };
        if (PlayerPrefs::GetInt(GemKey(L, 1), 0) == 1) {
            co_await WaitForSeconds(0.25);
            show(0);
            if (sfx) sfx->PlayGemSounds(1);
        }
        if (PlayerPrefs::GetInt(GemKey(L, 2), 0) == 1) {
            co_await WaitForSeconds(0.25);
            show(1);
            if (sfx) sfx->PlayGemSounds(0);
        }
        if (PlayerPrefs::GetInt(GemKey(L, 3), 0) == 1) {
            co_await WaitForSeconds(0.25);
            show(2);
            if (sfx) sfx->PlayGemSounds(1);
        }
    }
    if (GUIManager* g = Gui()) SetLabel(g->gemCounter, Str(g->gottenGems));
}

// Slows the final cluster from a fixed 10, whatever its speed was, by 8 per second, so it stops
// after about 1.25 s.
Routine FinalLevelTrigger::EndRun() {
    if (Tutorial()) co_return;
    if (!thisCluster) {
        Log::Error("FinalLevelTrigger: no final cluster (thisCluster) to slow down; the run stops at once");
        if (LevelManager* level = LevelManager::Existing()) level->SetSpeed(0);
        co_return;
    }
    float v = 10;
    while (true) {
        co_await WaitForEndOfFrame();
        if (!thisCluster) co_return;
        if (thisCluster->Speed > 0) {
            v -= 8 * Time::deltaTime();
            // The last step may go just below 0; the next frame then takes the other branch, sets
            // it to exactly 0 and stops the level as well.
            thisCluster->Speed = v;
        } else {
            if (LevelManager* level = LevelManager::Existing()) level->SetSpeed(0);
            thisCluster->Speed = 0;
            co_return;
        }
    }
}
