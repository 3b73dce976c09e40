// Buying animals: the store's buy confirmation, the animal offer over the menu, the purchase with
// its coin test and records, the share-moment window, the random herd, the count of owned
// animals with its collection stars, and the menu's coin texts.
#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/device/random.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "progression/achieves_manager.h"
#include "progression/update_items_manager.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "ui/animal_store.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"
#include "world/sfx_controll.h"

using namespace engine;
using namespace ui_util;

namespace {

// A buy window's rotatable preview of the animal: the holder and the model in it.
GameObject* MakePreview(Transform* window, const std::string& animalName, Vector3 localPosition) {
    // Both failures give a null preview, which leaves animalToBuy empty while the buy window still
    // opens without a model.
    GameObject* holderTemplate = Resources::Load<GameObject>("DragRotateCharacter");
    if (!holderTemplate || !window) {
        Log::Error("Store: the preview holder \"DragRotateCharacter\" is missing");
        return nullptr;
    }
    GameObject* holder = Instantiate(holderTemplate, window);
    if (!holder) return nullptr;
    store_look::SetLayerDeep(holder, 5);
    store_look::PutModel(holder->transform(), animalName);
    // Set after parenting, so the offset is in the window's own space and the preview scales with
    // the window as it opens and closes.
    holder->transform()->SetLocalPosition(localPosition);
    holder->transform()->SetLocalScale({85, 85, 85});
    return holder;
}

}  // namespace

// --- the buy windows -----------------------------------------------------------------------

void GUIManager::ConfirmationCharacter(int cost, const std::string& name, Ref<CharacterData> record) {
    // animalToBuy is the only handle on the preview, so the old one is destroyed before a new one
    // replaces it; otherwise its model would stay under the window.
    if (animalToBuy) Destroy(animalToBuy.get());
    animalToBuy = {};
    // The balance only picks the text here: at a cost of 500, 499 coins give the negative
    // description and 500 the welcome one. The window opens either way, and the buy handlers test
    // the coins again.
    SetLabel(storeAddText,
             Lang(PlayerPrefs::GetInt("coins", 0) < cost ? "BuywindowdescriptionNegative" : "Welcome1"));
    // These three fields are the pending purchase. They stay set after the window closes, and the
    // buy handlers charge and unlock whatever they hold at that moment.
    tempCharacter = record;
    animalCost = cost;
    animalName = name;
    SetLabel(animalCostText, Str(cost));
    SetActive(AnimalStoreShadow, true);
    OpenWindow(buyCharacterConfirmation);
    if (buyCharacterConfirmation)
        animalToBuy =
            Ref<GameObject>(MakePreview(buyCharacterConfirmation->transform(), name, {-112, -14, -300}));
    SetLabel(AnName, Lang(name));
}

// Fills the same pending purchase and price label as the store's confirmation, but shows it in
// animalAdd over the menu backdrop and gives no hint about the balance.
void GUIManager::ConfirmationCharacter2(int cost, const std::string& name, Ref<CharacterData> record) {
    if (animalToBuy) Destroy(animalToBuy.get());
    animalToBuy = {};
    tempCharacter = record;
    animalCost = cost;
    animalName = name;
    SetLabel(animalCostText, Str(cost));
    ShowBackdrop(shadowWinMain, true);
    SetActive(animalAdd, true);
    if (animalAdd)
        animalToBuy = Ref<GameObject>(MakePreview(animalAdd->transform(), name, {-112, -14, -600}));
}

void GUIManager::CloseConfirmation(bool state) {
    PlayWindowSound();
    if (buyCharacterConfirmation) {
        // The tween outlives this call, so the completion holds a Ref and does nothing if the
        // manager is gone by then.
        Ref<GUIManager> self(this);
        Tween::Scale(buyCharacterConfirmation->transform(), 0.0f, 0.3f)
            .SetEase(Ease::InBack, 1.0f)
            .OnComplete([self] {
                if (self) self->DisableBuyConfirmation();
            });
    }
    SetActive(AnimalStoreShadow, false);
    // The preview goes at once, while the window itself stays active for the 0.3 s of its closing
    // tween.
    if (animalToBuy) Destroy(animalToBuy.get());
    animalToBuy = {};
    // False leaves the store's animalBool as it was; it does not clear it.
    if (state)
        if (UICurrentThundrove* store = StorePanel()) store->animalBool = true;
}

void GUIManager::DisableBuyConfirmation() {
    SetActive(buyCharacterConfirmation, false);
}

// Leaves animalToBuy alone, so the preview shrinks with the window and is destroyed by the next
// confirmation or by CloseConfirmation.
void GUIManager::CloseAnimalAdd() {
    PlayWindowSound();
    if (animalAdd) {
        Ref<GUIManager> self(this);
        Tween::Scale(animalAdd->transform(), 0.0f, 0.2f).SetEase(Ease::InBack, 1.0f).OnComplete([self] {
            if (self) self->DeactivateAnimalAdd();
        });
    }
    ShowBackdrop(shadowWinMain, false);
}

