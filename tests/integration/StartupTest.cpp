/*
 * Integration tests of the game's start: the fixture's turns from preloading to the root and then
 * the assets, the asset store's contents and short names, the view port under resizes and full
 * screen, and start-ups over a copied assets folder with one file removed or cut short. Tests on
 * GameFixture use its harness and boot(). The plain Startup tests build their own Harness over
 * configOverCopy and call ApplicationMain::setup before advancing frames. The RequiredRegions test
 * builds atlases in memory and runs no game.
 */
#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>

#include "harness/GameFixture.h"
#include "app/Main.h"
#include "app/RequiredRegions.h"
#include "harness/ScratchPath.h"
#include "platform/textures/TextureAtlas.h"
#include "platform/display/Stage.h"
#include "platform/textures/Texture.h"
#include "platform/engine/StageEngine.h"
#include "platform/events/Event.h"
#include "platform/textures/AssetManager.h"

namespace {
// One window size and the view port rectangle (x, y, w, h) the engine must report for it.
struct ViewPortCase {
    int width, height;
    double x, y, w, h;
};
}  // namespace

TEST_F(GameFixture, RegistrationRunsOnATurnAfterRootCreated) {
    EXPECT_EQ(harness->engine(), nullptr);  // the document comes once preloading is done
    // Each turn moves one step: the engine with no root, then the root with no assets, then the
    // assets and the main menu.
    harness->turn();
    StageEngine* engine = harness->engine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->root(), nullptr);  // never inside the start
    EXPECT_EQ(engine->stage().stageWidth(), 1400);
    EXPECT_EQ(engine->stage().stageHeight(), 1080);

    bool assetsAtRootCreated = true;
    // The flag starts true, so a listener that never runs also fails the EXPECT_FALSE below.
    engine->addEventListener("rootCreated", Listener::unowned([&](Event&) { assetsAtRootCreated = Interface::assets() != nullptr; }));
    harness->turn();
    ASSERT_NE(engine->root(), nullptr);
    EXPECT_FALSE(assetsAtRootCreated);
    EXPECT_EQ(Interface::assets(), nullptr);
    harness->turn();
    ASSERT_NE(Interface::assets(), nullptr);
    EXPECT_NE(root().mMainMenu, nullptr);
}

TEST_F(GameFixture, StoreHoldsEveryAssetUnderItsShortName) {
    boot();
    AssetManager& assets = *Interface::assets();
    EXPECT_EQ(assets.numTextures(), 2);
    EXPECT_EQ(assets.numTextureAtlases(), 2);
    EXPECT_EQ(assets.numXmls(), 7);
    EXPECT_EQ(assets.numSounds(), 94);

    const std::pair<const char*, int> families[] = {
        {"perso_bruit_papier_", 20}, {"perso_bruit_dragon_", 6}, {"perso_bruit_fee_", 8},
        {"perso_bruit_ogre_", 18},   {"perso_bruit_sorciere_", 10}, {"son_page_", 2},
        {"generateur_fee_", 8},      {"generateur_dragon_", 5},  {"generateur_ogre_", 6},
        {"generateur_sorciere_", 6},
    };
    // Each prefix takes indices 0 to count-1, e.g. "son_page_0" and "son_page_1"; the families
    // give 89 sounds, and the four ambiances and "son_bouton" bring the total to the 94 counted
    // above.
    for (const auto& [prefix, count] : families)
        for (int i = 0; i < count; ++i)
            EXPECT_NE(assets.getSound(prefix + std::to_string(i)), nullptr) << prefix << i;
    for (const char* type : {"dragon", "fee", "ogre", "sorciere"})
        EXPECT_NE(assets.getSound(std::string("ambiance_") + type), nullptr) << type;
    EXPECT_NE(assets.getSound("son_bouton"), nullptr);

    // The whole sheet, not a region of that name; XML as root elements.
    EXPECT_EQ(assets.getTexture("atlas01")->width(), assets.getTexture("atlas01")->root().pixelWidth());
    EXPECT_EQ(assets.getXml("xmlPersos")->nodeType(), XmlType::Element);
    EXPECT_EQ(assets.getXml("xmlPersos")->elements().size(), 16u);
    EXPECT_NE(assets.getTexture("couverture"), nullptr);
}

TEST_F(GameFixture, ViewPortFollowsEveryResize) {
    boot();
    // The scale is min(width/1400, height/1080, 1) and the port is centred: 900x900 gives
    // 0.642857, height 694.2857 and y (900-694.2857)/2 = 102.857; 2560x1440 caps the scale at 1,
    // so x = 580 and y = 180; 1366x768 gives 0.71111, width 995.556 and x 185.222.
    const ViewPortCase cases[] = {
        {900, 900, 0, 102.857142857, 900, 694.285714286},
        {1920, 1080, 260, 0, 1400, 1080},
        {2560, 1440, 580, 180, 1400, 1080},
        {1400, 2000, 0, 460, 1400, 1080},
        {1366, 768, 185.222222222, 0, 995.555555556, 768},
        {700, 1080, 0, 270, 700, 540},
    };
    for (const auto& c : cases) {
        harness->resize(c.width, c.height);
        const Rectangle& v = harness->engine()->viewPort();
        EXPECT_NEAR(v.x, c.x, 1e-6) << c.width << "x" << c.height;
        EXPECT_NEAR(v.y, c.y, 1e-6) << c.width << "x" << c.height;
        EXPECT_NEAR(v.width, c.w, 1e-6) << c.width << "x" << c.height;
        EXPECT_NEAR(v.height, c.h, 1e-6) << c.width << "x" << c.height;
    }
}

