// LevelManager: members lost to hazards and falls, the protection and cooldown after a loss,
// the slow motion after the leader's fall, the hand-over of the lead, and the power-up timers.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "run/game_manager.h"
#include "run/jumper.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "run/player_minion.h"
#include "run/run_links.h"
#include "ui/gui_manager.h"
#include "world/effect_visual_controller.h"
#include "world/sfx_controll.h"
#include "world/shadow_control.h"
#include "world/vfx_controll.h"

using namespace engine;

namespace {

// Null if any link is missing: the member, its PlayerMinion, the model or a renderer. Callers test
// the result, so a member without a model is just passed over.
Material* ModelMaterial(PlayableCharacter* member) {
    auto* minion = member ? member->GetComponent<PlayerMinion>() : nullptr;
    if (!minion || !minion->mesh3d) return nullptr;
    auto* renderer = minion->mesh3d->GetComponentInChildren<Renderer>(true);
    return renderer ? renderer->material() : nullptr;
}

// Only a pause that stopped time counts: the pause key alone changes the status but leaves the
// world running, and the recovery must then still bring the time scale back to 1.
bool GameFrozenByPause() {
    GameManager* game = run_links::Game();
    // Both conditions are needed: the flag alone can be set while the world runs on, and a time
    // scale of 0 alone does not prove a pause.
    return game && game->isPause && Time::timeScale() <= 0;
}

bool PowActive(GUIManager* gui) {
    return gui && gui->currentPow && gui->currentPow->activeSelf();
}

}  // namespace

void LevelManager::KillCharacter(PlayableCharacter* player, bool deathZone) {
    // Once the level is won nobody is lost: a loss then would open the continue offer over the
    // tally.
    if (!player || finishGame) return;
    auto& herd = CurrentPlayableCharacters;
    // Settled before anything else, because KillCharacterCo takes the player out of the list and
    // the first entry is then somebody else. A character not in the list counts as a follower.
    const bool isLeader = !herd.empty() && herd.front().get() == player;
    GUIManager* gui = run_links::Gui();

    // Runs for each accepted call, including those during the cooldown, so the herd blinks even
    // when nobody is removed.
    if (!herd.empty()) Invulnerability();

    if (deathZone) {
        if (!herd.empty() && isLeader) {
            // The pause button stays off during the slow motion. returnTime gives it back when the
            // time scale has recovered, or GuardSlowMotionAgainstPause does so if a pause cuts in.
            if (gui && gui->pauseButton) gui->pauseButton->SetInteractable(false);
            Time::SetTimeScale(0.4f);
            StartRoutine(returnTime());
            reshapeSwarm();
            if (gui) gui->ResetCorner();
            for (const auto& member : herd)
                if (auto* jumper = dynamic_cast<Jumper*>(member.get())) jumper->_numberOfJumpsLeft = 2;
            // Must come before KillCharacterCo is started: the effect goes to index 1, and that is
            // the next leader only while the old one is still listed.
            if (powerUpEffect && herd.size() >= 2) HandOnPowerUpEffect();
        } else if (!coolDownDie) {
            if (SFXControll* sfx = run_links::Sfx()) run_links::PlayAtCamera(sfx->MinionDeathzone(), 1.0f);
        }
    } else if (!herd.empty() && isLeader && powerUpEffect && jumpPOW && herd.size() >= 2) {
        // A lone leader has nobody to hand the effect to; the kill goes on.
        HandOnPowerUpEffect();
    }

    // During the cooldown no member is removed. A follower is put back at the leader's position,
    // while a hit on the leader goes to ContinueGame. Outside the cooldown the loss takes place
    // and starts a new cooldown, so several hits close together cost one member.
    if (coolDownDie) {
        if (!isLeader) {
            if (!herd.empty() && herd.front())
                player->transform()->SetPosition(herd.front()->transform()->position());
        } else {
            ContinueGame(false);
        }
    } else {
        StartRoutine(KillCharacterCo(Ref<PlayableCharacter>(player)));
        coolDownDie = true;
        StartRoutine(CoolDownDieCo());
    }

    reshapeSwarm();
    if (gui) {
        gui->UpdateThundroveCounter(static_cast<int>(herd.size()));
        gui->SetCornerMessage(run_links::Text("MSG_LoseMinion"), 2);
    }
}

