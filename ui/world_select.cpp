/*
 * Runs the older menu screens, which share their state through PlayerPrefs keys rather than
 * through each other. In the world select, the manager hands the unlock window to the items, a
 * locked item fills and opens that window, and a paid unlock clears the item's lock and sends
 * control back to its openLevel. On the main screen, owned animals are keys holding 1, and
 * dragging copies a card's sprite through one shared floating image into a slot, whose sprite name
 * later gives the id to store. The navigation methods at the end change scenes, and going home
 * also earns the points the world select spends.
 */
#include "ui/world_select.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "run/base/hf_event_manager.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "ui/loading_scene_manager.h"
#include "ui/ui_util.h"
#include "world/sfx_controll.h"

using namespace engine;
using namespace ui_util;

namespace {

// A missing object or one without a Text is passed over, so callers need not check their scene
// references.
void SetLabelOf(const Ref<GameObject>& go, const std::string& text) {
    if (!go) return;
    if (Text* label = go->GetComponent<Text>()) label->SetText(text);
}

// An index outside the list leaves the picture as it was: with 3 sprites, 0 to 2 are set, while -1
// and 3 do nothing.
void SetSpriteOf(const Ref<GameObject>& go, const std::vector<Ref<Sprite>>& sprites, int index) {
    if (!go || index < 0 || static_cast<size_t>(index) >= sprites.size()) return;
    if (Image* image = go->GetComponent<Image>()) image->sprite = sprites[static_cast<size_t>(index)];
}

// Scale 0 hides an object while leaving it active; the unlock window uses this to blank its parts
// before ShowWin brings them back.
void ScaleTo(const Ref<GameObject>& go, float s) {
    if (go) go->transform()->SetLocalScale({s, s, s});
}

}  // namespace

// --- the world select ------------------------------------------------------------------------

void InterfaceManager::Awake() {
    if (!buttonLevelScroll) return;
    // Every world item under the scroll object gets the window and its shade.
    for (HandleItemScroll* item : buttonLevelScroll->GetComponentsInChildren<HandleItemScroll>(true)) {
        // HandleItemScroll does not register these two references as fields, so the items depend
        // on this hand-over before a locked one is clicked.
        item->alphaBackground = alphaBackground;
        item->winUnlockWorld = winUnlockWorld;
    }
}

void InterfaceManager::Start() {
    scorePoints = PlayerPrefs::GetInt("WorldScore", 0);
    SetLabelOf(txtScorePoints, std::to_string(scorePoints));
    // The stored count must begin at 1, because the first world is open without payment. From 0,
    // the first purchase would only raise it to 1 and the next start would still open just world
    // 0.
    if (PlayerPrefs::GetInt("MaxLevel", 0) == 0) PlayerPrefs::SetInt("MaxLevel", 1);
}

void InterfaceManager::deletePreferences() {
    // This clears the whole store, not only the world select's keys: the animals, the herd slots
    // and the high score go too.
    PlayerPrefs::DeleteAll();
}

// Only ever clears the lock; an item past the count keeps the myStatus it came with. With
// "MaxLevel" at 3, worlds 0, 1 and 2 open and world 3 stays locked. The max with 1 keeps world 0
// open even when this runs before InterfaceManager::Start has written the key.
void HandleItemScroll::Start() {
    // A world already paid for stays open: the first "MaxLevel" worlds are the opened ones.
    if (typeofWorld < std::max(1, PlayerPrefs::GetInt("MaxLevel", 0))) myStatus = false;
    SetActive(imageLock, myStatus);
}