TEST_F(GameFixture, FullScreenButtonTogglesAndTheViewPortFollows) {
    boot();
    AppStage& appStage = harness->appStage();
    root().toggleFullscreen();
    harness->advanceFrames(2);
    EXPECT_EQ(appStage.displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
    const Rectangle& v = harness->engine()->viewPort();
    // The same formula as the resize cases, applied to whatever stage size full screen gives.
    const double scale = std::min({appStage.stageWidth() / 1400.0, appStage.stageHeight() / 1080.0, 1.0});
    EXPECT_NEAR(v.width, 1400 * scale, 1e-6);
    EXPECT_NEAR(v.x, std::max(0.0, (appStage.stageWidth() - v.width) / 2), 1e-6);

    root().toggleFullscreen();
    harness->advanceFrames(2);
    EXPECT_EQ(appStage.displayState(), StageDisplayState::NORMAL);
}

namespace {
// A fresh copy of the built assets folder under a folder of the temporary directory, and the
// start-up configuration that reads it.
AppConfig configOverCopy(const std::filesystem::path& copy) {
    namespace fs = std::filesystem;
    // The folder is emptied first so the copy never keeps files from an earlier run.
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(fs::path(Harness::assetRoot()) / "assets", copy / "assets", fs::copy_options::recursive);
    AppConfig config = ApplicationMain::config();
    config.rootPath = copy.string() + "/";
    return config;
}
}  // namespace

TEST(Startup, MissingAssetStopsTheStartNamingTheFile) {
    namespace fs = std::filesystem;
    const fs::path copy = scratchPath("verbolune-missing-asset");
    const AppConfig config = configOverCopy(copy);
    // Only this sound is removed, so the error must name it.
    fs::remove(copy / "assets/audio/spawner loc-ogre-003.ogg");
    {
        // The harness lives in its own block so it is destroyed before the copy is removed.
        Harness harness(config);
        ApplicationMain::setup(harness.app(), config);
        try {
            // Four frames must be enough for the start to reach the missing file and throw.
            harness.advanceFrames(4);
            FAIL() << "the start went on without a sound file";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("spawner loc-ogre-003.ogg"), std::string::npos) << error.what();
        }
        // A failed start leaves the asset store unset.
        EXPECT_EQ(Interface::assets(), nullptr);
    }
    fs::remove_all(copy);
}

// The cover does not wait for the sounds; a sound that fails once it is shown still stops the
// game, naming its file.
TEST(Startup, ADamagedSoundStopsTheGameEvenOnceTheCoverIsShown) {
    namespace fs = std::filesystem;
    const fs::path copy = scratchPath("verbolune-damaged-sound");
    const AppConfig config = configOverCopy(copy);
    const fs::path sound = copy / "assets/audio/ambiance loc-ogre.ogg";
    // Halving the file keeps its name but cuts its data short.
    fs::resize_file(sound, fs::file_size(sound) / 2);
    {
        Harness harness(config);
        ApplicationMain::setup(harness.app(), config);
        bool coverShown = false;
        try {
            // Up to 300 frames with 5 ms sleeps, about 1.5 s of real time, for the damaged sound
            // to be reached after the cover is shown.
            for (int i = 0; i < 300; ++i) {
                harness.advanceFrames(1);
                // The cover counts as shown once the asset store is set.
                coverShown = coverShown || Interface::assets() != nullptr;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            FAIL() << "the game went on with a damaged sound";
        } catch (const std::runtime_error& error) {
            // The message must hold the file name, its closing quote and "cut short".
            EXPECT_NE(std::string(error.what()).find("ambiance loc-ogre.ogg\": cut short"), std::string::npos)
                << error.what();
        }
        EXPECT_TRUE(coverShown);
        // The game stopped with its assets set, so the store is cleared by hand.
        Interface::sAssets = nullptr;
    }
    fs::remove_all(copy);
}

TEST(RequiredRegions, EveryEntryIsAnsweredByAnAtlasRegion) {
    // An atlas holding exactly what the list asks for (a prefix entry by one region).
    std::string regions;
    int x = 0;
    for (const std::string& entry : RequiredRegions::names()) {
        // A prefix entry "name*" is answered by a region "name01"; every other entry by a region
        // of its own name.
        const std::string name = entry.ends_with('*') ? entry.substr(0, entry.size() - 1) + "01" : entry;
        regions += "<SubTexture name='" + name + "' x='" + std::to_string(x++) + "' y='0' width='1' height='1'/>";
    }
    // Each region takes the next x, so the sheet is one pixel high and one pixel wide per entry.
    auto sheet = Texture::empty(x, 1);
    auto atlas = [&](const std::string& subTextures) {
        return std::make_shared<TextureAtlas>(sheet, *Xml::parse("<TextureAtlas>" + subTextures + "</TextureAtlas>").firstElement());
    };
    AssetManager complete;
    complete.addTextureAtlas("atlas01", atlas(regions));
    EXPECT_TRUE(RequiredRegions::missingIn(complete).empty());

    AssetManager empty;
    empty.addTextureAtlas("atlas01", atlas(""));
    // An atlas with no regions reports every entry missing, in the list's order.
    EXPECT_EQ(RequiredRegions::missingIn(empty), RequiredRegions::names());
}
