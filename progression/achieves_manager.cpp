/*
 * Turns game totals into achievement reports for the games service. A report method asks GateOpen,
 * maps its total to a slot through a threshold table, and lets Pick fetch the id at that slot of a
 * list held as a component field. SendReport passes the id on, and when the service confirms it,
 * loads the achievements and wakes the hub's social manager. Threshold tables and id lists are
 * tied by position only, so a change in the order of one needs the same change in the other.
 */
#include "progression/achieves_manager.h"

#include <array>

#include "engine/core/type_registry.h"
#include "engine/services/games_service.h"
#include "engine/storage/player_prefs.h"
#include "progression/platform_games_service.h"
#include "progression/social_manager.h"
#include "run/game_controll.h"

using namespace engine;

namespace {

// The slot of the first target equal to `value`, or -1.
template <size_t N>
int ExactSlot(const std::array<int, N>& targets, int value) {
    // Only a direct hit counts: in kMatches 100 gives slot 2, while 99 and 101 give -1. Totals
    // must therefore be reported at the very moment they reach a target.
    for (size_t i = 0; i < N; ++i)
        if (targets[i] == value) return static_cast<int>(i);
    return -1;
}

// The slot of the band holding `value` (bands start at the given lower bounds), or -1 below the first.
template <size_t N>
int BandSlot(const std::array<int, N>& lowerBounds, int value) {
    // The last bound reached wins, so the bounds must ascend. In kGems 60 passes 5, 20 and 50 but
    // not 90, which gives slot 2.
    int slot = -1;
    for (size_t i = 0; i < N; ++i)
        if (value >= lowerBounds[i]) slot = static_cast<int>(i);
    return slot;
}

constexpr std::array<int, 7> kMatches{10, 50, 100, 300, 500, 1000, 2000};
// Shared by the mines, bombs, TNT and saws lists, so a change here moves the targets of all four.
constexpr std::array<int, 5> kDestroyed{5, 20, 50, 100, 200};
constexpr std::array<int, 2> kHerd{12, 16};
constexpr std::array<int, 7> kVariety{3, 4, 5, 7, 9, 10, 15};
constexpr std::array<int, 5> kFreed{10, 30, 100, 200, 500};
constexpr std::array<int, 4> kJumps{100, 1000, 3000, 10000};
constexpr std::array<int, 4> kGems{5, 20, 50, 90};
constexpr std::array<int, 3> kUnlocked{5, 10, 20};

// One band of the distance table: its lower bound, the one-shot slot (-1 none) and the progress
// of slots 5 and 6 (0 none).
struct DistanceBand {
    int from;
    int oneShot;
    // Percentages, not slots: slot 5 gets 25 at 25,000 and 100 at 100,000, while slot 6 runs half
    // as fast, with 25 at 50,000 and 100 at 200,000.
    int slot5;
    int slot6;
};
// 30,000 m (slot 3) lies inside the 25,000 band: reported there once the total reaches it.
constexpr std::array<DistanceBand, 9> kDistance{{
    {1000, 0, 0, 0},
    {5000, 1, 0, 0},
    {10000, 2, 0, 0},
    {25000, -1, 25, 0},
    {50000, 4, 50, 25},
    {75000, -1, 75, 0},
    {100000, -1, 100, 50},
    {150000, -1, 0, 75},
    {200000, -1, 0, 100},
}};

}  // namespace

// A preference that was never set reads as 0 and keeps the gate closed. A report stopped here is
// dropped, not kept for later.
bool AchievesManager::GateOpen() {
    return PlatformGamesService::LocalUserAuthenticated() && PlayerPrefs::GetInt("InternetReachable", 0) == 1;
}

const std::string* AchievesManager::Pick(const std::vector<std::string>& list, int slot) {
    // The range is tested before the element is read, so callers can pass the -1 of the slot
    // functions straight in. A list shorter than its threshold table or an empty id also gives
    // null, meaning nothing to report.
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot].empty()) return nullptr;
    return &list[slot];
}

// Reports the achievement as complete. It does not ask GateOpen itself; the report methods below
// do so before calling it.
void AchievesManager::ReportAchieve(const std::string& achieveSended) {
    if (achieveSended.empty()) return;
    SendReport(achieveSended, 100.0);
}

void AchievesManager::SendReport(const std::string& id, double percent) {
    // The callbacks capture this reference and test it before each use, since the replies may come
    // after this call has returned.
    Ref<AchievesManager> self(this);
    GamesService::Instance().ReportProgress(
        id, percent,
        [self](bool ok) {
            // A report that failed ends here, with no second try and no load.
            if (!ok || !self) return;
            GamesService::Instance().LoadAchievements(
                [self](const std::vector<AchievementProgress>& list) {
                    if (self) self->OnAchievementsLoaded(list);
                },
                self);
        },
        self);
}

// The loaded list is not used; its arrival is only the signal for the social manager, and nothing
// happens without a hub or without that manager.
void AchievesManager::OnAchievementsLoaded(const std::vector<AchievementProgress>&) {
    GameControll* hub = GameControll::instance.get();
    if (hub && hub->_socialManager) hub->_socialManager->ProcessLoadedAchievements();
}

