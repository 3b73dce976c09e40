#include "ui/loading_scene_manager.h"

#include "engine/core/world.h"

using namespace engine;

void LoadingSceneManager::LoadScene(const std::string& levelName) {
    sceneToLoad = levelName;
    SceneManager::LoadScene(SceneManager::SceneExists("TB_LoadingScreen") ? "TB_LoadingScreen" : levelName);
}
