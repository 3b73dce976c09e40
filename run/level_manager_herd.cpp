// LevelManager: the herd roster and its formation: building the herd, the chevron behind the
// leader, members added by matches and the cake, a new leader chosen in the menu or the store,
// and the stored herd choice.

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "progression/achieves_manager.h"
#include "run/base/hf_event_manager.h"
#include "run/base/rigidbody_interface.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "run/player_minion.h"
#include "run/run_links.h"
#include "ui/gui_manager.h"
#include "world/blink_eyes.h"
#include "world/sfx_controll.h"
#include "world/simple_object_pooler.h"
#include "world/vfx_controll.h"

using namespace engine;
using run_links::Hub;

namespace {

// Set outright on the leader, whereas the shrink below is subtracted from whatever scale the
// member template gives.
constexpr float kLeaderScale = 1.5f;
constexpr float kMemberShrink = 0.25f;

// In the tutorial every record that is not null qualifies. Otherwise the animal must be marked as
// owned in the stored settings: for "Rhino" the key is "RhinoItem" and the value must be 1, with a
// missing key read as 0.
bool Qualifies(const CharacterData* record, bool tutorial) {
    return record && (tutorial || PlayerPrefs::GetInt(record->animalName + "Item", 0) == 1);
}

// Takes a fixed amount off each axis, so it must run once per member. A scale of 1 becomes 0.75,
// the size SelectCharacter gives a leader that steps down, and a second call would leave 0.5.
void ShrinkMember(Transform* t) {
    t->SetLocalScale(t->localScale() - Vector3(kMemberShrink, kMemberShrink, kMemberShrink));
}

}  // namespace

// --- the random pool -----------------------------------------------------------------------

void LevelManager::FillRandomPool(size_t size) {
    // The draw below repeats until enough records qualify, so it would not end if none did. This
    // test makes sure that at least one can be drawn.
    const bool any = std::any_of(SOcharacters.begin(), SOcharacters.end(),
                                 [&](const Ref<CharacterData>& r) { return Qualifies(r.get(), isTutorial); });
    if (!any) {
        // A pool that already has the wanted size is no error, even when nothing qualifies now.
        if (ThundroveBase.size() < size)
            Log::Error(Str("LevelManager: no animal record can join the herd pool (", SOcharacters.size(),
                           " records in \"CharacterSO\", none owned); the pool stays at ",
                           ThundroveBase.size()));
        return;
    }
    const int count = static_cast<int>(SOcharacters.size());
    // Records that do not qualify are drawn and dropped, so each qualifying entry has the same
    // chance. The pool may hold the same animal several times: one owned animal and a size of 10
    // give ten equal entries. A pool already at the size is left as it is.
    while (ThundroveBase.size() < size) {
        const Ref<CharacterData>& drawn = SOcharacters[static_cast<size_t>(Random::Range(0, count))];
        if (Qualifies(drawn.get(), isTutorial)) ThundroveBase.push_back(drawn);
    }
}

// Turns a stored name back into its record, with "Rhino" as the fallback for an unknown name. The
// result is still empty if "Rhino" has no record either, so the caller has to test it.
Ref<CharacterData> LevelManager::RecordForStoredName(const std::string& name) {
    auto byName = [&](const std::string& wanted) -> Ref<CharacterData> {
        for (const auto& r : SOcharacters)
            if (r && r->animalName == wanted) return r;
        return {};
    };
    if (Ref<CharacterData> found = byName(name)) return found;
    Log::Error(Str("LevelManager: the stored herd animal \"", name, "\" has no record; using \"Rhino\""));
    return byName("Rhino");
}

// --- members -------------------------------------------------------------------------------

