/*
 * Starts the game inside the window. start fits the logical stage to the window and creates the
 * stage engine with an Interface root. Once the root exists, loadAssets waits one turn of the
 * loop, reads and checks every sheet and data file, and fills a new store; startGame then hands
 * that store to the root. One more turn later, checkTexts checks the fonts and the poem page's
 * layout. Each fault is raised inside ErrorContext::within, so its message names the asset file it
 * comes from.
 */
#include "app/Main.h"

#include <algorithm>
#include <string>

#include "platform/app/AppStage.h"
#include "app/AssetFiles.h"
#include "platform/app/Assets.h"
#include "platform/app/Capabilities.h"
#include "app/ManifestResources.h"
#include "displayObjects/Poesie.h"
#include "platform/time/OneShotTimer.h"
#include "app/RequiredRegions.h"
#include "platform/display/Stage.h"
#include "platform/engine/StageEngine.h"
#include "platform/geom/RectangleUtil.h"
#include "platform/lang/ErrorContext.h"
#include "platform/lang/Xml.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "platform/textures/Texture.h"
#include "platform/textures/TextureAtlas.h"
#include "utils/GameData.h"

namespace {
// A data document and what its readers need of it, checked at load.
struct DataFile {
    const char* name;
    void (*check)(const Xml& root);  // null: parsed only
};

constexpr DataFile kDataFiles[] = {
    {"xmlTextes", &GameData::checkStanzas},
    {"xmlPersos", &GameData::checkOpponents},
    {"xmlLexiqueNomsMasculins", &GameData::checkWordList},
    {"xmlLexiqueNomsFeminins", &GameData::checkWordList},
    {"xmlLexiqueVerbes", &GameData::checkWordList},
    {"xmlLexiqueAdjectifsMasculins", &GameData::checkWordList},
    {"xmlLexiqueAdjectifsFeminins", &GameData::checkWordList},
};

// The root element of an XML asset file. Faults name the file (and the line where it applies).
Xml readXml(const std::string& path) {
    const std::string text = Assets::getText(path);
    // Parsing runs inside the file's context, so a syntax fault carries the resolved path.
    return ErrorContext::within(Assets::resolve(path), [&] {
        const Xml document = Xml::parse(text);
        // Only the document's top-level nodes are checked, and the first document type declaration
        // found stops the load.
        for (const Xml& node : document.children())
            if (node.nodeType() == XmlType::DocType)
                throw XmlError("line " + std::to_string(node.line()) +
                               ": a document type declaration; its entities would not be expanded");
        return *document.firstElement();  // the parser refuses a document without one
    });
}

struct Sheet {
    std::shared_ptr<Texture> texture;
    std::string imagePath;
    std::string descriptionPath;
    Xml description;
};

Sheet loadSheet(const std::string& name) {
    const std::string imagePath = AssetFiles::sheetPicture(name);
    BitmapData image = Assets::getBitmapData(imagePath);
    // Refused now, naming the file, rather than when it is first drawn.
    const int largest = StageEngine::current() ? StageEngine::current()->largestTexture() : 0;
    // For example, with a 4096 limit, a 5000 x 2000 picture has 5000 as its larger side and is
    // refused.
    if (largest > 0 && std::max(image.width, image.height) > largest)
        throw std::runtime_error("cannot read image \"" + Assets::resolve(imagePath) + "\": " +
                                 std::to_string(image.width) + " x " + std::to_string(image.height) +
                                 " pixels, larger than this GPU's largest texture (" + std::to_string(largest) +
                                 " on a side)");
    // Nothing reads a sheet's pixels back: they go once they are on the GPU.
    auto texture = Texture::fromBitmapData(std::move(image), Texture::AfterUpload::ReleasePixels);
    const std::string descriptionPath = "assets/textures/" + name + ".xml";
    // The description is read after the texture is made, so a fault in the picture is reported
    // before any fault in its XML.
    return {texture, imagePath, descriptionPath, readXml(descriptionPath)};
}

// A region outside the sheet may be the picture's fault as well as the description's: name both.
std::shared_ptr<TextureAtlas> makeAtlas(const Sheet& sheet) {
    return ErrorContext::within(
        Assets::resolve(sheet.descriptionPath) + " (regions of " + Assets::resolve(sheet.imagePath) + ")",
        [&] { return std::make_shared<TextureAtlas>(sheet.texture, sheet.description); });
}

// Every region the game fetches by name, checked once here rather than when a page first needs it.
void checkRequiredRegions(const AssetManager& assets, const Sheet& sheet1, const Sheet& sheet2) {
    const std::vector<std::string> missing = RequiredRegions::missingIn(assets);
    if (missing.empty()) return;
    std::string names;
    // Joins the missing entries, quoted: {"coeur", "feu*"} gives "coeur", "feu*" with the quotes
    // kept.
    for (const std::string& name : missing) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    throw std::runtime_error(Assets::resolve(sheet1.descriptionPath) + " and " +
                             Assets::resolve(sheet2.descriptionPath) + ": no region " + names);
}
}  // namespace

