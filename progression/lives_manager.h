#pragma once
// LivesManager, the lives bar on the scene object "UI_GO_LiveBar" of the game scene. A run costs
// a life; lives come back one every 1200 s of the device's UTC clock, also while the game is
// closed, up to 5 plus the extra slots. Everything that lasts is in the preference store (saved
// after every write); every load of the game scene makes the component anew.
//
// Timestamps are UTC seconds since 1970 written in the culture-free round-trip form ("0" for
// none), so a change of the device's number format between two starts reads them back the same;
// a stored value that does not read as a number counts as "0": due now.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "localisation/ui_text.h"

namespace engine {
class Text;
}

struct LMConfig {
    static constexpr int BASIC_LIFE_SLOTS = 5;
    static constexpr int REFILL_LIFE_SECONDS = 1200;
    static constexpr int UNLIMITED_LIVES_SECONDS = 7200;
    static constexpr int MAX_EXTRA_LIFE_SLOTS = 2;
    static constexpr const char* TEXT_FULL_LIVES = "Full";
    static constexpr const char* TEXT_HOURS_LEFT = "hrs";
};

class LivesManager : public engine::Component {
public:
    static constexpr const char* ID_CURRENT_LIVES = "lm_current_lives";
    static constexpr const char* ID_REGENERATION_TIMESTAMP = "lm_reset_timestamp";
    static constexpr const char* ID_UNLIMITED_TIMESTAMP = "lm_unlimited_timestamp";
    static constexpr const char* ID_EXTRA_LIVE_SLOTS = "lm_extra_slots";
    static constexpr const char* ID_FIRST_TIME = "lm_first_time";

    int currentLives = 0;
    int extraLives = 0;
    std::string regenerationTimestamp;
    std::string unlimitedTimestamp;
    engine::Ref<engine::Text> currentLivesText;
    engine::Ref<engine::Text> textTimerText;

    // The start-up step: first-run keys, the stored state, the labels and the checks.
    void Start() override;

    virtual void looseOneLife();
    virtual void refillOneLife();
    virtual void refillAllLives();
    void refillXLives(int livesToAdd);
    void getUnlimitedLives();
    void getExtraLifeSlot();
#ifndef NDEBUG
    // Deletes every preference (not only the lives keys), saves and runs the start-up step again.
    // A debug tool: release builds leave it out.
    void reset();
#endif

    bool canRefillLives() const;
    bool canLooseLife() const;
    bool canGetUnlimitedLives() const;
    bool canGetExtraLifeSlot() const;
    bool canPlay() const;
    bool isUnlimitedLives() const;
    int getMaxNumberOfLives() const;
    static double getCurrentTimeInSeconds();
    double getRefillSecondsLeft() const;
    double getUnlimitedSecondsLeft() const;
    double getFullRefillSecondsLeft() const;
    std::string getCurrentLivesMsg() const;
    localisation::UIText getTimeLeftMsg() const;
    static std::string secondsToTimeFormatter(double seconds);
    void updateUserInterface();
    void setLifeRegenerationTimer();
    void setUnlimitedTimer();
    void firstTimeInit();
    void checkRegenerationTime();
    void checkUnlimitedTime();

    // A timestamp text for a moment, and the moment of a text ("0", empty and unreadable texts
    // give 0, the epoch).
    static std::string FormatTimestamp(double seconds);
    static double ParseTimestamp(const std::string& text);

private:
    void StartUp();
    void StoreRegeneration();
};

#ifndef NDEBUG
// LifesControl, the lives debug panel: its buttons drive the lives manager found on the lives bar.
// Built into debug builds only.
class LifesControl : public engine::Component {
public:
    engine::Ref<LivesManager> lm;

    void Start() override;
    void refillOneLive();
    void looseOneLife();
    void refillAllLives();
    void getUnlimitedLives();
    void getExtraLifeSlot();
    void canPlay();
    void reset();
};
#endif