Routine LevelManager::KillCharacterCo(Ref<PlayableCharacter> player) {
    if (!player) co_return;
    // The effect takes its position from the player, so it is started before Die is called.
    if (VFXControll* vfx = run_links::Vfx())
        run_links::SpawnEffect(vfx->characterShrinks.get(), player->transform()->position(),
                               player->gameObject());
    if (SFXControll* sfx = run_links::Sfx()) run_links::PlayAtCamera(sfx->GetCharacterDies());

    auto& herd = CurrentPlayableCharacters;
    // Read before the erase, after which the player can no longer be the first entry.
    const bool wasLeader = !herd.empty() && herd.front() == player;
    std::erase_if(herd, [&](const Ref<PlayableCharacter>& m) { return m.get() == player.get(); });
    player->Die();

    co_await NextFrame();

    // The next member has already moved up to the front, so it only needs the leader's size and a
    // new formation. herd refers to the live list, so this sees any change made during the frame's
    // wait.
    if (herd.empty()) {
        AllCharactersAreDead();
    } else if (wasLeader && herd.front()) {
        herd.front()->transform()->SetLocalScale(Vector3::one() * 1.5f);
        reshapeSwarm();
    }
    for (const auto& member : herd)
        if (member)
            if (auto* minion = member->GetComponent<PlayerMinion>()) minion->DesactivateCharactersGlow();
}

// Ends the time in which KillCharacter spares members. The flag is set by whoever starts this
// routine, not here.
Routine LevelManager::CoolDownDieCo() {
    co_await WaitForSeconds(coolDownDieTime);
    coolDownDie = false;
}

void LevelManager::CoolDownDie() {
    coolDownDie = true;
    StartRoutine(CoolDownDieCo());
}

void LevelManager::Invulnerability() {
    invulnerability = true;
    // The same size as kLeaderScale in the herd code. It is written out here and in
    // KillCharacterCo, so the values have to be changed together.
    if (!CurrentPlayableCharacters.empty() && CurrentPlayableCharacters.front())
        CurrentPlayableCharacters.front()->transform()->SetLocalScale(Vector3::one() * 1.5f);
    for (const auto& member : CurrentPlayableCharacters) {
        if (Material* material = ModelMaterial(member.get())) {
            material->SetFloat("_GlowFade", 0);
            material->SetFloat("_BlinkingFrequency", 15);
        }
    }
    StartRoutine(DesactivateInvulnerability());
}

Routine LevelManager::DesactivateInvulnerability() {
    co_await WaitForSeconds(timeInvulnerability);
    // Goes through the herd as it is after the wait, so members who joined in the meantime are
    // reset too and lost ones are not touched.
    for (const auto& member : CurrentPlayableCharacters) {
        if (!member) continue;
        if (Material* material = ModelMaterial(member.get())) material->SetFloat("_BlinkingFrequency", 0);
        member->gameObject()->SetTag("Player");
    }
    // A running power-up keeps the protection.
    if (!PowActive(run_links::Gui())) invulnerability = false;
}

Routine LevelManager::returnTime() {
    co_await WaitForSeconds(0.2);
    // Two falls close together would otherwise leave two tweens writing the time scale at once.
    if (timeScaleTween_.IsActive()) timeScaleTween_.Kill();
    Ref<LevelManager> self(this);
    // Brings the time scale from its present value to 1 in half a second, slowly at first. From
    // 0.4, halfway through, it is 0.4 + 0.6 * 0.25 = 0.55. The setter skips its write while a
    // pause has frozen the game, as it would otherwise set the world moving behind the pause
    // window.
    timeScaleTween_ = Tween::To<float>([] { return Time::timeScale(); },
                                       [](float v) {
                                           if (!GameFrozenByPause()) Time::SetTimeScale(v);
                                       },
                                       1.0f, 0.5f)
                          .SetEase(Ease::InQuad)
                          .SetUpdate(true)
                          .SetTarget(this)
                          .OnComplete([self] {
                              if (self) self->ActivatePauseButton();
                          });
}