PlayableCharacter* LevelManager::CreateMember(const std::string& animalName, const Vector3& position) {
    // Makes one member from the shared template and gives it the model for its name. It does not
    // touch the herd list: the caller sets the slot position, id and scale, and appends the
    // member. On any failure the result is null and the herd stays as it was.
    GameObject* memberTemplate = Resources::Load<GameObject>(kMemberTemplate);
    if (!memberTemplate) {
        Log::Error(Str("LevelManager: the herd-member template \"", kMemberTemplate,
                       "\" is missing; no member added"));
        return nullptr;
    }
    GameObject* copy = Instantiate(memberTemplate, position, memberTemplate->transform()->rotation());
    if (!copy) return nullptr;
    auto* character = copy->GetComponent<PlayableCharacter>();
    if (!character) {
        Log::Error(Str("LevelManager: the herd-member template \"", kMemberTemplate,
                       "\" has no PlayableCharacter; no member added"));
        // The copy is already in the world here, so it has to be removed or it would stay behind
        // as an object no list knows.
        Destroy(copy);
        return nullptr;
    }
    InstantiateAnimalMesh(character, animalName);
    return character;
}

void LevelManager::InstantiateAnimalMesh(PlayableCharacter* member, const std::string& animalName) {
    if (!member) return;
    const std::string modelPath = kAnimalModelFolder + animalName;
    GameObject* modelTemplate = Resources::Load<GameObject>(modelPath);
    // A missing model does not undo the member: CreateMember still returns it, and it joins the
    // herd without a mesh. Code that uses mesh3d must therefore cope with null.
    if (!modelTemplate) {
        Log::Error(
            Str("LevelManager: the animal model \"", modelPath, "\" is missing; the member has no model"));
        return;
    }
    // The model hangs under the stretch pivot where the member has one, so it follows that
    // transform, and under the member itself otherwise. The look pivot below only supplies the
    // starting position and does not become the parent.
    Transform* parent =
        member->pivotStrechCharacter ? member->pivotStrechCharacter.get() : member->transform();
    GameObject* model = Instantiate(modelTemplate, parent);
    if (!model) return;
    if (member->pivotLookCharacter) model->transform()->SetPosition(member->pivotLookCharacter->position());
    model->AddComponent<BlinkEyes>();
    // The layer is looked up once and kept for later calls. A negative result means no such layer
    // exists, and the model then keeps the layer of its template.
    static const int characterLayer = LayerMask::NameToLayer("Character");
    if (characterLayer >= 0) model->SetLayer(characterLayer);
    // This link is how the red tint in addCharacter and the blinking after a loss reach the
    // model's material.
    if (auto* minion = member->GetComponent<PlayerMinion>()) minion->mesh3d = Ref<GameObject>(model);
    // The animator found its parts when the member was made; the model's parts came after.
    if (member->_animator) member->_animator->Rebind();
}

// Gives the distance behind the leader and the sideways offset for herd index n, where 0 is the
// leader and followers start at 1. Here swarmRows is the number of places across one rank. With 5
// places, spacing d and row distance s, members 1 to 5 get (1.5d, 0), (d, -s), (d, +s), (1.5d,
// -2s) and (1.5d, +2s), and member 6 starts the next rank at (2.5d, 0), all before the noise.
std::pair<float, float> LevelManager::minionXZC_Displacement(int n) {
    // Keeps the remainder and the division below from using zero when swarmRows is 0 or negative.
    const int rows = std::max(1, swarmRows);
    const float d = DistanceBetweenCharacters;
    const float s = DistanceBetweenSwarmRows;
    // c is the place across the rank, from 1 to rows. A remainder of 0 means the last place: n = 5
    // with 5 rows gives c = 5, not 0.
    int c = n % rows;
    if (c == 0) c = rows;
    // Division rounded up, so ranks count from 1: with 5 rows, n = 5 gives 9 / 5 = 1 and n = 6
    // gives 10 / 5 = 2.
    const int r = (n + rows - 1) / rows;
    // Places 2 and 3 share h = 1, places 4 and 5 share h = 2, and so on. h is thus the number of
    // steps from the centre line, and the parity of c picks the side.
    const int h = c / 2;
    float back;
    if (c == 1)
        back = r * d + d / 2;
    else if (h % 2 == 1)
        back = r * d;
    else
        back = r * d + d / 2;
    float side = 0;
    if (c != 1) side = (c % 2 == 1) ? h * s : -h * s;
    // The noise is drawn anew on each call, so asking twice for the same n can give two different
    // distances. Take the result once and reuse it where one slot is meant. The sideways offset
    // has no noise.
    back += Random::Range(0.0f, maxNoiseBetweenSwarmRows);
    return {back, side};
}