// Has two outcomes: an open world loads its scene, a locked one shows the window. World index 0
// leads to "T_World_1", since WorldScene adds one.
void HandleItemScroll::openLevel() {
    if (!myStatus) {
        const std::string scene = WorldScene(typeofWorld);
        // A world whose scene does not exist leaves the player on this screen with a warning.
        if (!SceneManager::SceneExists(scene)) {
            Log::Warning(Str("HandleItemScroll: no scene named '", scene, "'; the world stays here"));
            return;
        }
        SceneManager::LoadScene(scene);
        return;
    }
    SetActive(winUnlockWorld, true);
    SetActive(alphaBackground, true);
    UnlockWorldWindow* window = winUnlockWorld ? winUnlockWorld->GetComponent<UnlockWorldWindow>() : nullptr;
    if (!window) return;
    // The window needs the item and the price before callShowWinCoroutine, which prints
    // scorePointW on its label. The item reference is what restScorePoints later unlocks and
    // opens.
    window->itemScroll = Ref<HandleItemScroll>(this);
    window->scorePointW = valueScore;
    window->callShowWinCoroutine(typeofWorld);
}

void HandleItemScroll::setBackgroundWorld() {
    SetSpriteOf(imageWorld, backgroundWorldActivate, typeofWorld);
}

void HandleItemScroll::setScoreValue(int valueS) {
    // Takes effect at the next openLevel, which copies the price into the window; a window already
    // open keeps its old one.
    valueScore = valueS;
}

void HandleItemScroll::setMessage(std::string messageW) {
    SetLabelOf(messageText, messageW);
}

// Refills the window for one world, since the same window serves every item. The parts are blanked
// by scale and the first message is switched on again, because a failed purchase switches it off.
void UnlockWorldWindow::callShowWinCoroutine(int toWorld) {
    typeofWorld = toWorld;
    ScaleTo(winUnlockWorld, 0);
    ScaleTo(xbuttonX, 0);
    SetSpriteOf(imageWorld, backgroundWorldActivate, toWorld);
    SetLabelOf(txtScorePoints, std::to_string(scorePointW));
    SetActive(messageText1, true);
    ScaleTo(messageText2, 0);
    StartRoutine(ShowWin());
}

// Undoes what hideWindowObject left behind: the close button was switched off, made
// non-interactable and stripped of its transition, so without these steps a reopened window could
// not be closed with it.
Routine UnlockWorldWindow::ShowWin() {
    SetActive(xbuttonX, true);
    if (Button* close = xbuttonX ? xbuttonX->GetComponent<Button>() : nullptr) {
        close->transition = SelectableTransition::ColorTint;
        close->SetInteractable(true);
    }
    ScaleTo(winUnlockWorld, 1);
    ScaleTo(xbuttonX, 1);
    co_await WaitForSeconds(timeSecond);
}

// The price is compared with the points stored now, not with a value read when the window opened.
// Having exactly the price is enough: 500 points against a cost of 500 leaves 0, while 499 closes
// the window and changes nothing in the store.
void UnlockWorldWindow::restScorePoints() {
    const int points = PlayerPrefs::GetInt("WorldScore", 0);
    if (points < scorePointW) {
        SetActive(messageText1, false);
        hideWindowObject();
        return;
    }
    PlayerPrefs::SetInt("WorldScore", points - scorePointW);
    // This is a count of opened worlds, not the index of the one bought: 1 becomes 2, and from
    // then on worlds 0 and 1 start open.
    PlayerPrefs::SetInt("MaxLevel", PlayerPrefs::GetInt("MaxLevel", 0) + 1);
    if (particulas && posParticulas) Instantiate(particulas.get(), posParticulas->transform());
    // Must come before the routine below, because openLevel looks at this flag and would show the
    // window again for an item still marked as locked.
    if (itemScroll) itemScroll->myStatus = false;
    StartRoutine(OpenAfterUnlock(itemScroll));
}

// The item is taken by value, so the routine keeps its own reference across the wait even if the
// window is given another item meanwhile.
Routine UnlockWorldWindow::OpenAfterUnlock(Ref<HandleItemScroll> item) {
    co_await WaitForSeconds(0.5);
    // Checked after the wait, as the item may have been destroyed during it.
    if (item) item->openLevel();
}