void LevelManager::GuardSlowMotionAgainstPause() {
    // Covers only the recovery itself. During the short wait at the start of returnTime no tween
    // is active yet, and this does nothing.
    if (!timeScaleTween_.IsActive()) return;
    if (!GameFrozenByPause()) return;
    // Frozen behind the pause window, which owns the time scale now; give the pause button back.
    timeScaleTween_.Kill();
    // Called by hand because the tween's completion handler, which normally does this, belongs to
    // the tween just stopped.
    ActivatePauseButton();
}

void LevelManager::ActivatePauseButton() {
    if (GUIManager* gui = run_links::Gui(); gui && gui->pauseButton) gui->pauseButton->SetInteractable(true);
}

void LevelManager::HandOnPowerUpEffect() {
    if (CurrentPlayableCharacters.size() < 2 || !CurrentPlayableCharacters[1] || !powerUpEffect) return;
    auto* shadowControl = CurrentPlayableCharacters[1]->GetComponentInChildren<ShadowControl>(true);
    if (!shadowControl) return;
    // A copy is hung under the second member, and both references move to it. The original sits
    // below the old leader, so from here on PowerUpEffectWatch follows an object that does not
    // depend on that leader. Without a ShadowControl nothing changes and the old effect stays the
    // tracked one.
    GameObject* copy = Instantiate(powerUpEffect->gameObject(), shadowControl->transform());
    if (!copy) return;
    powerUpEffect = Ref<EffectVisualController>(copy->GetComponent<EffectVisualController>());
    powerUpEffectinstance = powerUpEffect;
    copy->SetActive(true);
}

void LevelManager::PowerUpEffectWatch() {
    if (!powerUpEffect) return;
    GUIManager* gui = run_links::Gui();
    // The bar is the clock here: at one hundredth or less the power-up counts as over. The effect
    // is removed, the reference cleared and the protection dropped, and the return keeps the lines
    // below from using the cleared reference.
    if (gui && gui->currentPowBar && gui->currentPowBar->fillAmount <= 0.01f) {
        Destroy(powerUpEffect->gameObject());
        powerUpEffect.reset();
        invulnerability = false;
        return;
    }
    // Shows an effect that was found inactive, but only while the power-up display is on.
    if (!powerUpEffect->gameObject()->activeSelf() && PowActive(gui))
        powerUpEffect->gameObject()->SetActive(true);
}

// --- power-ups -----------------------------------------------------------------------------

void LevelManager::onPowerUpMultiJump(int /*extraJumpsGiven*/, float duration) {
    // A second pick-up restarts the time and does not add to it. With 10 seconds, a pick-up at
    // second 6 ends at 16. If the first routine were left running, it would clear jumpPOW at
    // second 10.
    if (multiJumpsCo) StopRoutine(multiJumpsCo);
    multiJumpsCo = StartRoutine(MultiJumpCo(duration));
    GUIManager* gui = run_links::Gui();
    if (gui) gui->PowTimeLeft(duration, "ExtraJump");
    if (VFXControll* vfx = run_links::Vfx();
        vfx && !CurrentPlayableCharacters.empty() && CurrentPlayableCharacters[0])
        if (auto* shadowControl = CurrentPlayableCharacters[0]->GetComponentInChildren<ShadowControl>(true))
            vfx->PowerUpTrail(shadowControl->transform(), duration, "Jump");
    if (!isTutorial && gui) gui->SetCornerMessage(run_links::Text("MSG_PowJump"), 1);
}

Routine LevelManager::MultiJumpCo(float duration) {
    // While this is set, KillCharacter also hands the effect on when the leader is lost outside a
    // death zone.
    jumpPOW = true;
    co_await WaitForSeconds(duration);
    jumpPOW = false;
    // The camera keeps the high view until it sees this with the leader on the ground.
    comeFromExtraJump = true;
}