void GUIManager::DeactivateAnimalAdd() {
    SetActive(animalAdd, false);
}

// --- the purchase --------------------------------------------------------------------------

void GUIManager::BuyPendingAnimal() {
    GameControll* hub = Hub();
    // No coin test happens here: callers must have checked that the balance covers animalCost. The
    // value is read once and written back reduced below (900 coins at a cost of 350 leave 550), so
    // nothing called in between may change the coins.
    const int balance = PlayerPrefs::GetInt("coins", 0);
    const std::string name = tempCharacter ? tempCharacter->animalName : animalName;
    const std::string type = tempCharacter ? tempCharacter->type : "";
    if (hub && hub->_sfxControll) hub->_sfxControll->SpendCoins();
    if (hub)
        hub->GA_extraCharOpen(hub->currentLevel, hub->maxLevel,
                              tempCharacter ? tempCharacter->cost : animalCost, name);
    // Ownership is stored under the animal's name plus "Item", before the lists and the items
    // manager are told of the purchase.
    PlayerPrefs::SetInt(name + "Item", 1);
    PlayerPrefs::SetInt("AnimalsUnlocked", PlayerPrefs::GetInt("AnimalsUnlocked", 0) + 1);
    // Reads the counter after the increment above, so the report includes this animal.
    if (hub && hub->allowDataCollection() && hub->_achievesManager)
        hub->_achievesManager->unlockAnimalsReport(PlayerPrefs::GetInt("AnimalsUnlocked", 0));
    // Looping over a copy keeps the iteration valid even if an update changes selectCharacters.
    const std::vector<Ref<SelectCharacter>> lists = selectCharacters;
    for (const auto& list : lists)
        if (list) list->UpdateCharacters(name);
    if (hub && hub->_updateItemsManager) hub->_updateItemsManager->CharacterBuyed(name, type);
    PlayerPrefs::SetInt("coins", balance - animalCost);
    // Must follow the write of the new balance, because the labels are filled from the stored
    // value.
    UpdateCoins();
    // Also destroys whatever animalToBuy holds, which is why BuyCharacter2 detaches its preview
    // first.
    CloseConfirmation(active);
    if (LevelManager* level = Level(); level && tempCharacter) level->AddAnimalBought(tempCharacter);
}

void GUIManager::BuyCharacter() {
    PlayWindowSound();
    // A refusal changes nothing and leaves the confirmation open; a balance equal to the cost is
    // enough.
    if (PlayerPrefs::GetInt("coins", 0) < animalCost) return;
    BuyPendingAnimal();
    if (UICurrentThundrove* store = StorePanel()) store->animalBool = true;
    if (dailyRewardUnlockedAnimal) {
        SetActive(dailyRewardUnlockedAnimal, false);
        SetActive(shareThundroveAnimal, true);
    }
}

void GUIManager::BuyCharacter2() {
    PlayWindowSound();
    if (PlayerPrefs::GetInt("coins", 0) < animalCost) {
        // Refused: the offer keeps its preview, and a store that is not open is left alone.
        if (IsOpen(buyCharacterConfirmation)) CloseConfirmation(false);
        if (IsOpen(thundroveCanvas)) CloseAnimalStore();
    } else {
        // The offer's own preview goes with the offer window, not with the purchase.
        Ref<GameObject> offerPreview = animalToBuy;
        // Emptied so that the CloseConfirmation inside the purchase finds nothing to destroy; the
        // handle is put back afterwards so that a later confirmation can still remove the preview.
        animalToBuy = {};
        BuyPendingAnimal();
        if (offerPreview) animalToBuy = offerPreview;
        if (UICurrentThundrove* store = StorePanel()) {
            // Comes after the purchase because CloseConfirmation may have just set this flag to
            // true.
            store->animalBool = false;
            store->UIAnimatio();
            for (int i = 0; i < 3; ++i) store->ChangeUIAnimal(i);
        }
        BuyAnimalShareMoment();
    }
    if (dailyRewardUnlockedAnimal) {
        SetActive(dailyRewardUnlockedAnimal, false);
        SetActive(shareThundroveAnimal, true);
    }
}

// --- the share moment ----------------------------------------------------------------------

void GUIManager::BuyAnimalShareMoment() {
    GameControll* hub = Hub();
    // Below a maxLevel of 3 the purchase ends without a share window, and an open store stays
    // open.
    if (!hub || hub->maxLevel < 3) return;
    SetLabel(shareAnimalName, Lang(animalName));
    // The label uses the pending name but the model comes from herd slot 0, so the purchase must
    // have updated the herd before this runs.
    ChangeUIAnimal();
    OpenWindow(shareMomentWindow);
    if (IsOpen(thundroveCanvas)) SetActive(thundroveCanvas, false);
}