// Disables the close button before the window goes away; ShowWin restores it at the next opening.
void UnlockWorldWindow::hideWindowObject() {
    if (Button* close = xbuttonX ? xbuttonX->GetComponent<Button>() : nullptr) {
        close->transition = SelectableTransition::None;
        close->SetInteractable(false);
    }
    deactiveWindow();
}

// Closes through the window's own references, while openLevel showed the window and shade through
// the item's. Both sets must name the same objects for the shade to disappear with the window.
void UnlockWorldWindow::deactiveWindow() {
    SetActive(alphaBackground, false);
    SetActive(winUnlockWorld, false);
    SetActive(xbuttonX, false);
}

// --- the older main screen -------------------------------------------------------------------

std::optional<std::string> MainScreen::AfterFirstUnderscore(const std::string& name) {
    // Cuts at the first underscore only, so "Character_7_b" gives "7_b". A name ending in its only
    // underscore gives an empty string, which is not the same as nullopt.
    const size_t at = name.find('_');
    if (at == std::string::npos) return std::nullopt;
    return name.substr(at + 1);
}

void MainScreen::Start() {
    // These five animals are owned without buying. They are written at every start, so they return
    // after ResetData as soon as this screen starts again.
    for (const char* id : {"4", "5", "8", "7", "11"}) PlayerPrefs::SetInt(id, 1);
    if (!contentCharacters) return;
    // Each card once, up to the last child; its id is in its name ("Character_" + id).
    Transform* content = contentCharacters->transform();
    for (int i = 0; i < content->childCount(); ++i) {
        Transform* card = content->GetChild(i);
        std::optional<std::string> id = AfterFirstUnderscore(card->gameObject()->name());
        // Cards that are not owned keep the state the scene gave them. For "Character_7" the key
        // "7" must hold exactly 1; then its Buy button goes and its picture begins to receive the
        // pointer.
        if (!id || PlayerPrefs::GetInt(*id, 0) != 1) continue;
        if (Transform* buy = card->Find("Buy")) buy->gameObject()->SetActive(false);
        if (Transform* picture = card->Find("Image"))
            if (Image* image = picture->gameObject()->GetComponent<Image>()) image->raycastTarget = true;
    }
}

void MainScreen::Play(std::string scene) {
    if (!SceneManager::SceneExists(scene)) {
        Log::Warning(Str("MainScreen: no scene named '", scene, "'"));
        return;
    }
    SceneManager::LoadScene(scene);
}

// Empties the store but leaves the cards on screen as they are; they are brought in line with it
// at the next Start.
void MainScreen::ResetData() {
    PlayerPrefs::DeleteAll();
}

void MainScreen::MyThundrove() {
    SetActive(selectThundrovePanel, true);
}

// Closing the panel is the moment the herd is saved; dropping a sprite on a slot stores nothing by
// itself. The id is read from the sprite's name, so a sprite "Animal_8" in the second slot stores
// "8" under "character2".
void MainScreen::CloseThundrove() {
    SetActive(selectThundrovePanel, false);
    const Ref<Image>* slots[] = {&character1, &character2, &character3};
    for (int i = 0; i < 3; ++i) {
        const Ref<Image>& slot = *slots[i];
        // An empty slot is skipped, so the key keeps the animal saved for it earlier.
        if (!slot || !slot->sprite) continue;
        // A picture whose name carries no id leaves the slot's key as it was.
        if (std::optional<std::string> id = AfterFirstUnderscore(slot->sprite->name()))
            PlayerPrefs::SetString("character" + std::to_string(i + 1), *id);
    }
}

// --- drag and drop of the herd ---------------------------------------------------------------

bool SelectCharacterControl::IsSlot() const {
    // One class plays both roles, told apart by the exact object name: "Character" is a slot,
    // "Character_7" is a card. Renaming a slot in the scene turns it into a card.
    return gameObject()->name() == "Character";
}