void LevelManager::onPowerUpInvulnerability(float duration) {
    // As with the extra jumps, the old timer has to go first, or its end would clear the
    // protection the new one has just given.
    if (invulnerabilityCo) StopRoutine(invulnerabilityCo);
    invulnerabilityCo = StartRoutine(InvulnerabilityPowerUpCo(duration));
    GUIManager* gui = run_links::Gui();
    if (gui) gui->PowTimeLeft(duration, "Invulnerability");
    if (VFXControll* vfx = run_links::Vfx();
        vfx && !CurrentPlayableCharacters.empty() && CurrentPlayableCharacters[0])
        if (auto* shadowControl = CurrentPlayableCharacters[0]->GetComponentInChildren<ShadowControl>(true))
            vfx->PowerUpTrail(shadowControl->transform(), duration, "invulnerability");
    if (!isTutorial && gui) gui->SetCornerMessage(run_links::Text("MSG_PowInvulnerability"), 1);
}

Routine LevelManager::InvulnerabilityPowerUpCo(float duration) {
    invulnerability = true;
    // The flag outlasts the nominal time by half a second: 10 seconds give 10.5.
    // PowerUpEffectWatch can clear it sooner, once the bar has run out.
    co_await WaitForSeconds(duration + 0.5);
    invulnerability = false;
}

void LevelManager::onPowerUpReshapeSwarm(float modifier, float duration) {
    StartRoutine(ReshapeSwarmCo(modifier, duration));
}

Routine LevelManager::ReshapeSwarmCo(float modifier, float duration) {
    // The modifier scales both spacings and is divided out again at the end, so it must not be 0.
    // With 0.5, a distance of 2 becomes 1 and then 2 again. Each change needs its own reshapeSwarm
    // call, since the slots are worked out from the spacing only there.
    swarmShapeModifier = modifier;
    DistanceBetweenCharacters *= modifier;
    DistanceBetweenSwarmRows *= modifier;
    reshapeSwarm();
    co_await WaitForSeconds(duration);
    DistanceBetweenCharacters /= swarmShapeModifier;
    DistanceBetweenSwarmRows /= swarmShapeModifier;
    swarmShapeModifier = 1;
    reshapeSwarm();
}

void LevelManager::InvulneravilityPowerUp() {
    GUIManager* gui = run_links::Gui();
    // This object being active is what PowActive tests, so switching it on also keeps the
    // protection alive past a loss during the power-up.
    if (gui && gui->currentPow) gui->currentPow->SetActive(true);
    if (gui && gui->currentPowBar) gui->currentPowBar->gameObject()->SetActive(true);
    // Entry 1 is the invulnerability effect and entry 0 the extra-jump one, so each method checks
    // that the list is long enough for its own index.
    if (VFXControll* vfx = run_links::Vfx(); vfx && vfx->collectPowerUp.size() > 1)
        run_links::SpawnEffect(vfx->collectPowerUp[1].get(), transform()->position());
    onPowerUpInvulnerability(durationSeconds);
    if (!CurrentPlayableCharacters.empty() && CurrentPlayableCharacters[0])
        powerUpEffect = Ref<EffectVisualController>(
            CurrentPlayableCharacters[0]->GetComponentInChildren<EffectVisualController>(true));
}

void LevelManager::MultipleJumpsPowerUp() {
    GUIManager* gui = run_links::Gui();
    if (gui && gui->currentPow) gui->currentPow->SetActive(true);
    if (gui && gui->currentPowBar) gui->currentPowBar->gameObject()->SetActive(true);
    if (VFXControll* vfx = run_links::Vfx(); vfx && !vfx->collectPowerUp.empty())
        run_links::SpawnEffect(vfx->collectPowerUp[0].get(), transform()->position());
    // The callee ignores the first argument: the power-up acts through jumpPOW and the duration,
    // not through a number of jumps.
    onPowerUpMultiJump(0, durationSeconds);
    if (!CurrentPlayableCharacters.empty() && CurrentPlayableCharacters[0])
        powerUpEffect = Ref<EffectVisualController>(
            CurrentPlayableCharacters[0]->GetComponentInChildren<EffectVisualController>(true));
}