void LevelManager::InstantiateCharacters() {
    CurrentPlayableCharacters = {};
    // Despite its name, firstTime is false until the pool has been filled and true afterwards.
    // "Rhino" is marked as owned before the fill, so the pool can be filled outside the tutorial
    // even when no other animal is owned.
    if (!firstTime) {
        PlayerPrefs::SetInt("RhinoItem", 1);
        FillRandomPool(10);
        firstTime = true;
    }
    // With an empty pool the method ends with an empty herd: scene characters are not listed and
    // the event at the end is not sent.
    if (ThundroveBase.empty()) return;
    thundroveSelection = {};

    const Vector3 start = StartingPosition ? StartingPosition->transform()->position() : Vector3::zero();
    GameControll* hub = Hub();
    // -1 stands for "no pool found", which the id choice below keeps apart from a pool that exists
    // but is empty.
    int fruitKinds = -1;
    if (hub && !hub->_actualMatchSpawners.empty() && hub->_actualMatchSpawners.front()) {
        if (auto* pool = hub->_actualMatchSpawners.front()->GetComponent<SimpleObjectPooler>())
            fruitKinds = static_cast<int>(pool->GameObjectsToPool.size());
    }

    for (int i = 0; i < PlayersToInstantiate; ++i) {
        Ref<CharacterData> record;
        // The tutorial draws from the pool and leaves thundroveSelection empty. Otherwise slot i
        // is read from the key "player" plus i + 1, so the first slot is "player1".
        if (isTutorial) {
            record =
                ThundroveBase[static_cast<size_t>(Random::Range(0, static_cast<int>(ThundroveBase.size())))];
        } else {
            record = RecordForStoredName(PlayerPrefs::GetString(Str("player", i + 1), "Rhino"));
            if (!record) {
                Log::Error(Str("LevelManager: no record for herd slot ", i + 1,
                               " (not even \"Rhino\"); slot skipped"));
                continue;
            }
            thundroveSelection.push_back(record);
        }

        Vector3 position = start;
        // The first member that is really created becomes the leader, even if an earlier slot was
        // skipped, so the tests look at the list and not at i. Followers take their x from the
        // leader and their z from the start line.
        if (!CurrentPlayableCharacters.empty()) {
            const Vector3 leader = CurrentPlayableCharacters.front()->transform()->position();
            const auto [b, s] = minionXZC_Displacement(i);
            position = Vector3(leader.x - b, leader.y, start.z + s);
        }
        PlayableCharacter* member = CreateMember(record->animalName, position);
        if (!member) continue;
        member->SetInitialPosition(position);
        // The leader gets -1, outside the range of pool indexes. A follower gets a random index
        // into the first match spawner's pool, 0 if that pool is empty, or its own slot number if
        // there is no pool.
        if (auto* minion = member->GetComponent<PlayerMinion>()) {
            if (CurrentPlayableCharacters.empty())
                minion->SetId(-1);
            else
                minion->SetId(fruitKinds > 0 ? Random::Range(0, fruitKinds) : (fruitKinds == 0 ? 0 : i));
        }
        // Tested before the append below, while an empty list still means that this member is the
        // leader.
        if (!CurrentPlayableCharacters.empty()) ShrinkMember(member->transform());
        CurrentPlayableCharacters.emplace_back(member);
    }
    if (!CurrentPlayableCharacters.empty())
        CurrentPlayableCharacters.front()->transform()->SetLocalScale(Vector3::one() * kLeaderScale);
    // Comes after the leader has been scaled, so a scene character that ends up first keeps its
    // own scale. It also comes before the event, so the list is complete when the event goes out.
    ListSceneCharacters();
    HFEventManager::TriggerEvent(HFGameEvent("PlayableCharactersInstantiated"));
}

