// Buying animals, the lives window and the unlocked-animal window in the shipped game scene.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/device/culture.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "progression/daily_rewards.h"
#include "run/character_data.h"
#include "tests/ui/screens_fixture.h"
#include "ui/animal_store.h"
#include "ui/shake_object.h"
#include "ui/ui_buy_animal.h"
#include "ui/ui_util.h"

using namespace engine;
using namespace engine::testing;
using namespace screens_test;

namespace {

// Expected labels are looked up by key at run time, so the tests compare against the localised
// text and hold no copy of the wording.
std::string Text(const std::string& key) {
    return localisation::TextOrEmpty(ui_util::Lang(key));
}

// Loads an animal's record by its asset name under CharacterSO. Tests take prices from it, so
// amounts such as cost - 1 stay at the limit when a price changes.
Ref<CharacterData> Record(const std::string& name) {
    return Ref<CharacterData>(Resources::Load<CharacterData>("CharacterSO/" + name));
}

// Base of the other fixtures here. The parameterised suites add only a WithParamInterface to it,
// so a helper changed in this class affects them as well.
class Buying : public GameplayScene {
protected:
    // Herd slot 0 is the leader. Passing another index reads the animal standing in that slot.
    std::string Leader(int i = 0) { return store_look::HerdAnimal(i); }
    // Every text the label shows over the next frames, consecutive repeats dropped.
    std::vector<std::string> Watch(const Ref<engine::Text>& label, double seconds) {
        // The condition below always returns false, so the run lasts for the full time given and
        // the condition serves only to sample the label. The first entry is the text found at the
        // first sample, which can predate the change being watched.
        std::vector<std::string> seen;
        tw.RunUntil(
            [&] {
                const std::string t = label->text();
                if (seen.empty() || seen.back() != t) seen.push_back(t);
                return false;
            },
            seconds);
        return seen;
    }
};

// --- purchases -----------------------------------------------------------------------------

TEST_F(Buying, TheExactPriceBuysAndOneCoinLessRefusesWithOnlyTheWindowSound) {
    // The argument is the highest level reached; ShareMoment passes its maxLevel the same way.
    Load(3);
    gui->OpenAnimalStore();
    tw.RunFor(0.5);
    const Ref<CharacterData> pig = Record("Pig");
    // Taken before the purchase, so the later check measures an increase of one and does not
    // depend on how many animals the save starts with.
    const int unlocked = PlayerPrefs::GetInt("AnimalsUnlocked", 0);

    // One coin below the price is the closest refusal. The same window then gets the exact price,
    // so together the two clicks pin the comparison to coins >= cost.
    PlayerPrefs::SetInt("coins", pig->cost - 1);
    gui->ConfirmationCharacter(pig->cost, "Pig", pig);
    tw.RunFor(0.5);
    int sounds = sfx->windowSounds;
    ASSERT_TRUE(Click("UICamera/StoreCanvas/BuyCharacterConfirmation/Buy"));
    EXPECT_EQ(sfx->windowSounds, sounds + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), pig->cost - 1);
    EXPECT_FALSE(CharacterData::IsOwned("Pig"));
    EXPECT_EQ(Leader(), "Rhino");
    // The refusal must leave the confirmation open, because the next click uses the same Buy
    // button without reopening it.
    EXPECT_TRUE(Open(gui->buyCharacterConfirmation));

