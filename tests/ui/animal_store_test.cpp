// The animal store, buying, the lives window and the unlocked-animal window in the shipped game
// scene.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "progression/achieves_manager.h"
#include "progression/daily_rewards.h"
#include "run/character_data.h"
#include "run/playable_character.h"
#include "tests/ui/screens_fixture.h"
#include "ui/animal_store.h"
#include "ui/ui_buy_animal.h"
#include "ui/ui_util.h"

using namespace engine;
using namespace engine::testing;
using namespace screens_test;

namespace {

// Scene path of the store window, the prefix for clicks on the elements inside it.
const std::string kWin = "UICamera/StoreCanvas/StoreWindow";

// Expected labels are looked up by key, so the checks do not depend on the wording of one
// language.
std::string Text(const std::string& key) {
    return localisation::TextOrEmpty(ui_util::Lang(key));
}

// Shared base of the store tests. It finds cards and preview slots in the loaded scene, turns them
// into screen points and works them with queued pointer events, so a test goes through the same
// input path as a player.
class Store : public GameplayScene {
protected:
    void OpenStore(int maxLevel = 3) {
        Load(maxLevel);
        gui->OpenAnimalStore();
        // Half a second lets the opening tween finish, so the points computed afterwards belong to
        // a window at full size.
        tw.RunFor(0.5);
    }
    SelectCharacter* List(int i) { return gui->selectCharacters[i].get(); }
    // Returns null for an unknown name, and also for a list that has not been shown yet, because
    // its cards do not exist until then.
    CharacterCost* Card(const std::string& animal, int list = 0) {
        for (auto& c : List(list)->uiCharacters)
            if (c && c->animalName == animal) return c.get();
        return nullptr;
    }
    Camera* StoreCamera() { return GameObject::Find("UICamera/StoreCamera")->GetComponent<Camera>(); }
    // The screen point of a card's model.
    Vector2 At(CharacterCost* card) {
        Vector3 corners[4];
        // The cast is unchecked: a card's model parent must have a rect transform. Corners 0 and 2
        // lie opposite each other, so their average is the centre, which the store's own camera
        // then maps to the screen.
        static_cast<RectTransform*>(card->modelParent.get())->GetWorldCorners(corners);
        return RectTransformUtility::WorldToScreenPoint(StoreCamera(), (corners[0] + corners[2]) * 0.5f);
    }
    // The slot objects are replaced when the herd changes, so take this point after the slide has
    // ended and not before.
    Vector2 AtZone(int slot) {
        Vector3 corners[4];
        gui->currentSelectedThundrove[slot]->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return RectTransformUtility::WorldToScreenPoint(StoreCamera(), (corners[0] + corners[2]) * 0.5f);
    }
    // Reads the herd itself, where 0 is the leader; SlotAnimal() reads the model that the store
    // panel shows. Tests compare both, since one could change without the other.
    std::string Leader(int i = 0) { return store_look::HerdAnimal(i); }
    // Gives an empty string when the slot has no model holder or the holder has no child.
    std::string SlotAnimal(int i) {
        Transform* holder = UICurrentThundrove::ModelHolder(gui->StorePanel()->UIThundrove[i].get());
        return holder && holder->childCount() > 0 ? store_look::AnimalOf(holder->GetChild(0)->gameObject())
                                                  : "";
    }
    // Press, move 60 px towards `to` in small steps (the drag starts over the model), then on to
    // `to` in a few frames, release.
    void Drag(Vector2 from, Vector2 to) {
        PressAt(tw, from);
        const Vector2 way = to - from;
        // The two points must differ, since the direction is divided by its length.
        const Vector2 unit = way * (1.0f / way.Magnitude());
        for (int i = 1; i <= 6; ++i) MoveTo(tw, from + unit * (10.0f * i));
        // The rest of the way is covered in quarters, ending exactly on `to`. For a 300 px drag
        // the pointer stands at 60 px after the first loop and then at 120, 180, 240 and 300 px.
        for (int i = 1; i <= 4; ++i) MoveTo(tw, from + unit * 60.0f + (way - unit * 60.0f) * (i / 4.0f));
        ReleaseAt(tw, to);
    }
    std::vector<CharacterData*> Records() { return Resources::LoadAll<CharacterData>("CharacterSO"); }
};

// --- the lists -----------------------------------------------------------------------------

TEST_F(Store, ListsRunByCostWithTiesInReverseLoadOrderAndBuildOnFirstShowing) {
    OpenStore();
    const std::vector<CharacterData*> all = Records();
    // The position in the loaded array is the tie-breaker that the list order is checked against.
    auto loadIndex = [&](const CharacterData* r) {
        return std::find(all.begin(), all.end(), r) - all.begin();
    };
    bool sawTie = false;
    // Only the tab shown has built its cards.
    EXPECT_FALSE(List(0)->uiCharacters.empty());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(List(i)->uiCharacters.empty()) << List(i)->specie;
    // The first species button found belongs to list 3: activating it hides list 0 and makes list
    // 3 build its cards.
    gui->thundroveCanvas->GetComponentInChildren<SpeciesButton>(true)->ActivateExclusive();
    tw.Step();
    // Only these two lists have been shown, so only they have cards to compare.
    for (int i : {0, 3}) {
        SelectCharacter* list = List(i);
        const size_t expected =
            std::count_if(all.begin(), all.end(), [&](auto* r) { return r->type == list->specie; });
        ASSERT_EQ(list->uiCharacters.size(), expected) << list->specie;
        for (size_t k = 1; k < list->characters.size(); ++k) {
            const CharacterData* a = list->characters[k - 1].get();
            const CharacterData* b = list->characters[k].get();
            EXPECT_LE(a->cost, b->cost);
            if (a->cost == b->cost) {
                sawTie = true;
                // With equal costs the record loaded later comes first: records at load positions
                // 4 and 7 must appear as 7, then 4.
                EXPECT_GT(loadIndex(a), loadIndex(b)) << a->animalName << " " << b->animalName;
            }
            // The cards follow the records, in the scroll content's order too.
            EXPECT_EQ(list->uiCharacters[k]->animalName, b->animalName);
            EXPECT_EQ(list->uiCharacters[k]->transform()->GetSiblingIndex(), static_cast<int>(k));
        }
    }
    // Without at least one tie the check on reverse load order would never have run, and the test
    // would pass without proving it.
    EXPECT_TRUE(sawTie) << "the shipped records have equal costs in a list";
    EXPECT_EQ(PlayerPrefs::GetInt("RhinoItem", 0), 1);
    EXPECT_FALSE(List(0)->gameObject()->activeSelf());
    EXPECT_TRUE(List(3)->gameObject()->activeSelf());
}

// One card built from the shipped card template with the given record values.
struct CardCase {
    // The rows below fill this struct by position. Many neighbouring fields are bool, so a changed
    // field order would still compile while giving the values a different meaning; change the rows
    // along with it.
    const char* what;
    int cost;
    bool bundle, lockedLevels, lockedGems, lockedDaily;
    int gemsNeeded, levelNeeded;
    bool ownedBefore;
    int gems;
    // Expected.
    bool bought, modelShown, lockShown, buyShown, equipShown, lockButtonShown, gemsButtonShown, colliderOn;
};

// Each row runs as a test of its own with a newly built fixture, so ownership and gems from one
// case do not reach the next.
class CardState : public Store, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardState, FollowsOwnershipAndLocksInTheirOrder) {
    const CardCase& c = GetParam();
    // Level 4 is what the level locks are measured against: a needed level of 6 or 9 stays locked,
    // and 4 is just reached.
    OpenStore(4);
    // Ownership and gems must be in place before Set(), which already decides on a gem unlock
    // while it builds the card.
    PlayerPrefs::SetInt("CowItem", c.ownedBefore ? 1 : 0);
    gui->gottenGems = c.gems;
    // Loading the scene may have counted unlocks already, so the check below compares the
    // difference and not the total.
    const int unlockedBefore = PlayerPrefs::GetInt("AnimalsUnlocked", 0);
    GameObject* card = Instantiate(List(0)->characterPrefab.get(), List(0)->scrollContent.get());
    card->SetActive(true);
    auto* cost = card->GetComponent<CharacterCost>();
    // Any model will do for the look; the card takes the name it is given.
    cost->Set(c.cost, 99, "Cow", c.bundle, 0, "Farm", c.lockedLevels, c.lockedGems, c.gemsNeeded,
              c.levelNeeded, c.lockedDaily);
    tw.RunFor(0.1);
    EXPECT_EQ(cost->bought, c.bought) << c.what;
    EXPECT_EQ(!cost->ModelHidden(), c.modelShown) << c.what;
    EXPECT_EQ(cost->lockImage->activeSelf(), c.lockShown) << c.what;
    EXPECT_EQ(cost->buyButton->activeSelf(), c.buyShown) << c.what;
    EXPECT_EQ(cost->equipButton->activeSelf(), c.equipShown) << c.what;
    EXPECT_EQ(cost->lockButton->activeSelf(), c.lockButtonShown) << c.what;
    EXPECT_EQ(cost->gemsButton->activeSelf(), c.gemsButtonShown) << c.what;
    EXPECT_EQ(cost->holder->GetComponent<BoxCollider>()->enabled(), c.colliderOn) << c.what;
    EXPECT_EQ(cost->costText->text(), std::to_string(c.cost));
    // The label is checked only while its button shows; the rows say nothing about the text of a
    // hidden one.
    if (c.lockButtonShown) EXPECT_EQ(cost->lockedText->text(), Text("Level") + std::to_string(c.levelNeeded));
    if (c.gemsButtonShown) EXPECT_EQ(cost->gemsNeededText->text(), std::to_string(c.gemsNeeded));
    // A gem unlock is counted once: the first build with enough gems.
    const bool gemUnlock = c.lockedGems && !c.bundle && c.gems >= c.gemsNeeded && !c.ownedBefore;
    EXPECT_EQ(PlayerPrefs::GetInt("AnimalsUnlocked", 0), unlockedBefore + (gemUnlock ? 1 : 0)) << c.what;
    if (gemUnlock) {
        // A second card for the same animal finds it owned by the first build, so the counter must
        // stay where it is.
        GameObject* again = Instantiate(List(0)->characterPrefab.get(), List(0)->scrollContent.get());
        again->SetActive(true);
        again->GetComponent<CharacterCost>()->Set(c.cost, 99, "Cow", false, 0, "Farm", false, true,
                                                  c.gemsNeeded, 0, false);
        EXPECT_EQ(PlayerPrefs::GetInt("AnimalsUnlocked", 0), unlockedBefore + 1);
        EXPECT_EQ(PlayerPrefs::GetInt("CowItem", 0), 1);
    }
}

