#include "ui/loading_scene_manager.h"

#include "engine/core/world.h"

using namespace engine;

void LoadingSceneManager::LoadScene(const std::string& levelName) {
    sceneToLoad = levelName;
    World& world = World::Get();
    world.LoadScene(world.SceneExists("TB_LoadingScreen") ? "TB_LoadingScreen" : levelName);
}