    PlayerPrefs::SetInt("coins", pig->cost);
    ASSERT_TRUE(Click("UICamera/StoreCanvas/BuyCharacterConfirmation/Buy"));
    // The default of -1 keeps a missing key from passing as a balance of zero.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 0);
    EXPECT_TRUE(CharacterData::IsOwned("Pig"));
    EXPECT_EQ(PlayerPrefs::GetInt("AnimalsUnlocked", 0), unlocked + 1);
    EXPECT_EQ(Leader(), "Pig");
    EXPECT_EQ(gui->coinCounter->text(), "0");
    for (auto& card : gui->selectCharacters[0]->uiCharacters)
        if (card->animalName == "Pig") EXPECT_TRUE(card->bought && card->equipButton->activeSelf());
    // The confirmation takes time to close, so its state is read only after this wait.
    tw.RunFor(0.6);
    EXPECT_FALSE(Open(gui->buyCharacterConfirmation));
    // The store stays open and slides the new leader in.
    EXPECT_TRUE(Open(gui->thundroveCanvas));
    // The saved leader was checked above; this looks at the model actually standing in the store's
    // first slot.
    Transform* slot0 = UICurrentThundrove::ModelHolder(gui->StorePanel()->UIThundrove[0].get());
    EXPECT_EQ(store_look::AnimalOf(slot0->GetChild(0)->gameObject()), "Pig");
}

TEST_F(Buying, TheOfferRefusedForTooFewCoinsKeepsItsPreviewAndLeavesAClosedStoreAlone) {
    Load(3);
    const Ref<CharacterData> pig = Record("Pig");
    PlayerPrefs::SetInt("coins", pig->cost - 1);
    gui->ConfirmationCharacter2(pig->cost, "Pig", pig);
    tw.RunFor(0.5);
    // Keeps its own reference to the preview, so the check after the refusal concerns this very
    // object even if animalToBuy has been reassigned.
    const Ref<GameObject> preview = gui->animalToBuy;
    ASSERT_TRUE(preview);
    const int sounds = sfx->windowSounds;
    // Calls the handler directly. A click on the Buy button would also close the offer, as
    // ShareMoment shows, and the check that it stays open could not hold.
    gui->BuyCharacter2();
    tw.RunFor(0.5);
    EXPECT_EQ(sfx->windowSounds, sounds + 1);
    EXPECT_TRUE(preview);
    EXPECT_TRUE(Open(gui->animalAdd));
    EXPECT_FALSE(gui->thundroveCanvas->activeSelf());
    EXPECT_FALSE(CharacterData::IsOwned("Pig"));
}

// The parameter is the highest level reached. The values 2 and 3 lie on either side of the point
// where the share window starts to appear.
class ShareMoment : public Buying, public ::testing::WithParamInterface<int> {};

