#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class AssetManager;
class EnterFrameEvent;
class Event;
class Image;
class KeyboardEvent;
class MainMenu;
class Scene;
class Timer;

// The root of the display tree: publishes the asset store, runs the game clock and the two
// game jugglers, shows the cover or the book scene, and carries the pause protocol.
class Interface : public Sprite {
public:
    using SceneFactory = std::function<std::shared_ptr<Scene>()>;

    ~Interface() override;

    std::shared_ptr<MainMenu> mMainMenu;  // while the cover is shown
    std::shared_ptr<Scene> mCurrentScene; // while a scene is shown
    std::shared_ptr<Timer> timerTick;     // the game clock

    // The one shared asset store, set by start(); null before.
    static std::shared_ptr<AssetManager> sAssets;
    static const std::shared_ptr<AssetManager>& assets() { return sAssets; }
    static const std::shared_ptr<AssetManager>& get_assets() { return sAssets; }
    // An image of the store's texture of that name.
    static std::shared_ptr<Image> image(const std::string& texture);

    // Scenes are made from their full class name ("scenes.GameScene").
    static void registerScene(const std::string& className, SceneFactory factory);
    static void unregisterScene(const std::string& className);

    void start(std::shared_ptr<AssetManager> assets);
    void pause(const std::string& buttonName);
    void showScene(const std::string& className);
    void closeScene();
    void resetMenuPrincipal();
    void toggleFullscreen();

private:
    static std::map<std::string, SceneFactory>& registry();
    void showMainMenu();
    void update(EnterFrameEvent& event);
    void updateTick();
    void onKey(KeyboardEvent& event);
    void onButtonTriggered(Event& event);
    void openTuto(Event& event);
    void changementEtat(Event& event);
};