Main::~Main() = default;

void Main::start() {
    // start must only be called while Main is on a stage, because stage() is dereferenced without
    // a check.
    AppStage& appStage = *stage();
    Rectangle viewPort = RectangleUtil::fit(Rectangle(0, 0, Constants::GameWidth, Constants::GameHeight),
                                            Rectangle(0, 0, appStage.stageWidth(), appStage.stageHeight()));
    StageEngine::multitouchEnabled = true;
    StageEngine::handleLostContext = true;
    mStageEngine = std::make_unique<StageEngine>([] { return std::make_shared<Interface>(); }, appStage, viewPort);
    // The engine's stage stays at the logical size whatever the window is; only the viewport
    // scales.
    mStageEngine->stage().setStageWidth(Constants::GameWidth);
    mStageEngine->stage().setStageHeight(Constants::GameHeight);
    mStageEngine->enableErrorChecking = Capabilities::isDebugger;
    // Loading waits for the root, because startGame casts mStageEngine->root().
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
    // Takes the engine's viewport by reference and overwrites its x and y to centre it. For
    // example, a window width of 1000 and a viewport width of 800 give x = 100; if the viewport is
    // wider than the window, x is clamped to 0.
    Rectangle& applied = mStageEngine->viewPort();
    applied.x = std::max(0.0, (w - applied.width) * 0.5);
    applied.y = std::max(0.0, (h - applied.height) * 0.5);
}

void Main::loadAssets(Callback<std::shared_ptr<AssetManager>> onLoaded) {
    auto assets = std::make_shared<AssetManager>();
    assets->verbose = Capabilities::isDebugger;
    // A delay of 0 still runs on a later turn. The lambda holds its own copy of the store pointer,
    // which keeps the store alive until then.
    OneShotTimer::delay(Callback<>::unowned([assets, onLoaded = std::move(onLoaded)] {
                            registerAssets(*assets);
                            // onLoaded runs before checkTexts is scheduled, so the root already
                            // holds the store when the texts are checked.
                            onLoaded(assets);
                            // The cover draws no text: its fonts, and the texts measured with
                            // them, are checked once it is shown.
                            OneShotTimer::delay(Callback<>::unowned(&Main::checkTexts), 0);
                        }),
                        0);
}

void Main::checkTexts() {
    ManifestResources::checkFonts();
    // The layout check's faults name both data files it reads.
    ErrorContext::within(Assets::resolve("assets/data/xmlTextes.xml") + " with the titles of " +
                             Assets::resolve("assets/data/xmlPersos.xml"),
                         &Poesie::verifieMiseEnPage);
}

void Main::registerAssets(AssetManager& assets) {
    // Both sheets and all the data files are read and checked before anything is added, so a bad
    // file stops the load with the store still empty.
    Sheet sheet1 = loadSheet("atlas01");
    Sheet sheet2 = loadSheet("atlas02");

    std::vector<Xml> data;
    for (const DataFile& file : kDataFiles) {
        const std::string path = std::string("assets/data/") + file.name + ".xml";
        Xml root = readXml(path);
        // The check runs inside the file's context, so its faults name that file.
        if (file.check) ErrorContext::within(Assets::resolve(path), [&] { file.check(root); });
        data.push_back(root);
    }

    assets.addTexture("atlas01", sheet1.texture);
    assets.addTextureAtlas("atlas01", makeAtlas(sheet1));
    assets.addTexture("atlas02", sheet2.texture);
    assets.addTextureAtlas("atlas02", makeAtlas(sheet2));
    // The check runs only after both atlases are added, because it looks the regions up in the
    // store.
    checkRequiredRegions(assets, sheet1, sheet2);

    // data was filled in kDataFiles order, one entry per file, so index i pairs each root with its
    // name.
    for (std::size_t i = 0; i < data.size(); ++i) assets.addXml(kDataFiles[i].name, data[i]);

    // Sounds are loaded last, so a broken sheet or data file is reported before any audio is read.
    for (const AssetFiles::Sound& sound : AssetFiles::sounds()) assets.addSound(sound.name, Assets::getSound(sound.path, sound.streamed));
}

void Main::startGame(std::shared_ptr<AssetManager> assets) {
    // The static cast is valid because the factory passed to the engine in start always makes an
    // Interface.
    std::static_pointer_cast<Interface>(mStageEngine->root())->start(std::move(assets));
}