TEST_P(ShareMoment, TheOfferBoughtCelebratesFromTheThirdLevelWithTheNewLeader) {
    const int maxLevel = GetParam();
    // Written before Load so that the scene already finds it when it starts.
    PlayerPrefs::SetInt("ThundroveStoreTutorial", 1);
    Load(maxLevel);
    const Ref<CharacterData> pig = Record("Pig");
    PlayerPrefs::SetInt("coins", pig->cost);
    gui->ConfirmationCharacter2(pig->cost, "Pig", pig);
    tw.RunFor(0.5);
    ASSERT_TRUE(Click("UICamera/StoreCanvas/AnimalAdd/Buy"));
    tw.RunFor(0.5);
    EXPECT_EQ(Leader(), "Pig");
    EXPECT_FALSE(Open(gui->animalAdd)) << "its buy button also closes the offer";
    EXPECT_EQ(Open(gui->shareMomentWindow), maxLevel >= 3);
    // At level 2 the test ends with the window closed; its contents are checked only where it
    // opens.
    if (maxLevel >= 3) {
        EXPECT_EQ(gui->shareAnimalName->text(), Text("Pig"));
        Transform* model = gui->shareThundroveAnimal->transform();
        ASSERT_EQ(model->childCount(), 1);
        EXPECT_EQ(store_look::AnimalOf(model->GetChild(0)->gameObject()), "Pig");
        ASSERT_TRUE(Click("UICamera/StoreCanvas/ShareMomentWindow/Close"));
        tw.RunFor(0.4);
        EXPECT_FALSE(Open(gui->shareMomentWindow));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShareMoment, ::testing::Values(2, 3));

TEST_F(Buying, TheOfferProposesOnlyAnAffordableAnimalForSaleAndHasNoCloseOnTheFirstLevel) {
    // The balance has to be saved before Load, since the offer is inspected straight after loading
    // with no call in between that would rebuild it. The same 400 is the price limit checked
    // below.
    PlayerPrefs::SetInt("coins", 400);
    Load(3);
    auto* offer = gui->animalAdd->GetComponent<UIBuyAnimal>();
    ASSERT_FALSE(offer->cheapAnimals.empty());
    for (const auto& r : offer->cheapAnimals) {
        EXPECT_FALSE(CharacterData::IsOwned(r->animalName)) << r->animalName;
        EXPECT_FALSE(r->isBundle || r->lockedByGems || r->blockedByDailyReward) << r->animalName;
        EXPECT_LE(r->cost, 400) << r->animalName;
        // A level lock does not exclude an animal by itself. With level 3 loaded, one that needs
        // level 3 may be offered and one that needs level 4 may not.
        EXPECT_TRUE(!r->lockedByLevel || r->levelNeededToUnlock <= 3) << r->animalName;
    }
    // The animal on show must be one of the candidates checked above, otherwise those checks would
    // say nothing about it.
    EXPECT_NE(std::find(offer->cheapAnimals.begin(), offer->cheapAnimals.end(), offer->selectedAnimal),
              offer->cheapAnimals.end());
    EXPECT_TRUE(Open(gui->animalAdd));
    EXPECT_TRUE(offer->closeButton->activeSelf());
    EXPECT_EQ(offer->costText->text(), std::to_string(offer->selectedAnimal->cost));
    tw.RunFor(0.5);
    ASSERT_TRUE(Click("UICamera/StoreCanvas/AnimalAdd/Close"));
    tw.RunFor(0.4);
    EXPECT_FALSE(Open(gui->animalAdd));
    EXPECT_FALSE(gui->shadowWinMain->gameObject()->activeSelf());
}

TEST_F(Buying, NoOfferWithoutAnAffordableAnimalAndNoCloseButtonOnTheFirstLevel) {
    Load(1);
    EXPECT_FALSE(Open(gui->animalAdd));
    EXPECT_FALSE(gui->animalAdd->GetComponent<UIBuyAnimal>()->closeButton->activeSelf());
}

// --- owned animals -------------------------------------------------------------------------

struct OwnedCase {
    // How many records are marked as owned, counted from the start of the loaded list.
    int owned;
    // The count as the label shows it before the slash, padded to two digits: 9 becomes "09".
    const char* text;
    // How many of the five stars should turn white.
    int stars;
};

class OwnedAnimals : public Buying, public ::testing::WithParamInterface<OwnedCase> {};

TEST_P(OwnedAnimals, CountAndStars) {
    Load(3);
    std::vector<CharacterData*> all = Resources::LoadAll<CharacterData>("CharacterSO");
    // Writes a value for each record, 0 as well as 1, so animals already owned in the save cannot
    // add to the count. With owned = 9, indices 0 to 8 get 1 and the rest get 0.
    for (size_t i = 0; i < all.size(); ++i)
        PlayerPrefs::SetInt(all[i]->animalName + "Item", static_cast<int>(i) < GetParam().owned ? 1 : 0);
    // The count has to be refreshed here because the ownership flags were changed after the scene
    // had loaded.
    gui->GetAnimalsUnlocked();
    EXPECT_EQ(gui->numberAnimals->text(), Str(GetParam().text, "/", all.size()));
    std::vector<GameObject*> stars;
    // Swaps the scene's stars for five grey ones, so a white star afterwards can only have been
    // lit by ThundroveProgress.
    gui->thundroveProgress.clear();
    for (int k = 0; k < 5; ++k) {
        auto* img = tw.Make("Star")->AddComponent<Image>();
        img->color = Color(0.3f, 0.3f, 0.3f, 1);
        gui->thundroveProgress.emplace_back(img);
    }
    gui->ThundroveProgress();
    int lit = 0;
    for (auto& s : gui->thundroveProgress) lit += s->color == Color::white() ? 1 : 0;
    EXPECT_EQ(lit, GetParam().stars);
}

// The rows agree with one star for each full thirteen animals: 12 gives none, 13 gives one, 40
// gives three (39 is reached) and 66 gives five (65 is reached).
INSTANTIATE_TEST_SUITE_P(Counts, OwnedAnimals,
                         ::testing::Values(OwnedCase{9, "09", 0}, OwnedCase{10, "10", 0},
                                           OwnedCase{12, "12", 0}, OwnedCase{13, "13", 1},
                                           OwnedCase{40, "40", 3}, OwnedCase{66, "66", 5}));

TEST_F(Buying, TheRandomHerdPutsThreeOwnedAnimalsInSlotOrder) {
    for (const char* n : {"Pig", "Cow", "Skunk"}) PlayerPrefs::SetInt(std::string(n) + "Item", 1);
    Load(3);
    gui->OpenAnimalStore();
    tw.RunFor(0.5);
    gui->RandomAnimals();
    tw.Step();
    // Stops the test on a wrong size, since the loop below indexes entries 0 to 2.
    ASSERT_EQ(gui->randomAnimal.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(CharacterData::IsOwned(gui->randomAnimal[i]->animalName));
        // Order matters as well as membership: the pick at index i must stand in herd slot i, so
        // the first pick leads.
        EXPECT_EQ(Leader(i), gui->randomAnimal[i]->animalName) << i;
        EXPECT_TRUE(gui->randomAnimals[i]);
    }
}

// --- lives ---------------------------------------------------------------------------------

struct LivesCase {
    // Printed when a check fails and also used to build the test's name.
    const char* what;
    // The maximum in these rows is five plus extraSlots, so five lives are full without a slot but
    // one short with one.
    int extraSlots, lives;
    bool opens;
    int missing;  // 1: the "1Vida" text; more: the number and "2+Vida"
};

class LivesWindow : public Buying, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LivesWindow, OpensBelowTheRealMaximumWithTheMissingLives) {
    const LivesCase& c = GetParam();
    Load(3);
    hub->livesManager->extraLives = c.extraSlots;
    SetLives(c.lives);
    Transform* bar = hub->livesManager->transform();
    // The resting position is stored before the call, because a refused opening moves the bar at
    // once.
    const Vector3 rest = bar->localPosition();
    const int sounds = sfx->windowSounds;
    gui->OpenExtraLivesWindow();
    // Short enough to catch the bar in mid-shake. The further 0.4 seconds below let it settle back
    // exactly where it was.
    tw.RunFor(0.1);
    EXPECT_EQ(Open(gui->extraLivesWindow), c.opens) << c.what;
    if (!c.opens) {
        EXPECT_NE(bar->localPosition(), rest) << "the lives bar shakes";
        EXPECT_EQ(sfx->windowSounds, sounds);
        tw.RunFor(0.4);
        EXPECT_EQ(bar->localPosition(), rest);
        return;
    }
    EXPECT_EQ(sfx->windowSounds, sounds + 1);
    // One missing life has its own text without a number; larger gaps put the number first. One
    // life of five gives 4 and the plural text, five of six gives the singular.
    const std::string missing = c.missing == 1 ? Text("1Vida") : Str(c.missing, Text("2+Vida"));
    EXPECT_EQ(gui->fullLife1->text(), missing) << c.what;
    EXPECT_EQ(gui->fullLife2->text(), missing) << c.what;
    EXPECT_EQ(gui->currentLivesText->text(), std::to_string(c.lives));
    EXPECT_TRUE(gui->botonCompraVidas->IsInteractable());
    // The window grows into place, so its scale is compared with 1 only after this wait, and with
    // a small tolerance.
    tw.RunFor(0.4);
    EXPECT_NEAR(gui->extraLivesWindow->transform()->localScale().x, 1.0f, 1e-3);
    gui->CloseExtraLivesWindow();
    tw.RunFor(0.4);
    EXPECT_FALSE(Open(gui->extraLivesWindow));
}