void GUIManager::ChangeUIAnimal() {
    if (!shareThundroveAnimal) return;
    const std::string leader = store_look::HerdAnimal(0);
    // With no leader the window keeps the model it already had.
    if (leader.empty()) return;
    store_look::PutModel(shareThundroveAnimal->transform(), leader);
}

void GUIManager::ShareMomentDisable() {
    PlayWindowSound();
    if (shadowWinMain && shadowWinMain->gameObject()->activeSelf()) ShowBackdrop(shadowWinMain, false);
    if (!shareMomentWindow) return;
    Ref<GUIManager> self(this);
    Tween::Scale(shareMomentWindow->transform(), 0.0f, 0.3f).SetEase(Ease::InBack, 1.0f).OnComplete([self] {
        if (self) self->DisableSareMoment();
    });
}

void GUIManager::DisableSareMoment() {
    SetActive(shareMomentWindow, false);
}

// --- the random herd -----------------------------------------------------------------------

void GUIManager::RandomAnimals() {
    // Needs gottenAnimals filled by GetUnlockedAnimal. With no owned animal the herd stays as it
    // is, and the draw below is spared an empty range.
    if (gottenAnimals.empty()) return;
    randomAnimal.assign(3, {});
    randomAnimals.assign(3, {});
    for (int slot = 0; slot < 3; ++slot) {
        // Each slot draws independently, so animals can repeat, and a single owned one fills all
        // three slots. The index relies on Range leaving out its upper bound: 4 animals give 0 to
        // 3.
        const auto& record = gottenAnimals[Random::Range(0, static_cast<int>(gottenAnimals.size()))];
        randomAnimal[slot] = record;
        if (record)
            randomAnimals[slot] = Ref<GameObject>(
                Resources::Load<GameObject>(Str(LevelManager::kAnimalModelFolder, record->animalName)));
    }
    // Runs from slot 2 down, so the leader in slot 0 is applied last.
    for (int slot = 2; slot >= 0; --slot) ChangeAnimalRandom(slot, randomAnimal[slot]);
}

void GUIManager::ChangeAnimalRandom(int i, Ref<CharacterData> record) {
    if (!record) return;
    // The preview is optional and bounds-checked; the level receives the choice even when there is
    // no store panel.
    if (UICurrentThundrove* store = StorePanel();
        store && i >= 0 && static_cast<size_t>(i) < store->UIThundrove.size())
        store_look::PutModel(UICurrentThundrove::ModelHolder(store->UIThundrove[i].get()),
                             record->animalName);
    if (LevelManager* level = Level()) level->SelectCharacter(i, record);
}

// --- owned animals -------------------------------------------------------------------------

void GUIManager::GetAnimalsUnlocked() {
    if (InTutorial()) return;
    // Cleared first so that repeated calls do not list the records twice; GetUnlockedAnimal then
    // filters this fresh list, so it has to come after the loading.
    animals.clear();
    for (CharacterData* c : Resources::LoadAll<CharacterData>("CharacterSO")) animals.emplace_back(c);
    GetUnlockedAnimal();
    const int owned = static_cast<int>(gottenAnimals.size());
    // Pads the owned count to two digits: 7 of 40 reads "07/40", 12 of 40 reads "12/40".
    SetLabel(numberAnimals, Str(owned <= 9 ? "0" : "", owned, "/", animals.size()));
    // Only raises the stored counter: 5 stored with 7 owned becomes 7, while 9 stored with 7 owned
    // stays 9.
    if (PlayerPrefs::GetInt("AnimalsUnlocked", 0) < owned) PlayerPrefs::SetInt("AnimalsUnlocked", owned);
}

void GUIManager::GetUnlockedAnimal() {
    gottenAnimals.clear();
    for (auto& record : animals)
        if (record && CharacterData::IsOwned(record->animalName)) gottenAnimals.push_back(record);
}

void GUIManager::ThundroveProgress() {
    // Owned animals needed for each star: 30 owned lights the first two (13 and 27). The count is
    // gottenAnimals as last filled, and stars below their threshold keep their present colour.
    static constexpr int kStars[] = {13, 27, 40, 53, 65};
    const int owned = static_cast<int>(gottenAnimals.size());
    for (size_t k = 0; k < thundroveProgress.size() && k < 5; ++k)
        if (thundroveProgress[k] && owned >= kStars[k]) thundroveProgress[k]->color = Color::white();
}

void GUIManager::UpdateCoins() {
    // Shows the stored balance, so callers write "coins" before calling. Only labels 1, 2 and 4
    // are refreshed here.
    const std::string coins = Str(PlayerPrefs::GetInt("coins", 0));
    SetLabel(coinCounter, coins);
    SetLabel(coinCounter2, coins);
    SetLabel(coinCounter4, coins);
}