void LevelManager::ListSceneCharacters() {
    // Characters that a scene carries itself (the kit's samples) are played like herd members,
    // behind those made from the member template; herd members are never among them.
    for (PlayableCharacter* own : FindObjectsOfType<PlayableCharacter>()) {
        // Objects already marked for destruction can still be found, so they are left out. The
        // check against the list keeps a character from being entered twice.
        if (own->destroyRequested() || own->GetComponent<PlayerMinion>()) continue;
        const bool listed = std::any_of(CurrentPlayableCharacters.begin(), CurrentPlayableCharacters.end(),
                                        [own](const Ref<PlayableCharacter>& m) { return m.get() == own; });
        if (!listed) CurrentPlayableCharacters.emplace_back(own);
    }
}

void LevelManager::PlaySpawnClips() {
    if (SFXControll* sfx = run_links::Sfx()) {
        run_links::PlayAtCamera(sfx->GetCharacterSpawns());
        run_links::PlayAtCamera(sfx->GetInterfaceSpawns());
    }
}

void LevelManager::addCharacter(int id, std::string type) {
    // The cake can still be adding after the herd died: there is no leader to follow.
    if (CurrentPlayableCharacters.empty() || !CurrentPlayableCharacters.front()) return;
    if (ThundroveBase.empty()) {
        Log::Error("LevelManager: the herd pool is empty; no member added");
        return;
    }
    // animalcount walks the pool in order and wraps round. With 10 entries, index 9 is followed by
    // 0, and an index that no longer fits the pool starts again at 0.
    if (animalcount < 0 || animalcount >= static_cast<int>(ThundroveBase.size())) animalcount = 0;
    Ref<CharacterData> record = ThundroveBase[static_cast<size_t>(animalcount)];
    animalcount = (animalcount + 1) % static_cast<int>(ThundroveBase.size());
    if (!record) return;

    GameControll* hub = Hub();
    if (!isTutorial) {
        endlessMatchCounter = PlayerPrefs::GetInt("EndlessMatches", 0);
        PlayerPrefs::SetInt("EndlessMatches", endlessMatchCounter + 1);
        const int matches = PlayerPrefs::GetInt("MatchesCount", 0) + 1;
        PlayerPrefs::SetInt("MatchesCount", matches);
        if (run_links::Consent() && hub->_achievesManager)
            hub->_achievesManager->matchAchievementReport(matches);
    }

    PlayableCharacter* leader = CurrentPlayableCharacters.front().get();
    const Vector3 leaderPosition = leader->transform()->position();
    const Vector3 start = StartingPosition ? StartingPosition->transform()->position() : Vector3::zero();
    // The size before the append is the index the new member will have: a herd of 3 asks for slot
    // 3. The slot is measured from the leader's present x, and the member appears one unit above
    // the leader.
    const auto [b, s] = minionXZC_Displacement(static_cast<int>(CurrentPlayableCharacters.size()));
    const Vector3 position(leaderPosition.x - b, leaderPosition.y + 1, start.z + s);
    PlayableCharacter* member = CreateMember(record->animalName, position);
    if (!member) return;
    member->SetInitialPosition(position);
    auto* minion = member->GetComponent<PlayerMinion>();
    if (minion) minion->SetId(id);
    ShrinkMember(member->transform());
    CurrentPlayableCharacters.emplace_back(member);

    if (VFXControll* vfx = run_links::Vfx())
        run_links::SpawnEffect(vfx->characterSpawnedAppear.get(), position, member->gameObject());
    PlaySpawnClips();

    if (hub) {
        hub->matchCounter += hub->doMatcValue;
        if (GUIManager* gui = run_links::Gui(); gui && gui->matchScore)
            gui->matchScore->SetText(Str(hub->matchCounter, " Matches"));
    }

    // A member that joins while the leader carries this tag takes over both tag and tint.
    // DesactivateInvulnerability later puts the tag of every listed member back to "Player".
    if (leader->CompareTag("Invulnerability")) {
        member->gameObject()->SetTag("Invulnerability");
        if (minion && minion->mesh3d) {
            if (auto* renderer = minion->mesh3d->GetComponentInChildren<Renderer>(true))
                if (Material* material = renderer->material()) material->SetColor(Color::red());
        }
    }

    // Starts the newcomer at the leader's velocity, so it does not begin from rest beside a herd
    // that is already moving.
    if (member->_rigidbodyInterface && leader->_rigidbodyInterface)
        member->_rigidbodyInterface->SetVelocity(leader->_rigidbodyInterface->Velocity());

    // Must follow the append, so that the record size includes the new member.
    MaxSwarmAlive();
    if (GUIManager* gui = run_links::Gui())
        gui->UpdateThundroveCounter(static_cast<int>(CurrentPlayableCharacters.size()));
}