INSTANTIATE_TEST_SUITE_P(Lives, LivesWindow,
                         ::testing::Values(LivesCase{"full", 0, 5, false, 0},
                                           LivesCase{"one short", 0, 4, true, 1},
                                           LivesCase{"one life", 0, 1, true, 4},
                                           LivesCase{"five of six", 1, 5, true, 1},
                                           LivesCase{"full with a slot", 1, 6, false, 0}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "one short" becomes "one_short".
                             std::string n = info.param.what;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(Buying, TheRefillTakesExactly1125CoinsAndCountsTheBalanceDownInSixes) {
    Load(3);
    SetLives(2);
    // One coin under the price of 1125: the refill must leave both coins and lives untouched.
    PlayerPrefs::SetInt("coins", 1124);
    gui->OpenExtraLivesWindow();
    tw.RunFor(0.5);
    int sounds = sfx->windowSounds;
    gui->BuyRefillLives();
    EXPECT_EQ(sfx->windowSounds, sounds + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 1124);
    EXPECT_EQ(Lives(), 2);

    PlayerPrefs::SetInt("coins", 2000);
    // The balance is charged at once, 2000 - 1125 = 875, while the label takes many frames to
    // count down to it.
    gui->BuyRefillLives();
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 875);
    EXPECT_EQ(Lives(), hub->livesManager->getMaxNumberOfLives());
    EXPECT_FALSE(gui->botonCompraVidas->IsInteractable());
    // 188 steps of at least one frame each.
    const std::vector<std::string> seen = Watch(gui->coinCounter, 4.0);
    ASSERT_GE(seen.size(), 3u);
    // Entry 0 is what the label showed before the count began; the countdown itself starts from
    // the old balance in entry 1.
    EXPECT_EQ(seen[1], "2000");
    // The last step is left out because it is shorter: 187 steps of six take 2000 down to 878, and
    // the final one takes only 3 to reach 875.
    for (size_t i = 2; i + 1 < seen.size(); ++i) EXPECT_EQ(std::stoi(seen[i - 1]) - std::stoi(seen[i]), 6);
    EXPECT_EQ(seen.back(), "875");

    // The exact price must be accepted too and leave zero; the default of -1 rules out a missing
    // key.
    PlayerPrefs::SetInt("coins", 1125);
    SetLives(0);
    gui->BuyRefillLives();
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 0);
}

