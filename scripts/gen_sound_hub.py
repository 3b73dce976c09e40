#!/usr/bin/env python3
"""Writes the game scene's sound hub (assets/World/SFXControll.json): every clip and pool it names,
from the clips scripts/gen_sounds.sh makes, and its music source (the menu theme until a run
starts the run music). A pool's last clip is never drawn when it has two or more, so the pools
that should vary carry one clip more than they play."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def clip(name):
    return {"asset": "sounds/" + name}


def pool(*names):
    return [clip(n) for n in names]


FIELDS = {
    "characterGrows": pool("grow"),
    "characterShrinks": pool("shrink", "shrink_b"),
    "characterSpawns": pool("spawn", "spawn_b"),
    "characterJump": pool("jump", "jump_b", "jump_c", "jump_d"),
    "characterDies": pool("die", "die_b"),
    "characterGrounded": pool("land", "land_b"),
    "characterFly": pool("fly", "fly_b"),
    "characterGetHit": pool("hit", "hit_b"),
    "ExplosionMine": pool("explosion", "explosion_b"),
    "match": clip("match_pop"),
    "pitchMatchValue": 0.1,
    "PowerUps": pool("reshape", "powerup"),
    "Coins": pool("coin", "coin_b"),
    "pitchCoinValue": 0.1,
    "InterfaceSpawns": pool("ui_spawn", "ui_spawn_b"),
    "checkPoint": pool("checkpoint_a", "checkpoint_b", "checkpoint_c"),
    "start": clip("start_jingle"),
    "btnPause": clip("button_pause"),
    "btnResume": clip("button"),
    "btnPlay": clip("button_play"),
    "GameOver": clip("game_over"),
    "cancelExit": clip("button_cancel"),
    "highScoreSong": clip("music_highscore"),
    "highScoreShot": clip("highscore"),
    "takeExtraJump": clip("take_jump"),
    "takeInvulnerability": clip("take_shield"),
    "takeCake": clip("take_cake"),
    "powerUpLoop": clip("music_powerup"),
    "normalSong": clip("music_menu"),
    "spikesAudio": clip("spikes"),
    "breakeCrystal": clip("crystal_break"),
    "fanfare": clip("win"),
    "fountainShoot": clip("fountain"),
    "spawnDefault": clip("spawn_default"),
    "destruction": clip("destruction"),
    "song": {"ref": "SFXControll", "component": "AudioSource"},
    "gamePlaySong": clip("music_run"),
    "openWindow": clip("window"),
    "coins": clip("coins_count"),
    "smash": clip("smash"),
    "deathZoneDie": pool("fall", "fall_b"),
    "AnimalJumpSound": pool("animal_moo", "animal_oink", "animal_quack", "animal_roar"),
    "crystalUI": pool("gem_a", "gem_b", "gem"),
    "lootboxOpen": clip("lootbox_open"),
    "crate": clip("crate_shake"),
    "popConffeti": clip("confetti_pop"),
    "conffeti": clip("confetti"),
    "punch": clip("punch"),
    "carCrash": clip("car_crash"),
    "boost": clip("boost"),
    "gravityChange": clip("gravity"),
    "colorBall": clip("color_ball"),
    "acidhit": clip("acid"),
}

HUB = {
    "name": "SFXControll",
    "components": [
        # The music source: the menu theme, looping; StartMatch switches it to the run music.
        {"type": "AudioSource", "fields": {"clip": clip("music_menu"), "loop": True, "playOnAwake": True,
                                           "volume": 0.8, "spatialBlend": 0}},
        {"type": "SFXControll", "fields": FIELDS},
    ],
}


def main():
    os.makedirs(os.path.join(ROOT, "assets", "World"), exist_ok=True)
    with open(os.path.join(ROOT, "assets", "World", "SFXControll.json"), "w") as f:
        json.dump(HUB, f, indent=1)
        f.write("\n")
    for field in FIELDS.values():
        for c in field if isinstance(field, list) else [field]:
            if isinstance(c, dict) and "asset" in c:
                path = os.path.join(ROOT, "assets", c["asset"] + ".ogg")
                if not os.path.exists(path):
                    raise SystemExit("gen_sound_hub: no clip " + path)


if __name__ == "__main__":
    main()
