#pragma once
// TextGamePlayGamanager: fills the fixed labels of the game scene (menu, run windows, store,
// lives, rewards, tournament, settings and language windows) with texts in the current
// language, once, when the scene starts: each label gets the text of its key from the hub's
// language table; the day labels, the welcome texts, the tournament objective, the Play caption
// and the new-animal label are put together or drawn at random. A label the scene leaves
// unbound is skipped; a key the table lacks leaves its label empty.
//
// It lives with the screens rather than with the language tables: it reads the hub and the
// screen manager, which the tables' library sits below.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

// Every label the applier fills, by its field name.
#define TB_GAMEPLAY_TEXT_LABELS(X) \
    X(continueAnimal2)             \
    X(continueAnimal)              \
    X(deadContinueText)            \
    X(continuePauseTxt)            \
    X(continue2)                   \
    X(continue3)                   \
    X(ok)                          \
    X(continuar2)                  \
    X(continuar)                   \
    X(wishContinue)                \
    X(equip3)                      \
    X(equip)                       \
    X(login)                       \
    X(logout)                      \
    X(inTournament)                \
    X(youEnd)                      \
    X(youWon)                      \
    X(freeLife)                    \
    X(consigue1)                   \
    X(consigue2)                   \
    X(consigue3)                   \
    X(tournamentStart)             \
    X(rewardEndless)               \
    X(gameoverRewards)             \
    X(reward)                      \
    X(retryEndless)                \
    X(retry)                       \
    X(menuEndless)                 \
    X(menu)                        \
    X(menu2)                       \
    X(doubleDailyRewards)          \
    X(doubleTxt)                   \
    X(languageTitle)               \
    X(languageText)                \
    X(continueGratis)              \
    X(freeLifeText)                \
    X(claimTournament)             \
    X(Claim)                       \
    X(youWin)                      \
    X(continueTitle)               \
    X(pause)                       \
    X(options)                     \
    X(watchVideo)                  \
    X(distance)                    \
    X(exitGame)                    \
    X(rateUs)                      \
    X(rateUs2)                     \
    X(RateUs2)                     \
    X(RateUs2Button)               \
    X(rateUsSlogan)                \
    X(LevelsButton)                \
    X(SelectLevelBanner)           \
    X(MyThundroveButton)           \
    X(MyThundroveTitle)            \
    X(BuyButton)                   \
    X(buyButton1)                  \
    X(tittleWindow)                \
    X(GameInstruction1)            \
    X(GameInstruction2)            \
    X(GameInstruction3)            \
    X(FarmText)                    \
    X(WildText)                    \
    X(ExoticText)                  \
    X(ExclusiveText)               \
    X(contact)                     \
    X(nextLevel)                   \
    X(nextLevel2)                  \
    X(share)                       \
    X(share2)                      \
    X(share3)                      \
    X(gameOverText)                \
    X(gameOverText2)               \
    X(later)                       \
    X(LivesStore)                  \
    X(dailyRewards)                \
    X(endlessButton)               \
    X(newRecord)                   \
    X(newRecord2)                  \
    X(random1)                     \
    X(random2)                     \
    X(random3)                     \
    X(random4)                     \
    X(tournamentTitle)             \
    X(tournamentInstructions2)     \
    X(tournamentTitle2)            \
    X(normal)                      \
    X(day1)                        \
    X(day2)                        \
    X(day3)                        \
    X(day4)                        \
    X(day5)                        \
    X(day6)                        \
    X(day7)                        \
    X(AnimalAddText)               \
    X(welcometoThundrove)          \
    X(welcometoThundrove2)         \
    X(tournamentInstructions)      \
    X(playText)                    \
    X(AnimalNameAdd)

class TextGamePlayGamanager : public engine::Component {
public:
    void Start() override;
    // Fills every label; the scene start calls it and nothing else does.
    void InitChangeLanguage();

    // The key table: which key each label shows.
    struct KeyRow {
        const char* key;
        std::vector<engine::Ref<engine::Text> TextGamePlayGamanager::*> labels;
    };
    static const std::vector<KeyRow>& KeyTable();

private:
    friend struct TextGamePlayGamanagerFields;
    friend struct TextGamePlayGamanagerProbe;  // tests bind labels by field name
#define TB_DECLARE_LABEL(name) engine::Ref<engine::Text> name;
    TB_GAMEPLAY_TEXT_LABELS(TB_DECLARE_LABEL)
#undef TB_DECLARE_LABEL
};