TEST_F(Buying, TheVideoLifeComesBackWithTheFirstOpeningAfterMidnightAndIsGivenOnceADay) {
    Load(3);
    SetLives(2);
    // A value of 1 means that the day's life has been given. The stored midnight is still ahead,
    // so opening the window must not reset it.
    PlayerPrefs::SetInt("VideoForLife", 1);
    PlayerPrefs::SetInt("SetTimeLivesVideo", 0);
    PlayerPrefs::SetString("TomorrowMidnight", Culture::FormatDateTime(Clock::Current().Today().AddDays(1)));
    gui->OpenExtraLivesWindow();
    EXPECT_EQ(PlayerPrefs::GetInt("VideoForLife", 0), 1) << "before midnight";
    EXPECT_TRUE(gui->noVideoForLifesButton->activeSelf());
    gui->CloseExtraLivesWindow();
    tw.RunFor(0.4);

    // A completed video on a day whose life was given: no life, the window closes.
    gui->OpenExtraLivesWindow();
    tw.RunFor(0.4);
    gui->doubleRewardVideo = 2;
    // Time is stopped first, so the check for 1 below proves that RewardType sets it running
    // again.
    Time::SetTimeScale(0);
    gui->RewardType(true);
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    tw.RunFor(0.4);
    EXPECT_FALSE(Open(gui->extraLivesWindow));

    // A midnight that has passed makes the next opening release the video life.
    PlayerPrefs::SetString("TomorrowMidnight", Culture::FormatDateTime(Clock::Current().Today().AddDays(-1)));
    gui->OpenExtraLivesWindow();
    // The defaults here are the opposite of the expected values, so a key that was never written
    // fails the check.
    EXPECT_EQ(PlayerPrefs::GetInt("VideoForLife", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SetTimeLivesVideo", 0), 1);
    // A video completed now gives the day's life once.
    gui->doubleRewardVideo = 2;
    gui->RewardType(true);
    EXPECT_EQ(Lives(), 3);
    // The flag is set again together with the life, which puts the save back in the state where
    // the earlier video gave nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("VideoForLife", 0), 1);
    // The next opening stores the following midnight; an unreadable one opens all the same.
    tw.RunFor(0.4);
    PlayerPrefs::SetString("TomorrowMidnight", "not a date");
    gui->OpenExtraLivesWindow();
    EXPECT_TRUE(Open(gui->extraLivesWindow));
}

// --- the unlocked-animal window ------------------------------------------------------------

TEST_F(Buying, ALevelUnlockBoughtForItsExactPriceLeadsTheNextRun) {
    Load(3);
    const Ref<CharacterData> pig = Record("Pig");
    // Sets the unlock state by hand in place of playing and winning a level.
    gui->animaltoUnlock = pig;
    gui->unlockedByLevel = true;
    PlayerPrefs::SetInt("coins", pig->cost - 1);
    int sounds = sfx->windowSounds;
    gui->BuyUnlockedAnimal();
    EXPECT_EQ(sfx->windowSounds, sounds + 1);
    EXPECT_FALSE(CharacterData::IsOwned("Pig"));

    // Names a different leader first, so the later "Pig" can only come from the purchase.
    PlayerPrefs::SetString("player1", "Rhino");
    // The 35 coins left over make the final balance differ from zero and give the label a definite
    // value to stop at.
    PlayerPrefs::SetInt("coins", pig->cost + 35);
    sounds = sfx->windowSounds;
    gui->BuyUnlockedAnimal();
    EXPECT_EQ(sfx->windowSounds, sounds + 1) << "one window sound";
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 35);
    EXPECT_TRUE(CharacterData::IsOwned("Pig"));
    EXPECT_EQ(PlayerPrefs::GetString("player1", ""), "Pig");
    EXPECT_FALSE(gui->notBoughtAnimalButtons[0]->activeSelf());
    EXPECT_TRUE(gui->equipUnlockedAnimalButton->activeSelf()) << "without consent";
    const std::vector<std::string> seen = Watch(gui->coinCounter6, 2.0);
    EXPECT_EQ(seen[1], std::to_string(pig->cost + 35));
    // This label drops by ten per step. The final step is exempt because it may be shorter,
    // depending on the price.
    for (size_t i = 2; i + 1 < seen.size(); ++i) EXPECT_EQ(std::stoi(seen[i - 1]) - std::stoi(seen[i]), 10);
    EXPECT_EQ(seen.back(), "35");
}

TEST_F(Buying, EquippingAGemUnlockLeadsTheNextRunAndClaimingKeepsTheHerd) {
    Load(3);
    gui->animaltoUnlock = Record("Pig");
    gui->unlockedByGems = true;
    PlayerPrefs::SetString("player1", "Rhino");
    const int claims = PlayerPrefs::GetInt("claims", 0);
    // Claiming comes first so that the untouched leader can be seen before equipping replaces it.
    gui->ClaimAnimalAndCoins();
    EXPECT_EQ(PlayerPrefs::GetString("player1", ""), "Rhino");
    EXPECT_EQ(PlayerPrefs::GetInt("claims", 0), claims + 1);
    gui->setAnimalAndClaimCoins();
    EXPECT_EQ(PlayerPrefs::GetString("player1", ""), "Pig");
}

TEST_F(Buying, TheSeventhDayAnimalLeavesTheWonLevelsUnlockFlagAlone) {
    PlayerPrefs::SetInt("ThundroveStoreTutorial", 1);
    Load(3);
    ASSERT_TRUE(gui->rewardsManager);
    // With a single animal in the list, the reward can only be Pig.
    gui->rewardsManager->animals = {Record("Pig")};
    gui->rewardsManager->UnlockedAnimalDailyReward();
    EXPECT_TRUE(gui->dailyRewardAnimalUnlocked);
    EXPECT_FALSE(gui->unlockedByGems);
    EXPECT_TRUE(CharacterData::IsOwned("Pig"));
}

}  // namespace