void LevelManager::CakePow(int amount, float delay) {
    StartRoutine(CakeRoutine(amount, delay));
}

Routine LevelManager::CakeRoutine(int amount, float delay) {
    co_await WaitForSeconds(0.3);
    for (int i = 0; i < amount; ++i) {
        // The herd can be lost during any of the waits, so this is tested again before each
        // member.
        if (CurrentPlayableCharacters.empty()) co_return;
        addCharacter(4, "");
        // Halved before the wait, so each pause is half the one before. With a delay of 0.4 the
        // pauses after the members are 0.2, 0.1 and 0.05 seconds.
        delay /= 2;
        co_await WaitForSeconds(delay);
    }
}

// Gives each member the slot that matches its present index, so it has to run after the order, the
// size or the spacing of the herd changes. Only z jumps at once. The place along x is passed on
// through SetInitialPosition, measured from the start position and not from where the leader is
// now.
void LevelManager::reshapeSwarm() {
    if (CurrentPlayableCharacters.empty() || !CurrentPlayableCharacters.front() || !StartingPosition) return;
    const Vector3 start = StartingPosition->transform()->position();
    PlayableCharacter* leader = CurrentPlayableCharacters.front().get();
    Vector3 leaderPosition = leader->transform()->position();
    const Vector3 base(start.x, leaderPosition.y, start.z);
    leaderPosition.z = start.z;
    leader->transform()->SetPosition(leaderPosition);
    leader->SetInitialPosition(base);
    for (size_t n = 1; n < CurrentPlayableCharacters.size(); ++n) {
        PlayableCharacter* member = CurrentPlayableCharacters[n].get();
        if (!member) continue;
        const auto [b, s] = minionXZC_Displacement(static_cast<int>(n));
        Vector3 p = member->transform()->position();
        p.z = start.z + s;
        member->transform()->SetPosition(p);
        member->SetInitialPosition(Vector3(base.x - b, p.y, start.z + s));
    }
}

