#pragma once
// LoadingSceneManager: leaves a scene through the loading scene "TB_LoadingScreen".
// Shell: it remembers the scene asked for and loads the loading scene (or, when the build has
// none, the scene itself); tips, the wait and the loading screen belong to the screens subsystem.

#include <string>

class LoadingSceneManager {
public:
    static void LoadScene(const std::string& levelName);
    // The scene the loading screen goes on to.
    inline static std::string sceneToLoad;
};
