/*
 * Keeps the player's lives, spending them, giving them back as time passes and showing them on the
 * bar. Start loads the preferences into the members, and later changes are written to both. Two
 * checks repeated once a second compare stored due moments with the UTC clock, one for
 * regeneration and one for unlimited lives. Each cancels itself when it has nothing left to wait
 * for, and the method that creates a new wait starts it again. Time spent with the game closed is
 * made up by the first regeneration check after loading.
 */
#include "progression/lives_manager.h"

#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/device/culture.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "run/game_controll.h"
#include "ui/gui_manager.h"

using namespace engine;

namespace {

// Gives null when there is no hub or the hub has no GUI manager; callers must test the result.
GUIManager* Screens() {
    GameControll* hub = GameControll::instance.get();
    return hub ? hub->_guiManager.get() : nullptr;
}

void SetLabel(const Ref<Text>& label, localisation::UIText text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

// --- timestamps ----------------------------------------------------------------------------

std::string LivesManager::FormatTimestamp(double seconds) {
    return Culture::FormatRoundTrip(seconds);
}

double LivesManager::ParseTimestamp(const std::string& text) {
    double value = 0;
    // NaN is turned away because every comparison with it is false: a due moment of NaN would
    // never be reached and the life would never come. The 0 returned instead lies in 1970 and so
    // is already past.
    if (!Culture::ParseRoundTrip(text, value) || !std::isfinite(value)) return 0;
    return value;
}

double LivesManager::getCurrentTimeInSeconds() {
    return Clock::Current().UtcNowSeconds();
}

// --- start-up ------------------------------------------------------------------------------

void LivesManager::Start() {
    StartUp();
}

// Writes the preferences and leaves the members alone; StartUp reads the values back right
// afterwards.
void LivesManager::firstTimeInit() {
    Log::Info("First Time Init");
    PlayerPrefs::SetInt(ID_CURRENT_LIVES, LMConfig::BASIC_LIFE_SLOTS);
    PlayerPrefs::SetString(ID_REGENERATION_TIMESTAMP, "0");
    PlayerPrefs::SetString(ID_UNLIMITED_TIMESTAMP, "0");
    PlayerPrefs::SetInt(ID_EXTRA_LIVE_SLOTS, 0);
    PlayerPrefs::SetInt(ID_FIRST_TIME, 1);
    PlayerPrefs::Save();
}

void LivesManager::StartUp() {
    // The flag works the other way round from its name: 0 or absent means the keys are still to be
    // written, 1 means they exist.
    if (PlayerPrefs::GetInt(ID_FIRST_TIME, 0) == 0) firstTimeInit();
    currentLives = PlayerPrefs::GetInt(ID_CURRENT_LIVES, 0);
    extraLives = PlayerPrefs::GetInt(ID_EXTRA_LIVE_SLOTS, 0);
    regenerationTimestamp = PlayerPrefs::GetString(ID_REGENERATION_TIMESTAMP, "");
    unlimitedTimestamp = PlayerPrefs::GetString(ID_UNLIMITED_TIMESTAMP, "");
    // A damaged or hand-edited value counts as "0", so the checks below still run.
    for (std::string* stamp : {&regenerationTimestamp, &unlimitedTimestamp}) {
        double ignored = 0;
        // Only the member is replaced; the store keeps the unreadable text until the next write of
        // that key. With lives missing, the "0" makes the first check fill the bar.
        if (*stamp != "0" && !Culture::ParseRoundTrip(*stamp, ignored)) {
            Log::Warning(
                Str("LivesManager: the stored timestamp \"", *stamp, "\" is not a number; reading it as 0"));
            *stamp = "0";
        }
    }
    updateUserInterface();
    // Both counts and both timestamps must be loaded by now, since the maximum includes the extra
    // slots and the unlimited test reads its timestamp. A full bar needs no regeneration check
    // until a life is lost.
    if (currentLives < getMaxNumberOfLives()) InvokeRepeating("checkRegenerationTime", 0, 1);
    if (isUnlimitedLives()) InvokeRepeating("checkUnlimitedTime", 0, 1);
}

#ifndef NDEBUG
// Deleting everything also removes the first-run flag, so StartUp writes the starting values
// again.
void LivesManager::reset() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    StartUp();
}
#endif

// --- spending and adding -------------------------------------------------------------------

void LivesManager::looseOneLife() {
    if (currentLives == 0) return;
    --currentLives;
    PlayerPrefs::SetInt(ID_CURRENT_LIVES, currentLives);
    PlayerPrefs::Save();
    // Only the loss that leaves the full state starts the wait. With a maximum of 5, going from 5
    // to 4 starts it, while going from 4 to 3 keeps the countdown already running; restarting
    // there would push the next life back.
    if (currentLives == getMaxNumberOfLives() - 1) {
        setLifeRegenerationTimer();
        InvokeRepeating("checkRegenerationTime", 0, 1);
    }
}

void LivesManager::refillOneLife() {
    if (currentLives >= getMaxNumberOfLives()) return;
    ++currentLives;
    PlayerPrefs::SetInt(ID_CURRENT_LIVES, currentLives);
    PlayerPrefs::Save();
    GUIManager* screens = Screens();
    // With the main screen showing and lives still missing, the wait begins anew at its full
    // length. checkRegenerationTime may shorten it again after its refills.
    if (currentLives < getMaxNumberOfLives() && screens && screens->mainScreenCanvas &&
        screens->mainScreenCanvas->activeInHierarchy())
        setLifeRegenerationTimer();
    // This label belongs to the GUI manager and is separate from the bar's own currentLivesText,
    // which updateUserInterface sets.
    if (screens) SetLabel(screens->currentLivesText, Str(currentLives));
}

// Ends because each refillOneLife adds one life while below the maximum. An override of
// refillOneLife has to keep that up, or the loop would not finish.
void LivesManager::refillAllLives() {
    while (currentLives < getMaxNumberOfLives()) refillOneLife();
}

// Lives beyond the maximum are dropped: 3 of 5 lives plus 4 gives 5. Zero or a negative count does
// nothing.
void LivesManager::refillXLives(int livesToAdd) {
    for (int i = 0; i < livesToAdd; ++i) refillOneLife();
}

void LivesManager::getUnlimitedLives() {
    // A second call during the unlimited time neither extends it nor starts a second repeating
    // check.
    if (isUnlimitedLives()) return;
    refillAllLives();
    // The end moment must be set before the check starts; with the old one still in place, the
    // check would see the time as over and cancel itself.
    setUnlimitedTimer();
    InvokeRepeating("checkUnlimitedTime", 0, 1);
}

// The limit on extra slots is not tested here; callers ask canGetExtraLifeSlot first. The slot is
// counted before the refill so that the refill reaches the new maximum, for example 6 instead of
// 5.
void LivesManager::getExtraLifeSlot() {
    ++extraLives;
    PlayerPrefs::SetInt(ID_EXTRA_LIVE_SLOTS, extraLives);
    PlayerPrefs::Save();
    refillAllLives();
    updateUserInterface();
}

// --- the timers ----------------------------------------------------------------------------

void LivesManager::StoreRegeneration() {
    PlayerPrefs::SetString(ID_REGENERATION_TIMESTAMP, regenerationTimestamp);
    PlayerPrefs::Save();
}

void LivesManager::setLifeRegenerationTimer() {
    // Stores the moment the life is due, not the seconds left, so the wait goes on while the game
    // is closed.
    regenerationTimestamp = FormatTimestamp(getCurrentTimeInSeconds() + LMConfig::REFILL_LIFE_SECONDS);
    StoreRegeneration();
}

void LivesManager::setUnlimitedTimer() {
    unlimitedTimestamp = FormatTimestamp(getCurrentTimeInSeconds() + LMConfig::UNLIMITED_LIVES_SECONDS);
    PlayerPrefs::SetString(ID_UNLIMITED_TIMESTAMP, unlimitedTimestamp);
    PlayerPrefs::Save();
}

void LivesManager::checkRegenerationTime() {
    // Negative once the life is due; its size tells how long ago that was, which decides how many
    // lives are owed.
    const double left = getRefillSecondsLeft();
    if (left <= 0) {
        // Whole seconds past the due moment, in 64 bits: a "0" due moment is decades ago. Calls
        // beyond the missing lives would change nothing, so they are not made.
        const double past = std::min(std::fabs(left), 1e15);
        // The cap at 1e15 above keeps this cast within the range of 64 bits.
        const std::int64_t passed = static_cast<std::int64_t>(past);
        // The added 1 is the life due at the stored moment itself. At 2500 s past it, 2500 / 1200
        // + 1 gives 3 lives, and the rest of 100 s already counts toward the next one.
        const std::int64_t due = passed / LMConfig::REFILL_LIFE_SECONDS + 1;
        const std::int64_t missing = std::max(0, getMaxNumberOfLives() - currentLives);
        // The bound n is fixed before the loop, since each refill changes currentLives.
        for (std::int64_t i = 0, n = std::min(due, missing); i < n; ++i) refillOneLife();
        const std::int64_t rest = passed % LMConfig::REFILL_LIFE_SECONDS;
        if (rest >= 1) {
            // Must come after the refills, because refillOneLife may have set a full wait. In the
            // example with a rest of 100 s, the next life is due in 1100 s.
            regenerationTimestamp = FormatTimestamp(
                getCurrentTimeInSeconds() + LMConfig::REFILL_LIFE_SECONDS - static_cast<double>(rest));
            StoreRegeneration();
        }
    }
    // Stands outside the branch above, so a bar filled in another way, such as by refillAllLives,
    // also stops the countdown at the next check.
    if (currentLives >= getMaxNumberOfLives()) {
        CancelInvoke("checkRegenerationTime");
        regenerationTimestamp = "0";
        StoreRegeneration();
    }
    updateUserInterface();
}

void LivesManager::checkUnlimitedTime() {
    if (getUnlimitedSecondsLeft() <= 0) {
        // Storing "0" ends the unlimited state for later starts too, so StartUp does not start
        // this check again.
        unlimitedTimestamp = "0";
        PlayerPrefs::SetString(ID_UNLIMITED_TIMESTAMP, unlimitedTimestamp);
        PlayerPrefs::Save();
        CancelInvoke("checkUnlimitedTime");
    }
    // Runs on each tick, not just at the end, which is what makes the shown time count down.
    updateUserInterface();
}

// --- queries -------------------------------------------------------------------------------

int LivesManager::getMaxNumberOfLives() const {
    // Worked out on every call, so a new slot counts at once: 5 lives without extra slots, 7 with
    // both.
    return extraLives + LMConfig::BASIC_LIFE_SLOTS;
}

bool LivesManager::isUnlimitedLives() const {
    return getUnlimitedSecondsLeft() > 0;
}

bool LivesManager::canRefillLives() const {
    return currentLives < getMaxNumberOfLives() && !isUnlimitedLives();
}

bool LivesManager::canLooseLife() const {
    // The place where unlimited time protects the lives, as looseOneLife itself does not look at
    // it.
    return currentLives >= 1 && !isUnlimitedLives();
}

bool LivesManager::canGetUnlimitedLives() const {
    return !isUnlimitedLives();
}

bool LivesManager::canGetExtraLifeSlot() const {
    return extraLives < LMConfig::MAX_EXTRA_LIFE_SLOTS;
}

bool LivesManager::canPlay() const {
    // Unlimited time allows play even with no lives left.
    return isUnlimitedLives() || currentLives > 0;
}

double LivesManager::getRefillSecondsLeft() const {
    // Not cut off at 0: checkRegenerationTime needs the negative value, and secondsToTimeFormatter
    // raises it to 0 for display.
    return ParseTimestamp(regenerationTimestamp) - getCurrentTimeInSeconds();
}

double LivesManager::getUnlimitedSecondsLeft() const {
    return ParseTimestamp(unlimitedTimestamp) - getCurrentTimeInSeconds();
}

double LivesManager::getFullRefillSecondsLeft() const {
    const int missing = getMaxNumberOfLives() - currentLives;
    if (missing <= 0) return 0;
    // The next life takes what is left of the current wait, and each further one a full wait. With
    // 2 of 5 lives and 300 s left, that is 300 + 2 * 1200 = 2700 s.
    return getRefillSecondsLeft() + static_cast<double>(missing - 1) * LMConfig::REFILL_LIFE_SECONDS;
}

// --- the bar's texts -----------------------------------------------------------------------

std::string LivesManager::getCurrentLivesMsg() const {
    return isUnlimitedLives() ? std::string("\u221E") : Str(currentLives);
}

localisation::UIText LivesManager::getTimeLeftMsg() const {
    // Tested before the full bar, because getUnlimitedLives fills the bar first and the full text
    // would otherwise hide the unlimited countdown.
    if (isUnlimitedLives()) return secondsToTimeFormatter(getUnlimitedSecondsLeft());
    if (currentLives == getMaxNumberOfLives()) {
        GameControll* hub = GameControll::instance.get();
        // Without a hub or language table the result is an empty optional, not the English word.
        return hub && hub->HashTableLang ? hub->HashTableLang->GetUITextTutorial(LMConfig::TEXT_FULL_LIVES)
                                         : std::nullopt;
    }
    return secondsToTimeFormatter(getRefillSecondsLeft());
}

std::string LivesManager::secondsToTimeFormatter(double seconds) {
    const float s = static_cast<float>(seconds);
    if (s < 3600.0f) {
        // A life already due (before the next check adds it) shows as 0:00.
        const long whole = std::max(0L, std::lrint(s));  // halves to even
        // The seconds are padded to two digits: 65.4 s shows as "1:05".
        return Str(whole / 60, ":", whole % 60 < 10 ? "0" : "", whole % 60);
    }
    // From one hour up, only hours are shown, rounded up: 3601 s and 7200 s both read "2 hrs".
    return Str(static_cast<long>(std::ceil(s / 3600.0f)), " ", LMConfig::TEXT_HOURS_LEFT);
}

void LivesManager::updateUserInterface() {
    SetLabel(currentLivesText, getCurrentLivesMsg());
    SetLabel(textTimerText, getTimeLeftMsg());
}

// --- the debug panel -----------------------------------------------------------------------

#ifndef NDEBUG
void LifesControl::Start() {
    // The lives manager sits on the lives bar.
    if (GameObject* bar = GameObject::Find("UI_GO_LiveBar"))
        lm = Ref<LivesManager>(bar->GetComponent<LivesManager>());
}

void LifesControl::refillOneLive() {
    // The panel asks the matching can... method before each action, since the manager's own
    // methods leave some of those tests to the caller. A null lm, as when no lives bar was found,
    // makes the button do nothing.
    if (lm && lm->canRefillLives()) lm->refillOneLife();
}

void LifesControl::looseOneLife() {
    if (lm && lm->canLooseLife()) lm->looseOneLife();
}

void LifesControl::refillAllLives() {
    if (lm && lm->canRefillLives()) lm->refillAllLives();
}

void LifesControl::getUnlimitedLives() {
    if (lm && lm->canGetUnlimitedLives()) lm->getUnlimitedLives();
}

void LifesControl::getExtraLifeSlot() {
    if (lm && lm->canGetExtraLifeSlot()) lm->getExtraLifeSlot();
}

void LifesControl::canPlay() {
    if (!lm) return;
    // Looked up at each press, so the label may appear after the panel has started; without it
    // nothing is shown.
    GameObject* debug = GameObject::Find("TEXT_DEBUG");
    Text* label = debug ? debug->GetComponent<Text>() : nullptr;
    if (!label) return;
    label->SetText(lm->canPlay() ? "Debug: You have enough lives to play!"
                                 : "Debug: You are out of lives and cannot play!");
}

void LifesControl::reset() {
    if (lm) lm->reset();
}
#endif

namespace {
// InvokeRepeating and CancelInvoke name the two checks by string, so a renamed check must be
// changed here and at each of those calls together.
const auto regLives = ComponentType<LivesManager>("LivesManager")
                          .Field("currentLives", &LivesManager::currentLives)
                          .Field("currentLivesText", &LivesManager::currentLivesText)
                          .Field("textTimerText", &LivesManager::textTimerText)
                          .Method("looseOneLife", &LivesManager::looseOneLife)
                          .Method("refillOneLife", &LivesManager::refillOneLife)
                          .Method("refillAllLives", &LivesManager::refillAllLives)
                          .Method("refillXLives", &LivesManager::refillXLives)
                          .Method("getUnlimitedLives", &LivesManager::getUnlimitedLives)
                          .Method("getExtraLifeSlot", &LivesManager::getExtraLifeSlot)
                          .Method("checkRegenerationTime", &LivesManager::checkRegenerationTime)
                          .Method("checkUnlimitedTime", &LivesManager::checkUnlimitedTime);
#ifndef NDEBUG
// Under the same condition as the class itself, which does not exist when NDEBUG is defined.
const auto regLivesDebug = ComponentType<LifesControl>("LifesControl")
                               .Field("lm", &LifesControl::lm)
                               .Method("refillOneLive", &LifesControl::refillOneLive)
                               .Method("looseOneLife", &LifesControl::looseOneLife)
                               .Method("refillAllLives", &LifesControl::refillAllLives)
                               .Method("getUnlimitedLives", &LifesControl::getUnlimitedLives)
                               .Method("getExtraLifeSlot", &LifesControl::getExtraLifeSlot)
                               .Method("canPlay", &LifesControl::canPlay)
                               .Method("reset", &LifesControl::reset);
#endif
}  // namespace
