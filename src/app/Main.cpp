#include "app/Main.h"

#include <algorithm>
#include <string>

#include "app/AppStage.h"
#include "app/Assets.h"
#include "app/Capabilities.h"
#include "app/OneShotTimer.h"
#include "display/Stage.h"
#include "engine/StageEngine.h"
#include "geom/RectangleUtil.h"
#include "lang/Xml.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "textures/AssetManager.h"
#include "textures/Texture.h"
#include "textures/TextureAtlas.h"

namespace {
constexpr const char* kDataFiles[] = {
    "xmlTextes",         "xmlPersos",          "xmlLexiqueNomsMasculins",      "xmlLexiqueNomsFeminins",
    "xmlLexiqueVerbes", "xmlLexiqueAdjectifsMasculins", "xmlLexiqueAdjectifsFeminins",
};

// A numbered sound family: files "<file>-001.ogg"..., short names "<name>_0"...
struct SoundFamily {
    const char* file;
    int count;
    const char* name;
};

constexpr SoundFamily kSoundFamilies[] = {
    {"joueur footsteps papier", 20, "perso_bruit_papier"},
    {"joueur footsteps loc-dragon", 6, "perso_bruit_dragon"},
    {"joueur footsteps loc-fee", 8, "perso_bruit_fee"},
    {"joueur footsteps loc-ogre", 18, "perso_bruit_ogre"},
    {"joueur footsteps loc-sorciere", 10, "perso_bruit_sorciere"},
    {"page tourne", 2, "son_page"},
    {"spawner loc-fee", 8, "generateur_fee"},
    {"spawner loc-dragon", 5, "generateur_dragon"},
    {"spawner loc-ogre", 6, "generateur_ogre"},
    {"spawner loc-sorciere", 6, "generateur_sorciere"},
};

constexpr const char* kAmbiances[] = {"dragon", "fee", "ogre", "sorciere"};

std::string numbered(int number) {
    std::string digits = std::to_string(number);
    return std::string(3 - digits.size(), '0') + digits;
}

struct Sheet {
    std::shared_ptr<Texture> texture;
    Xml description;
};

Sheet loadSheet(const std::string& name) {
    BitmapData image = Assets::getBitmapData("assets/textures/" + name + ".png");
    auto texture = Texture::fromPixels(image.width, image.height, std::move(image.pixels));
    auto description = Xml::parse(Assets::getText("assets/textures/" + name + ".xml")).firstElement();
    if (!description) throw std::runtime_error("assets/textures/" + name + ".xml: no root element");
    return {texture, *description};
}
}  // namespace

Main::~Main() = default;

void Main::start() {
    AppStage& appStage = *stage();
    Rectangle viewPort = RectangleUtil::fit(Rectangle(0, 0, Constants::GameWidth, Constants::GameHeight),
                                            Rectangle(0, 0, appStage.stageWidth(), appStage.stageHeight()));
    StageEngine::multitouchEnabled = true;
    StageEngine::handleLostContext = true;
    mStageEngine = std::make_unique<StageEngine>([] { return std::make_shared<Interface>(); }, appStage, viewPort);
    mStageEngine->stage().setStageWidth(Constants::GameWidth);
    mStageEngine->stage().setStageHeight(Constants::GameHeight);
    mStageEngine->enableErrorChecking = Capabilities::isDebugger;
    mStageEngine->addEventListener("rootCreated", Listener::weak(this, [](Main& main, Event&) {
                                       main.loadAssets(Callback<std::shared_ptr<AssetManager>>::weak(&main, &Main::startGame));
                                   }));
    appStage.addEventListener("resize", Listener::weak(this, [](Main& main, Event&) { main.onResize(); }));
    mStageEngine->start();
}

void Main::onResize() {
    AppStage& appStage = *stage();
    const double w = appStage.stageWidth();
    const double h = appStage.stageHeight();
    // Never drawn larger than the logical stage: a bigger window gets it at 1:1, centred.
    Rectangle screen = (w > Constants::GameWidth && h > Constants::GameHeight)
                           ? Rectangle(0, 0, Constants::GameWidth, Constants::GameHeight)
                           : Rectangle(0, 0, w, h);
    Rectangle viewPort = RectangleUtil::fit(Rectangle(0, 0, Constants::GameWidth, Constants::GameHeight), screen);
    mStageEngine->setViewPort(viewPort);
    Rectangle& applied = mStageEngine->viewPort();
    applied.x = std::max(0.0, (w - applied.width) * 0.5);
    applied.y = std::max(0.0, (h - applied.height) * 0.5);
}

void Main::loadAssets(Callback<std::shared_ptr<AssetManager>> onLoaded) {
    auto assets = std::make_shared<AssetManager>();
    assets->verbose = Capabilities::isDebugger;
    OneShotTimer::delay(Callback<>::unowned([assets, onLoaded = std::move(onLoaded)] {
                            registerAssets(*assets);
                            onLoaded(assets);
                        }),
                        0);
}

void Main::registerAssets(AssetManager& assets) {
    Sheet sheet1 = loadSheet("atlas01");
    Sheet sheet2 = loadSheet("atlas02");

    std::vector<Xml> data;
    for (const char* name : kDataFiles) {
        const std::string path = std::string("assets/data/") + name + ".xml";
        auto root = Xml::parse(Assets::getText(path)).firstElement();
        if (!root) throw std::runtime_error(path + ": no root element");
        data.push_back(*root);
    }

    assets.addTexture("atlas01", sheet1.texture);
    assets.addTextureAtlas("atlas01", std::make_shared<TextureAtlas>(sheet1.texture, sheet1.description));
    assets.addTexture("atlas02", sheet2.texture);
    assets.addTextureAtlas("atlas02", std::make_shared<TextureAtlas>(sheet2.texture, sheet2.description));

    for (std::size_t i = 0; i < data.size(); ++i) assets.addXml(kDataFiles[i], data[i]);

    for (const auto& family : kSoundFamilies) {
        for (int number = 1; number <= family.count; ++number) {
            const std::string file = std::string("assets/audio/") + family.file + "-" + numbered(number) + ".ogg";
            assets.addSound(std::string(family.name) + "_" + std::to_string(number - 1), Assets::getSound(file));
        }
    }
    assets.addSound("son_bouton", Assets::getSound("assets/audio/ui click.ogg"));
    for (const char* type : kAmbiances) {
        const std::string file = std::string("assets/audio/ambiance loc-") + type + ".ogg";
        assets.addSound(std::string("ambiance_") + type, Assets::getSound(file));
    }
}

void Main::startGame(std::shared_ptr<AssetManager> assets) {
    std::static_pointer_cast<Interface>(mStageEngine->root())->start(std::move(assets));
}
