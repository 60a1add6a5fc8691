#include "app/ApplicationMain.h"

#include <exception>
#include <memory>

#include "platform/app/AppConfig.h"
#include "platform/app/AppMovieClip.h"
#include "platform/app/AppStage.h"
#include "platform/app/Application.h"
#include "app/AssetFiles.h"
#include "platform/app/AssetPrefetch.h"
#include "app/DocumentClass.h"
#include "platform/app/ErrorBox.h"
#include "app/ManifestResources.h"
#include "platform/app/Preloader.h"
#include "scenes/GameScene.h"
#include "shell/Interface.h"

AppConfig ApplicationMain::config() {
    WindowConfig window;
    window.title = "Verbolune";
    window.width = 900;
    window.height = 900;
    window.display = 0;
    window.background = 0x23203D;
    window.resizable = true;
    window.fullscreen = false;
    window.borderless = false;
    window.alwaysOnTop = false;
    window.hardware = true;
    window.stencilBuffer = true;
    window.depthBuffer = false;
    window.vsync = false;
    window.antialiasing = 0;
    window.allowHighDPI = false;

    AppConfig config;
    config.name = "Verbolune";
    config.file = "Main";
    config.packageName = "org.verbolune.game";
    config.version = "1.0.0";
    config.build = "3432";
    config.fps = 30;
    config.orientation = "portrait";
    config.windows = {window};
    return config;
}

int ApplicationMain::main() {
    try {
        return create(config());
    } catch (const std::exception& error) {
        constexpr int kFailed = -1;
        ErrorBox::show(error.what(), kFailed);
        return kFailed;
    }
}

int ApplicationMain::create(const AppConfig& config) {
    // The pictures and sounds decode on worker threads while the window and its GPU context
    // open; the preloader finds them under way. The sounds may still be decoding when the
    // cover shows: the prefetch outlives the loop.
    AssetPrefetch prefetch(ManifestResources::rootPath(config), AssetFiles::decoded());
    Application application;
    application.create(config);
    setup(application, config);
    return application.exec();
}

void ApplicationMain::setup(Application& application, const AppConfig& config) {
    ManifestResources::init(config);
    // The root makes scenes from their class names only: the start-up, which knows the
    // classes, fills its registry, so that the shell never reaches a concrete scene.
    Interface::registerScene("scenes.GameScene", [] { return std::make_shared<GameScene>(); });

    auto preloader = std::make_shared<Preloader>();
    application.setPreloader(preloader);
    preloader->onComplete.add(Callback<>::weak(&application.stage(), &ApplicationMain::start));
    for (const auto& library : ManifestResources::preloadLibraries) preloader->addLibrary(library);
    for (const auto& name : ManifestResources::preloadLibraryNames) preloader->addLibraryName(name);
    preloader->load();
}

void ApplicationMain::start(AppStage& stage) {
    try {
        std::shared_ptr<AppDisplayObjectContainer> container =
            std::dynamic_pointer_cast<AppDisplayObjectContainer>(stage.getChildAt(0));
        if (!container) {
            container = std::make_shared<AppMovieClip>();
            stage.addChild(container);
        }
        DocumentClass::create(*container);
        Event resize("resize");
        stage.dispatchEvent(resize);
    } catch (...) {
        stage.handleError(std::current_exception());
    }
}