// Read each row as inputs up to the gems held, then the expected look. "too few gems" holds 5 of
// 6, so only the lock image and the gems button show and the collider is off. "bundle ignores
// locks" sets all three locks and still expects a bought card. "gems met below its level" is
// bought through 7 of 6 gems, yet keeps the level button visible beside the equip button.
INSTANTIATE_TEST_SUITE_P(Cards, CardState,
                         ::testing::Values(
                             //        what             cost bundle lvl  gems daily gN lN  owned gems | bought
                             //        model lock buy equip lockB gemB col
                             CardCase{"for sale", 300, false, false, false, false, 0, 0, false, 0, false,
                                      true, false, true, false, false, false, true},
                             CardCase{"owned", 300, false, false, false, false, 0, 0, true, 0, true, true,
                                      false, false, true, false, false, true},
                             CardCase{"cost 0", 0, false, false, false, false, 0, 0, false, 0, true, true,
                                      false, false, true, false, false, true},
                             CardCase{"bundle ignores locks", 300, true, true, true, true, 9, 20, false, 0,
                                      true, true, false, false, true, false, false, true},
                             CardCase{"below its level", 300, false, true, false, false, 0, 6, false, 0,
                                      false, false, true, false, false, true, false, false},
                             CardCase{"at its level", 300, false, true, false, false, 0, 4, false, 0, false,
                                      true, false, true, false, false, false, true},
                             CardCase{"too few gems", 300, false, false, true, false, 6, 0, false, 5, false,
                                      false, true, false, false, false, true, false},
                             CardCase{"enough gems", 300, false, false, true, false, 6, 0, false, 6, true,
                                      true, false, false, true, false, false, true},
                             CardCase{"gems met below its level", 300, false, true, true, false, 6, 9, false,
                                      7, true, true, false, false, true, true, false, true},
                             CardCase{"daily reward, not owned", 300, false, false, false, true, 0, 0, false,
                                      0, false, false, true, false, false, false, false, false},
                             CardCase{"daily reward, owned", 300, false, false, false, true, 0, 0, true, 0,
                                      true, true, false, false, true, false, false, true}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             // Test names may hold only letters, digits and underscores, so "cost
                             // 0" becomes "cost_0". The names must stay distinct after this
                             // replacement. The cast is needed because isalnum is undefined for
                             // negative char values.
                             std::replace_if(
                                 n.begin(), n.end(),
                                 [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return n;
                         });

// --- taps and drags ------------------------------------------------------------------------

TEST_F(Store, ATapMakesAnOwnedAnimalTheLeaderAndSlidesItIntoThePreviews) {
    // Ownership is saved before the store opens, so the cards are already built as owned.
    PlayerPrefs::SetInt("PigItem", 1);
    PlayerPrefs::SetInt("SkunkItem", 1);
    OpenStore();
    ASSERT_EQ(Leader(), "Rhino");
    // The reference turns false once its object is destroyed, which lets the test see when the old
    // slot goes.
    const Ref<RectTransform> oldSlot2 = gui->StorePanel()->UIThundrove[2];
    ClickAt(tw, At(Card("Pig")));
    // A second tap within 0.4 s does nothing.
    ClickAt(tw, At(Card("Skunk")));
    EXPECT_EQ(Leader(), "Pig");
    // The former leader moves back one place instead of being lost.
    EXPECT_EQ(Leader(1), "Rhino");
    // The slide has ended by now, but the 1 s life of the old slot has not. The further 0.6 s
    // below brings the total to 1.15 s, past that limit.
    tw.RunFor(0.55);
    EXPECT_EQ(SlotAnimal(0), "Pig");
    RectTransform* slot0 = gui->StorePanel()->UIThundrove[0].get();
    EXPECT_EQ(slot0->anchoredPosition(), Vector2(-95, -90));
    EXPECT_EQ(slot0->sizeDelta(), Vector2(434, 120));
    EXPECT_TRUE(oldSlot2) << "the old slot 2 goes after 1 s";
    tw.RunFor(0.6);
    EXPECT_FALSE(oldSlot2);
    EXPECT_EQ(gui->currentSelectedThundrove.size(), 3u);
    // The drop zones must be refilled with live objects after the old slot is destroyed, or a
    // later drag would have no target.
    for (auto& zone : gui->currentSelectedThundrove) EXPECT_TRUE(zone);
    // After the pause between taps, a tap counts again.
    ClickAt(tw, At(Card("Skunk")));
    EXPECT_EQ(Leader(), "Skunk");
}

TEST_F(Store, ATapOnAnAnimalForSaleOpensTheBuyConfirmation) {
    // Ten coins do not cover the Pig, so the window is expected to show its negative text.
    PlayerPrefs::SetInt("coins", 10);
    OpenStore();
    CharacterCost* pig = Card("Pig");
    ClickAt(tw, At(pig));
    tw.RunFor(0.5);
    EXPECT_TRUE(Open(gui->buyCharacterConfirmation));
    EXPECT_TRUE(gui->AnimalStoreShadow->activeSelf());
    EXPECT_EQ(gui->animalCostText->text(), std::to_string(gui->animalCost));
    EXPECT_EQ(gui->storeAddText->text(), Text("BuywindowdescriptionNegative"));
    EXPECT_EQ(Leader(), "Rhino");
    // Under the shade the cards take no tap.
    tw.Step();
    EXPECT_FALSE(pig->holder->GetComponent<BoxCollider>()->enabled());
    gui->CloseConfirmation(false);
    tw.RunFor(0.5);
    EXPECT_FALSE(Open(gui->buyCharacterConfirmation));
    // Closing also clears the pending animal, so nothing is left over for a later confirmation.
    EXPECT_FALSE(gui->animalToBuy);
}

TEST_F(Store, ALockedCardTakesNoTap) {
    OpenStore(2);
    for (auto& card : List(0)->uiCharacters) {
        // Tries the first level-locked card only, then returns. Reaching the end means there was
        // no such card, which fails the test instead of letting it pass untried.
        if (!card->lockButton->activeSelf()) continue;
        ClickAt(tw, At(card.get()));
        tw.RunFor(0.5);
        EXPECT_FALSE(Open(gui->buyCharacterConfirmation)) << card->animalName;
        return;
    }
    FAIL() << "no level-locked farm animal at level 2";
}

TEST_F(Store, ADropOnSlotTwoChangesOnlyThatMembersLook) {
    PlayerPrefs::SetInt("PigItem", 1);
    OpenStore();
    // A small move stays a tap: no copy.
    const Vector2 pig = At(Card("Pig"));
    PressAt(tw, pig);
    MoveTo(tw, pig + Vector2(30, 0));
    EXPECT_FALSE(List(0)->animalDragInstance);
    ReleaseAt(tw, pig + Vector2(30, 0));
    // Waits out the pause between taps and the slide that the tap started, so the slots are
    // settled before the drop point is computed.
    tw.RunFor(0.5);
    // Read after the tap, which may itself have changed the leader, so the comparison below shows
    // the effect of the drop alone.
    const std::string leader = Leader();

    Drag(pig, AtZone(2));
    EXPECT_FALSE(List(0)->animalDragInstance);
    tw.Step();
    EXPECT_EQ(Leader(2), "Pig");
    EXPECT_EQ(SlotAnimal(2), "Pig");
    EXPECT_EQ(Leader(0), leader);
    EXPECT_EQ(Leader(1), "Rhino");
    EXPECT_EQ(SlotAnimal(1), "Rhino");
}

TEST_F(Store, ADragOfAnAnimalForSaleMakesNoCopyAndADropOutsideTheSlotsGoesBack) {
    PlayerPrefs::SetInt("PigItem", 1);
    OpenStore();
    // The Skunk is not owned here, so the full drag onto a slot must leave the herd alone.
    Drag(At(Card("Skunk")), AtZone(1));
    EXPECT_FALSE(List(0)->animalDragInstance);
    EXPECT_EQ(Leader(1), "Rhino");

    const Vector2 pig = At(Card("Pig"));
    PressAt(tw, pig);
    // Ten moves of 10 px, well beyond the 30 px that still counts as a tap in the test above.
    for (int i = 1; i <= 10; ++i) MoveTo(tw, pig + Vector2(0, 10.0f * i));
    ASSERT_TRUE(List(0)->animalDragInstance);
    // Kept separately, so the copy can be followed even if the list lets go of it. It outlives the
    // release while it travels back and is gone within 0.3 s.
    const Ref<GameObject> copy = List(0)->animalDragInstance;
    ReleaseAt(tw, pig + Vector2(0, 100));
    EXPECT_TRUE(copy);
    tw.RunFor(0.3);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Leader(1), "Rhino");
    EXPECT_EQ(Leader(2), "Rhino");
}

TEST_F(Store, TheListOrTheCopyDestroyedWhileTheCopyGoesBackEndsQuietly) {
    PlayerPrefs::SetInt("PigItem", 1);
    OpenStore();
    const Vector2 pig = At(Card("Pig"));
    PressAt(tw, pig);
    for (int i = 1; i <= 10; ++i) MoveTo(tw, pig + Vector2(0, 10.0f * i));
    ASSERT_TRUE(List(0)->animalDragInstance);
    ReleaseAt(tw, pig + Vector2(0, 100));
    // The list disappears while the copy is still on its way back, so whatever finishes that
    // movement has to cope with a missing owner. The half second afterwards gives it time to run,
    // and any logged error fails the test.
    Destroy(List(0)->gameObject());
    tw.RunFor(0.5);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

// --- opening and closing -------------------------------------------------------------------

TEST_F(Store, OpensAndClosesWithItsTweensAndSoundsAndTheSecondLevelPointer) {
    // Level 2 is where the store pointer appears. The store is opened through its button here and
    // not by OpenStore(), because the sound, the pointer and the start of the tween are all under
    // test.
    Load(2);
    // The store's pointer: the shade is up, the store button above it.
    EXPECT_TRUE(gui->shadowWinMain->gameObject()->activeSelf());
    // Sounds are counted from this point, since loading may have played some already.
    const int sounds = sfx->windowSounds;
    ASSERT_TRUE(Click("UICamera/Canvas/Menu/ThundroveButton"));
    EXPECT_EQ(sfx->windowSounds, sounds + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ThundroveStoreTutorial", 0), 1);
    EXPECT_FALSE(gui->shadowWinMain->gameObject()->activeSelf());
    // Checked before more time passes: the window starts near zero scale and grows to 1 by 0.45 s.
    EXPECT_LT(gui->thundroveCanvas->transform()->localScale().x, 0.01f);
    tw.RunFor(0.45);
    EXPECT_NEAR(gui->thundroveCanvas->transform()->localScale().x, 1.0f, 1e-3);
    ASSERT_TRUE(Click(kWin + "/Close"));
    EXPECT_EQ(sfx->windowSounds, sounds + 2);
    // The pointer had raised the store button above the shade; closing must leave it at its usual
    // place among its siblings.
    EXPECT_EQ(gui->thundroveButton->transform()->GetSiblingIndex(), 9);
    EXPECT_TRUE(Open(gui->thundroveCanvas)) << "open until its closing tween ends";
    tw.RunFor(0.35);
    EXPECT_FALSE(Open(gui->thundroveCanvas));
    // A run must still start after the store has been opened and closed.
    PlayRun();
    EXPECT_TRUE(Open(gui->gameplayCanvas));
}

TEST_F(Store, TheBackKeyClosesTheConfirmationThenTheStore) {
    OpenStore();
    // Opens the confirmation directly, so the test depends on neither a tap nor the coins held.
    gui->ConfirmationCharacter(100, "Pig",
                               Ref<CharacterData>(Resources::Load<CharacterData>("CharacterSO/Pig")));
    tw.RunFor(0.5);
    // One press must close only the topmost window. The store is still open after the first press
    // and closes with the second, each time after its closing tween has had 0.4 s.
    Back();
    tw.RunFor(0.4);
    EXPECT_FALSE(Open(gui->buyCharacterConfirmation));
    EXPECT_TRUE(Open(gui->thundroveCanvas));
    Back();
    tw.RunFor(0.4);
    EXPECT_FALSE(Open(gui->thundroveCanvas));
}

TEST_F(Store, DestroyedWhileItClosesTheStoreEndsQuietly) {
    OpenStore();
    gui->CloseAnimalStore();
    // Destroyed in the same frame as the close call, while the closing tween is still pending; its
    // end must not log an error about the missing object.
    Destroy(gui->thundroveCanva.get());
    tw.RunFor(0.5);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace

namespace {

// Takes the place of the scene's achievements manager and keeps the reported names in order, so a
// repeated report shows up as a second entry.
class SpecialAnimalReports : public AchievesManager {
public:
    void unlockSpecialAnimalsReport(const std::string& animal) override { reports.push_back(animal); }
    std::vector<std::string> reports;
};

// The parameter says whether the player has given consent.
class SpecialAnimalCard : public Store, public ::testing::WithParamInterface<bool> {};

}  // namespace

// The special animal cannot be bought with coins: its card turns to bought (equip shown, buy hidden,
// the "Equip" text) on the first frame the animal is owned and, with consent, reports the
// achievement once.
TEST_P(SpecialAnimalCard, TurnsToBoughtOnceOwnedAndReportsItOnceWithConsent) {
    const bool consent = GetParam();
    // Loads directly because OpenStore() has no way to pass the consent on.
    Load(4, consent);
    gui->OpenAnimalStore();
    // List 3 builds its cards only when shown, so this has to come before the lookup of the Pug
    // card.
    gui->thundroveCanvas->GetComponentInChildren<SpeciesButton>(true)->ActivateExclusive();
    tw.RunFor(0.5);
    auto* reports = tw.Make("SpecialAnimalReports")->AddComponent<SpecialAnimalReports>();
    // Replaced before the animal becomes owned again, so the report under test reaches the
    // recorder.
    hub->_achievesManager = Ref<AchievesManager>(reports);
    CharacterCost* pug = Card("Pug", 3);
    ASSERT_NE(pug, nullptr);
    // Every player gets the special animal at the first start; here it is taken away again.
    PlayerPrefs::DeleteKey("PugItem");
    // The card was built while the animal was owned, so its buttons are put back to the unowned
    // look by hand.
    ui_util::SetActive(pug->equipButton, false);
    ui_util::SetActive(pug->buyButton, true);
    // Several frames without ownership must change nothing; this shows that the later switch comes
    // from the saved item.
    tw.RunFor(0.2);
    EXPECT_FALSE(pug->equipButton->activeSelf()) << "not owned yet";
    EXPECT_TRUE(reports->reports.empty());
    PlayerPrefs::SetInt("PugItem", 1);
    tw.RunFor(0.2);
    EXPECT_TRUE(pug->bought);
    EXPECT_TRUE(pug->equipButton->activeSelf());
    EXPECT_FALSE(pug->buyButton->activeSelf());
    EXPECT_EQ(pug->equipText->text(), localisation::TextOrEmpty(ui_util::Lang("Equip")));
    // The 0.2 s above spans several frames, so a report sent on each of them would give more than
    // one entry. Exactly one "Pug" is expected with consent, and none without it.
    EXPECT_EQ(reports->reports, consent ? std::vector<std::string>{"Pug"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Consent, SpecialAnimalCard, ::testing::Bool());