// A total of 60,000 falls in the 50,000 band: slot 4 is complete, slot 5 gets 50 percent and slot
// 6 gets 25. A total of 32,000 falls in the 25,000 band: slot 3 is complete and slot 5 gets 25.
void AchievesManager::runAchievementReport(int meters) {
    if (!GateOpen()) return;
    const DistanceBand* band = nullptr;
    for (const auto& b : kDistance)
        if (meters >= b.from) band = &b;
    // Below 1,000 no band matches and nothing is sent.
    if (!band) return;
    if (const std::string* id = Pick(runAchievementsList, band->oneShot)) ReportAchieve(*id);
    if (band->from == 25000 && meters >= 30000)
        if (const std::string* id = Pick(runAchievementsList, 3)) ReportAchieve(*id);
    // A 0 in the table means no report at all, not a report of 0 percent.
    if (band->slot5 > 0)
        if (const std::string* id = Pick(runAchievementsList, 5)) SendReport(*id, band->slot5);
    if (band->slot6 > 0)
        if (const std::string* id = Pick(runAchievementsList, 6)) SendReport(*id, band->slot6);
}

void AchievesManager::matchAchievementReport(int matches) {
    if (!GateOpen()) return;
    if (const std::string* id = Pick(mathingAchievementsList, ExactSlot(kMatches, matches)))
        ReportAchieve(*id);
}

// The name must match exactly, including case; any other name reports nothing. With "TNT" and a
// total of 20, slot 1 of the TNT list is reported.
void AchievesManager::destroyObectReport(int total, const std::string& objectDestroyed) {
    if (!GateOpen()) return;
    const std::vector<std::string>* list = nullptr;
    if (objectDestroyed == "mines")
        list = &destroyMinesAchievementsList;
    else if (objectDestroyed == "bombs")
        list = &destroyBombsAchievementsList;
    else if (objectDestroyed == "TNT")
        list = &destroyTNTAchievementsList;
    else if (objectDestroyed == "saws")
        list = &destroySawsAchievementsList;
    if (!list) return;
    if (const std::string* id = Pick(*list, ExactSlot(kDestroyed, total))) ReportAchieve(*id);
}

void AchievesManager::freeAchievementReport(int animalsFreed) {
    if (!GateOpen()) return;
    // Within a band the same id is sent on each call, and only that one: 150 reports slot 2, not
    // slots 0 and 1 as well.
    if (const std::string* id = Pick(freeAnimalsAchievementsList, BandSlot(kFreed, animalsFreed)))
        ReportAchieve(*id);
}

void AchievesManager::haveThundroveAchievementReport(int thundroveReach) {
    if (!GateOpen()) return;
    // 12 gives slot 0 and 16 gives slot 1; sizes in between report nothing.
    if (const std::string* id = Pick(haveThundroveAchievementsList, ExactSlot(kHerd, thundroveReach)))
        ReportAchieve(*id);
}

void AchievesManager::jumpsDoneAchievementReport(int jumpsDone) {
    if (!GateOpen()) return;
    if (const std::string* id = Pick(jumpsDoneAchievementsList, BandSlot(kJumps, jumpsDone)))
        ReportAchieve(*id);
}

void AchievesManager::gemsCollectedReport(int gemsCollected) {
    if (!GateOpen()) return;
    if (const std::string* id = Pick(collectGemsAchievementsList, BandSlot(kGems, gemsCollected)))
        ReportAchieve(*id);
}

void AchievesManager::thundroveVarietyReport(int varietyNumber) {
    if (!GateOpen()) return;
    // The targets have gaps, so a variety of 6 or 8 reports nothing.
    if (const std::string* id = Pick(thundroveVarietyAchievementsList, ExactSlot(kVariety, varietyNumber)))
        ReportAchieve(*id);
}

void AchievesManager::unlockAnimalsReport(int unlockedAnimals) {
    if (!GateOpen()) return;
    // Fewer than 5 gives -1 and no report; 5 to 9 stay in slot 0.
    if (const std::string* id = Pick(unlockAnimalsAchievementsList, BandSlot(kUnlocked, unlockedAnimals)))
        ReportAchieve(*id);
}

void AchievesManager::unlockSpecialAnimalsReport(const std::string& specialAnimal) {
    // "Pug" is the one name with an achievement here, and it uses slot 0 of its list.
    if (!GateOpen() || specialAnimal != "Pug") return;
    if (const std::string* id = Pick(unlockSpecialAnimalsAchievementsList, 0)) ReportAchieve(*id);
}

namespace {
// Runs during static initialisation. The strings are the names by which data reaches the members,
// so a spelling such as "mathingAchievementsList" must stay the same on both sides. ReportAchieve
// is the one method that can be called by name.
const auto reg =
    ComponentType<AchievesManager>("AchievesManager")
        .Field("runAchievementsList", &AchievesManager::runAchievementsList)
        .Field("mathingAchievementsList", &AchievesManager::mathingAchievementsList)
        .Field("destroyMinesAchievementsList", &AchievesManager::destroyMinesAchievementsList)
        .Field("destroyBombsAchievementsList", &AchievesManager::destroyBombsAchievementsList)
        .Field("destroyTNTAchievementsList", &AchievesManager::destroyTNTAchievementsList)
        .Field("destroySawsAchievementsList", &AchievesManager::destroySawsAchievementsList)
        .Field("freeAnimalsAchievementsList", &AchievesManager::freeAnimalsAchievementsList)
        .Field("haveThundroveAchievementsList", &AchievesManager::haveThundroveAchievementsList)
        .Field("jumpsDoneAchievementsList", &AchievesManager::jumpsDoneAchievementsList)
        .Field("collectGemsAchievementsList", &AchievesManager::collectGemsAchievementsList)
        .Field("thundroveVarietyAchievementsList", &AchievesManager::thundroveVarietyAchievementsList)
        .Field("unlockAnimalsAchievementsList", &AchievesManager::unlockAnimalsAchievementsList)
        .Field("unlockSpecialAnimalsAchievementsList", &AchievesManager::unlockSpecialAnimalsAchievementsList)
        .Method("ReportAchieve", &AchievesManager::ReportAchieve);
}  // namespace
