/*
 * Runs the root of the game. start() stores the asset store, creates both jugglers and a clock of
 * about 30 ticks a second, shows the cover and hooks the button, state-change and keyboard events.
 * Scenes come from a registry of factories keyed by class name: showScene replaces the cover with
 * one, and closeScene puts a cover back. Each frame advances the scene and the main juggler, or
 * only the pause juggler while Constants::pause is set. start() must run before image() or any
 * frame, since both use what it creates.
 */
#include "shell/Interface.h"

#include "platform/animation/Juggler.h"
#include "platform/app/AppStage.h"
#include "platform/time/Timer.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/engine/StageEngine.h"
#include "platform/events/EnterFrameEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/geom/RectangleUtil.h"
#include "scenes/Scene.h"
#include "shell/Constants.h"
#include "shell/MainMenu.h"
#include "platform/textures/AssetManager.h"

std::shared_ptr<AssetManager> Interface::sAssets;

std::shared_ptr<Image> Interface::image(const std::string& texture) {
    return std::make_shared<Image>(sAssets->getTexture(texture));
}

std::map<std::string, Interface::SceneFactory>& Interface::registry() {
    // A function-local static, so registrations made from other files' static initializers find
    // the map already built, whatever the order of initialization.
    static std::map<std::string, SceneFactory> scenes;
    return scenes;
}

void Interface::registerScene(const std::string& className, SceneFactory factory) {
    // A second registration under the same name replaces the first factory.
    registry()[className] = std::move(factory);
}

void Interface::unregisterScene(const std::string& className) { registry().erase(className); }

Interface::~Interface() {
    // The clock exists only after start(), so a root that was never started has nothing to stop.
    if (timerTick) timerTick->stop();
}

void Interface::start(std::shared_ptr<AssetManager> assets) {
    sAssets = std::move(assets);
    Constants::_juggler = std::make_shared<Juggler>();
    Constants::_jugglerPause = std::make_shared<Juggler>();

    // An interval of 1000/30 ≈ 33.33 ms, counted into Constants::tick by updateTick.
    timerTick = std::make_shared<Timer>(1000.0 / 30.0, 0);
    timerTick->addEventListener("timer", Listener::weak(this, [](Interface& root, Event&) { root.updateTick(); }));
    timerTick->start();

    showMainMenu();

    // "changeEtat" arrives from the cover when its opening slide ends, carrying the class name of
    // the scene to show.
    addEventListener("triggered", &Interface::onButtonTriggered);
    addEventListener("changeEtat", &Interface::changementEtat);
    addEventListener("gotoMenuPrincipal", Listener::weak(this, [](Interface& root, Event&) { root.resetMenuPrincipal(); }));
    // The stage may outlive its root (a test drops the engine's root first).
    Stage* gpuStage = stage();
    gpuStage->addEventListener(
        "keyDown", Listener::weak(this, [](Interface& root, Event& e) { root.onKey(static_cast<KeyboardEvent&>(e)); }));
    gpuStage->addEventListener("enterFrame", Listener::weak(this, [](Interface& root, Event& e) {
                                   root.update(static_cast<EnterFrameEvent&>(e));
                               }));
    gpuStage->addEventListener("openTuto", Listener::weak(this, &Interface::openTuto));
}

void Interface::showMainMenu() {
    if (!mMainMenu) mMainMenu = std::make_shared<MainMenu>();
    addChild(mMainMenu);
}

void Interface::update(EnterFrameEvent& event) {
    // Nothing here runs until a scene is shown; the cover animates on the engine's own juggler.
    if (!mCurrentScene) return;
    // While paused, only the pause juggler advances, so whatever runs on it keeps moving while the
    // scene and the main juggler stand still.
    if (!Constants::pause) {
        mCurrentScene->update();
        Constants::_juggler->advanceTime(event.passedTime());
    } else {
        Constants::_jugglerPause->advanceTime(event.passedTime());
    }
}

void Interface::updateTick() {
    // The clock keeps firing while paused, but the tick count stands still.
    if (!Constants::pause) ++Constants::tick;
}

void Interface::onKey(KeyboardEvent& event) {
    // Key code 32 (space) toggles the engine's statistics display.
    if (event.keyCode() == 32) {
        StageEngine* engine = StageEngine::current();
        engine->setShowStats(!engine->showStats());
    }
}

void Interface::onButtonTriggered(Event& event) {
    // The button's display name picks the action. Any other name is taken as a scene class name,
    // and showScene ignores a name with nothing registered under it.
    const std::string name = static_cast<DisplayObject*>(event.target())->name();
    if (name == "boutonMenu" || name == "boutonPause" || name == "boutonFermerSubScreen" ||
        name == "boutonRetourMenu") {
        pause(name);
    } else if (name == "boutonEcran") {
        toggleFullscreen();
    } else {
        showScene(name);
    }
}

void Interface::pause(const std::string& buttonName) {
    // Each pause button toggles the flag, but "boutonRetourMenu" always leaves the game unpaused:
    // pressed while paused, true → false; pressed while running, false → true → false.
    Constants::pause = !Constants::pause;
    if (buttonName == "boutonRetourMenu") Constants::pause = false;
    // The scene is told only after the flag has changed, so it reads the new state.
    if (mCurrentScene) mCurrentScene->pause(buttonName);
}

// Opening the tutorial toggles the pause as the pause button does.
void Interface::openTuto(Event&) { pause("boutonPause"); }

void Interface::changementEtat(Event& event) {
    // Event data that is not a string gives an empty name, which matches no registered scene.
    const std::string* text = std::any_cast<std::string>(&event.data());
    const std::string name = text ? *text : std::string();
    if (name == "backButton") {
        closeScene();
    } else {
        showScene(name);
    }
}

void Interface::showScene(const std::string& className) {
    // Only one scene at a time: a request made while a scene is shown is dropped.
    if (mCurrentScene) return;
    auto found = registry().find(className);
    if (found == registry().end()) return;
    mCurrentScene = found->second();
    // The cover is taken apart and dropped only once the factory has made the scene; closeScene
    // later builds a new cover.
    mMainMenu->destroy();
    mMainMenu->removeFromParent(true);
    mMainMenu = nullptr;
    addChild(mCurrentScene);
}

void Interface::closeScene() {
    // removeFromParent(true) disposes the scene as well, the same call MainMenu::destroy uses to
    // dispose the cover.
    if (mCurrentScene) mCurrentScene->removeFromParent(true);
    mCurrentScene = nullptr;
    // showMainMenu makes a cover only when none exists, so after a scene there is always a fresh
    // one.
    showMainMenu();
}

void Interface::resetMenuPrincipal() {
    closeScene();
    // The fresh cover stands closed in its place; reset() pushes it right by the slide distance
    // and tweens it back, so the book appears to close.
    mMainMenu->reset();
}

void Interface::toggleFullscreen() {
    AppStage& appStage = StageEngine::current()->appStage();
    // Switches between interactive full screen and normal, reading the current state each time.
    appStage.setDisplayState(appStage.displayState() == StageDisplayState::FULL_SCREEN_INTERACTIVE
                                 ? StageDisplayState::NORMAL
                                 : StageDisplayState::FULL_SCREEN_INTERACTIVE);
    // The 1400×1080 game area is fitted into the stage size as read after the switch, and that fit
    // becomes the engine's viewport.
    Rectangle viewPort = RectangleUtil::fit(Rectangle(0, 0, Constants::GameWidth, Constants::GameHeight),
                                            Rectangle(0, 0, appStage.stageWidth(), appStage.stageHeight()));
    StageEngine::current()->setViewPort(viewPort);
}