void LevelManager::SelectCharacter(int id, Ref<CharacterData> record) {
    // Needs a leader and two followers, because the swap moves two members back and removes the
    // third. A null entry anywhere in the list also stops it, so the code below can use each entry
    // without testing.
    if (CurrentPlayableCharacters.size() < 3 || !record) return;
    for (const auto& m : CurrentPlayableCharacters)
        if (!m) return;
    changedThundrove = true;
    // Mirrors the swap in the list that SaveThundrove writes: A, B, C becomes N, A, B. An empty
    // selection, as in the tutorial, stays empty.
    if (!thundroveSelection.empty()) {
        thundroveSelection.insert(thundroveSelection.begin(), record);
        thundroveSelection.pop_back();
    }

    PlayableCharacter* oldLeader = CurrentPlayableCharacters[0].get();
    PlayableCharacter* member1 = CurrentPlayableCharacters[1].get();
    PlayableCharacter* member2 = CurrentPlayableCharacters[2].get();
    const Vector3 leaderPosition = oldLeader->transform()->position();
    PlayableCharacter* newLeader = CreateMember(record->animalName, leaderPosition);
    if (!newLeader) return;
    if (auto* minion = newLeader->GetComponent<PlayerMinion>()) minion->SetId(id);
    newLeader->transform()->SetLocalScale(Vector3::one() * kLeaderScale);

    // Each old member slides to the place of the one behind it. Both target positions are read
    // here as values, and member2's is read before that member is destroyed.
    Tween::Move(member1->transform(), member2->transform()->position(), 0.3f)
        .SetTarget(member1->gameObject());
    Destroy(member2->gameObject());
    Tween::Move(oldLeader->transform(), member1->transform()->position(), 0.3f)
        .SetTarget(oldLeader->gameObject());
    oldLeader->transform()->SetLocalScale(Vector3::one() * 0.75f);

    // The herd keeps its size: A, B, C, D becomes N, A, B, D. From index 3 on, members keep their
    // index.
    std::vector<Ref<PlayableCharacter>> herd;
    herd.emplace_back(newLeader);
    herd.emplace_back(oldLeader);
    herd.emplace_back(member1);
    for (size_t n = 3; n < CurrentPlayableCharacters.size(); ++n)
        herd.push_back(CurrentPlayableCharacters[n]);
    CurrentPlayableCharacters = std::move(herd);

    const Vector3 start = StartingPosition ? StartingPosition->transform()->position() : Vector3::zero();
    Vector3 p = newLeader->transform()->position();
    p.z = start.z;
    newLeader->transform()->SetPosition(p);
    newLeader->SetInitialPosition(Vector3(start.x, p.y, start.z));
    // New slots for the whole herd, all at the new leader's height. Unlike reshapeSwarm, this
    // leaves the followers where they are, so the two slides started above are not cut short by a
    // jump.
    for (size_t n = 1; n < CurrentPlayableCharacters.size(); ++n) {
        const auto [b, s] = minionXZC_Displacement(static_cast<int>(n));
        CurrentPlayableCharacters[n]->SetInitialPosition(Vector3(start.x - b, p.y, start.z + s));
    }

    if (VFXControll* vfx = run_links::Vfx()) run_links::SpawnEffect(vfx->characterSpawnedAppear.get(), p);
    PlaySpawnClips();
}

void LevelManager::AddAnimalBought(Ref<CharacterData> record) {
    if (!record) return;
    const std::vector<Ref<CharacterData>> all = SOcharacters;
    for (const auto& r : all) {
        if (!r || r->animalName != record->animalName) continue;
        // The bought record joins the pool even when SelectCharacter turns it down, for instance
        // in a herd of two. addCharacter can then still bring the animal in later.
        ThundroveBase.push_back(record);
        SelectCharacter(1, record);
    }
}

// Writes the same "player1", "player2" keys that InstantiateCharacters reads. An empty selection
// writes nothing, so the stored choice survives a tutorial run.
void LevelManager::SaveThundrove() {
    for (size_t i = 0; i < thundroveSelection.size(); ++i)
        if (thundroveSelection[i])
            PlayerPrefs::SetString(Str("player", i + 1), thundroveSelection[i]->animalName);
}

void LevelManager::MaxSwarmAlive() {
    MaxSwarm = std::max(MaxSwarm, static_cast<int>(CurrentPlayableCharacters.size()));
}