// The floating image's sprite is the shared drag state: set while something is carried, empty
// otherwise. Controls that point to the same image therefore agree on whether a drag is on.
bool SelectCharacterControl::Dragging() const {
    return characterSelection && characterSelection->sprite;
}

// A card takes its store key from its name; a slot has none, so its iDanimal stays empty.
void SelectCharacterControl::Start() {
    if (IsSlot()) return;
    if (std::optional<std::string> id = MainScreen::AfterFirstUnderscore(gameObject()->name()))
        iDanimal = *id;
}

// Starts a drag from a card that has a picture. selectedCharacter marks this card as the one that
// began it, which LateUpdate needs to know who hides the floating image.
void SelectCharacterControl::OnPointerDown(const PointerEventData&) {
    if (IsSlot() || !characterSelection) return;
    Transform* picture = transform()->Find("Image");
    Image* image = picture ? picture->gameObject()->GetComponent<Image>() : nullptr;
    if (!image || !image->sprite) return;
    selectedCharacter = image->sprite;
    characterSelection->sprite = image->sprite;
    characterSelection->gameObject()->SetActive(true);
}

void SelectCharacterControl::OnPointerEnter(const PointerEventData&) {
    // A slot becomes a target only when entered during a drag, so plain hovering never prepares a
    // drop.
    if (IsSlot() && Dragging()) target = Ref<Image>(GetComponent<Image>());
}

void SelectCharacterControl::OnPointerExit(const PointerEventData&) {
    if (!IsSlot()) return;
    // When the pointer leaves in the very frame of the release, it still counts as a drop; waiting
    // for Update would find the target already cleared.
    if (Dragging() && Input::GetMouseButtonUp(0) && target) {
        Drop();
        return;
    }
    // Left without a release: this slot is no longer the one under the pointer.
    target.reset();
}

// Callers must have checked both target and the floating sprite. Clearing the sprite ends the drag
// for the controls sharing it, so one release fills one slot.
void SelectCharacterControl::Drop() {
    target->sprite = characterSelection->sprite;
    target.reset();
    characterSelection->sprite.reset();
}

void SelectCharacterControl::Update() {
    if (!Dragging()) return;
    if (currentSelection) {
        const Vector3 mouse = Input::mousePosition();
        // The mouse is in screen pixels, while the floating object needs a world position on its
        // own rectangle's plane, seen through the root canvas's event camera. If the conversion
        // fails, the object stays where it was.
        auto* rect = dynamic_cast<RectTransform*>(currentSelection->transform());
        Canvas* canvas = currentSelection->GetComponentInParent<Canvas>();
        const Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
        Vector3 world;
        if (rect &&
            RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {mouse.x, mouse.y}, camera, world))
            currentSelection->transform()->SetPosition(world);
    }
    // A release over a slot the pointer still hovers (a mouse keeps hovering) drops there.
    if (IsSlot() && Input::GetMouseButtonUp(0) && target) Drop();
}

void SelectCharacterControl::LateUpdate() {
    // After every slot has had its chance at the release: the picture is let go.
    if (Dragging() && Input::GetMouseButtonUp(0)) characterSelection->sprite.reset();
    // Tests the empty sprite rather than the button, so it cleans up after a drop on a slot as
    // well as after a release over nothing. Only the card that began the drag holds
    // selectedCharacter, so it alone hides the image.
    if (!IsSlot() && characterSelection && !characterSelection->sprite && selectedCharacter) {
        characterSelection->gameObject()->SetActive(false);
        selectedCharacter.reset();
    }
}

// Marks the animal as owned without charging anything, then makes the same changes to the card as
// MainScreen::Start does for owned ones. The two places must stay in step, or a bought card would
// look different after a reload.
void SelectCharacterControl::BuyAnimal() {
    if (iDanimal.empty()) return;
    PlayerPrefs::SetInt(iDanimal, 1);
    if (thisCharacter) thisCharacter->raycastTarget = true;
    if (Transform* buy = transform()->Find("Buy")) buy->gameObject()->SetActive(false);
}