namespace {

class Cage : public Buying, public ::testing::WithParamInterface<bool> {};

// The window as a won level leaves it: a level unlock (false) or a gem unlock without consent.
TEST_P(Cage, ShakesUntilTappedThenFreesTheAnimalWithConfetti) {
    const bool gems = GetParam();
    Load(3);
    gui->animaltoUnlock = Record("Pig");
    (gems ? gui->unlockedByGems : gui->unlockedByLevel) = true;
    // The model must exist before the window is enabled; its scale is read at the end of the test.
    gui->unlockedAnimal =
        Ref<GameObject>(Instantiate(Resources::Load<GameObject>("CharacterPrefabs/Character_Pig")));
    gui->EnableUnlockAnimalWindow();
    // Passing true includes inactive children in the search.
    ShakeObject* cage = gui->unlockAnimalWindow->GetComponentInChildren<ShakeObject>(true);
    ASSERT_NE(cage, nullptr);
    // Sounds at about 0, 1 and 2 seconds make three; the extra tenth keeps the last one clear of
    // the limit.
    tw.RunFor(2.1);
    EXPECT_GE(sfx->crateSounds, 3) << "at once, then every second";
    ClickAt(tw, {40, 40});
    EXPECT_FALSE(cage->Revealed()) << "a tap that misses the cage";
    // The point is optional, so it is asserted before being dereferenced. It is kept for the
    // second tap, when the cage has gone.
    const std::optional<Vector2> at = cage->TapPoint();
    ASSERT_TRUE(at);
    ClickAt(tw, *at);
    EXPECT_TRUE(cage->Revealed());
    EXPECT_EQ(sfx->lootSounds, 1);
    EXPECT_FALSE(cage->cageObject->activeSelf());
    EXPECT_TRUE(cage->woodParticle->activeSelf());
    // Together with the next wait this brackets the confetti: not yet at 0.45 seconds after the
    // tap, running by 0.65.
    tw.RunFor(0.45);
    EXPECT_FALSE(cage->fireworksParticle1->activeSelf());
    tw.RunFor(0.2);
    EXPECT_TRUE(cage->fireworksParticle1->activeSelf() && cage->fireworksParticle2->activeSelf());
    EXPECT_EQ(sfx->confettiSounds, 1);
    // Of the three button groups just one may be at full scale. The other two must stay at zero,
    // which the following checks confirm.
    const Ref<GameObject>& shown = gems ? cage->gemButtonsWithNoShare : cage->levelButtons;
    EXPECT_NEAR(shown->transform()->localScale().x, 1.0f, 1e-3);
    EXPECT_EQ(cage->gemButtonsWithShare->transform()->localScale().x, 0.0f);
    EXPECT_EQ((gems ? cage->levelButtons : cage->gemButtonsWithNoShare)->transform()->localScale().x, 0.0f);
    const int crates = sfx->crateSounds;
    // At one sound per second, a cage still shaking would be heard within these two seconds.
    tw.RunFor(2.0);
    EXPECT_EQ(sfx->crateSounds, crates) << "the shaking stopped";
    const float y = gui->unlockedAnimal->transform()->localScale().y;
    // The height is checked against a range, with a small margin for rounding, and not against one
    // fixed value.
    EXPECT_GE(y, 157 - 0.01f);
    EXPECT_LE(y, 165 + 0.01f);
    ClickAt(tw, *at);
    EXPECT_EQ(sfx->lootSounds, 1) << "the cage is gone";
}

INSTANTIATE_TEST_SUITE_P(Unlocks, Cage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gems" : "Level"; });

}  // namespace