// --- the kit's navigation and high score -----------------------------------------------------

void LevelSelector::GoToLevel() {
    if (!SceneManager::SceneExists(LevelName)) {
        Log::Warning(Str("LevelSelector: no scene named '", LevelName, "'; staying here"));
        return;
    }
    // The level manager fades and unpauses first; a screen without one goes straight on.
    if (LevelManager* level = LevelManager::Existing())
        level->GotoLevel(LevelName);
    else
        LoadingSceneManager::LoadScene(LevelName);
}

// Loads the active scene anew directly, without the level manager that GoToLevel prefers.
void LevelSelector::RestartLevel() {
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void LevelSelector::Resume() {
    if (GameManager* game = FindExisting<GameManager>()) game->UnPause();
    GameControll* hub = GameControll::instance.get();
    // The hub's own sound controller is preferred; the search through the scene is the fallback
    // when there is no hub or it holds none.
    SFXControll* sfx = hub && hub->_sfxControll ? hub->_sfxControll.get() : FindExisting<SFXControll>();
    if (sfx) sfx->PlayBtnCancelExit();
}

void LevelSelector::ResetScore() {
    SingleHighScoreManager::ResetHighScore();
}

void LevelSelector::GoToHomeScene() {
    Tween::Scale(transform(), 1.0f, 0.1f).SetEase(Ease::InCirc);
    // Delayed by the 0.1 s the tween above needs, so the punch starts from a scale of 1.
    Tween::PunchScale(transform(), Vector3(0.3f, 0.3f, 0.3f), 0.5f, 5, 0.0f).SetDelay(0.1f);
    // Each trip home earns 1000 world points, stored before the scene change so that later screens
    // read the new total.
    PlayerPrefs::SetInt("WorldScore", PlayerPrefs::GetInt("WorldScore", 0) + 1000);
    SceneManager::LoadScene("MainScreen");
}

float SingleHighScoreManager::GetHighScore() {
    return PlayerPrefs::GetFloat("highscore", 0);
}

bool SingleHighScoreManager::SaveNewHighScore(float newHighscore) {
    // An equal score is no new record: with 120 stored, 120 returns false and 120.5 is saved.
    // Written as a negated "greater", it also turns away NaN.
    if (!(newHighscore > GetHighScore())) return false;
    PlayerPrefs::SetFloat("highscore", newHighscore);
    return true;
}

void SingleHighScoreManager::ResetHighScore() {
    PlayerPrefs::DeleteKey("highscore");
    // Sent after the key is gone, so a listener that asks GetHighScore gets 0.
    HFEventManager::TriggerEvent(HFGameEvent("HighScoreReset"));
}

namespace {

// These constants exist for their initialisers, which register the types during static
// initialisation. The strings are the registered names and must change together with whatever
// refers to them.
const auto regInterface = ComponentType<InterfaceManager>("InterfaceManager")
                              .Field("alphaBackground", &InterfaceManager::alphaBackground)
                              .Field("winUnlockWorld", &InterfaceManager::winUnlockWorld)
                              .Field("buttonLevelScroll", &InterfaceManager::buttonLevelScroll)
                              .Field("txtScorePoints", &InterfaceManager::txtScorePoints)
                              .Field("handleScroll", &InterfaceManager::handleScroll)
                              .Method("deletePreferences", &InterfaceManager::deletePreferences)
                              .Method("setScoreValue", &InterfaceManager::setScoreValue);
const auto regItem = ComponentType<HandleItemScroll>("HandleItemScroll")
                         .Field("imageWorld", &HandleItemScroll::imageWorld)
                         .Field("imageLock", &HandleItemScroll::imageLock)
                         .Field("messageText", &HandleItemScroll::messageText)
                         .Field("txtlevel", &HandleItemScroll::txtlevel)
                         .Field("typeofWorld", &HandleItemScroll::typeofWorld)
                         .Field("valueScore", &HandleItemScroll::valueScore)
                         .Field("backgroundWorldActivate", &HandleItemScroll::backgroundWorldActivate)
                         .Method("openLevel", &HandleItemScroll::openLevel)
                         .Method("setBackgroundWorld", &HandleItemScroll::setBackgroundWorld)
                         .Method("setScoreValue", &HandleItemScroll::setScoreValue)
                         .Method("setMessage", &HandleItemScroll::setMessage);
const auto regUnlock = ComponentType<UnlockWorldWindow>("UnlockWorldWindow")
                           .Field("winUnlockWorld", &UnlockWorldWindow::winUnlockWorld)
                           .Field("xbuttonX", &UnlockWorldWindow::xbuttonX)
                           .Field("alphaBackground", &UnlockWorldWindow::alphaBackground)
                           .Field("imageWorld", &UnlockWorldWindow::imageWorld)
                           .Field("txtScorePoints", &UnlockWorldWindow::txtScorePoints)
                           .Field("txtcoinsPoints", &UnlockWorldWindow::txtcoinsPoints)
                           .Field("messageText1", &UnlockWorldWindow::messageText1)
                           .Field("messageText2", &UnlockWorldWindow::messageText2)
                           .Field("particulas", &UnlockWorldWindow::particulas)
                           .Field("posParticulas", &UnlockWorldWindow::posParticulas)
                           .Field("backgroundWorldActivate", &UnlockWorldWindow::backgroundWorldActivate)
                           .Method("callShowWinCoroutine", &UnlockWorldWindow::callShowWinCoroutine)
                           .Method("restScorePoints", &UnlockWorldWindow::restScorePoints)
                           .Method("hideWindowObject", &UnlockWorldWindow::hideWindowObject)
                           .Method("deactiveWindow", &UnlockWorldWindow::deactiveWindow);
// Shop, Share and Settings have empty bodies, so calling them by name does nothing.
const auto regMain = ComponentType<MainScreen>("MainScreen")
                         .Field("selectThundrovePanel", &MainScreen::selectThundrovePanel)
                         .Field("character1", &MainScreen::character1)
                         .Field("character2", &MainScreen::character2)
                         .Field("character3", &MainScreen::character3)
                         .Field("contentCharacters", &MainScreen::contentCharacters)
                         .Field("buttons", &MainScreen::buttons)
                         .Method("Play", &MainScreen::Play)
                         .Method("ResetData", &MainScreen::ResetData)
                         .Method("MyThundrove", &MainScreen::MyThundrove)
                         .Method("CloseThundrove", &MainScreen::CloseThundrove)
                         .Method("Shop", &MainScreen::Shop)
                         .Method("Share", &MainScreen::Share)
                         .Method("Settings", &MainScreen::Settings);
const auto regSelect = ComponentType<SelectCharacterControl>("SelectCharacterControl")
                           .Field("currentSelection", &SelectCharacterControl::currentSelection)
                           .Field("characterSelection", &SelectCharacterControl::characterSelection)
                           .Field("thisCharacter", &SelectCharacterControl::thisCharacter)
                           .Method("BuyAnimal", &SelectCharacterControl::BuyAnimal);
const auto regSelector = ComponentType<LevelSelector>("LevelSelector")
                             .Field("LevelName", &LevelSelector::LevelName)
                             .Method("GoToLevel", &LevelSelector::GoToLevel)
                             .Method("RestartLevel", &LevelSelector::RestartLevel)
                             .Method("Resume", &LevelSelector::Resume)
                             .Method("ResetScore", &LevelSelector::ResetScore)
                             .Method("GoToHomeScene", &LevelSelector::GoToHomeScene);

}  // namespace
