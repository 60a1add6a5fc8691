/*
 * Loads the game's assets once per process: each atlas image is decoded to pixels and paired with
 * its XML description, the seven data files are parsed into the same new AssetManager, which then
 * becomes Interface::sAssets, and the two fonts are registered. The early return makes later calls
 * cost nothing, so each benchmark can call it before use.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/app/Assets.h"
#include "platform/app/LibraryRegistry.h"
#include "platform/lang/Xml.h"
#include "platform/render/Font.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "platform/textures/Texture.h"
#include "platform/textures/TextureAtlas.h"

// The two built atlases, with their pixels, and the data files, as the game's shared asset
// store, and the game's two fonts; no sounds (the figures then stay silent).
inline void loadGameAssets() {
    // A store already in place skips everything below, font registration included.
    if (Interface::sAssets) return;
    LibraryRegistry::defaultRootPath = std::string(VERBOLUNE_TEST_ASSETS) + "/../";
    auto assets = std::make_shared<AssetManager>();
    for (const std::string name : {"atlas01", "atlas02"}) {
        BitmapData image = Assets::decodeImage(Assets::resolve("assets/textures/" + name + ".png"));
        // The decoded pixels are moved into the texture rather than copied.
        auto texture = Texture::fromPixels(image.width, image.height, std::move(image.pixels));
        auto description = Xml::parse(Assets::getText("assets/textures/" + name + ".xml")).firstElement();
        assets->addTextureAtlas(name, std::make_shared<TextureAtlas>(texture, *description));
    }
    for (const std::string name : {"xmlTextes", "xmlPersos", "xmlLexiqueNomsMasculins", "xmlLexiqueNomsFeminins",
                                   "xmlLexiqueVerbes", "xmlLexiqueAdjectifsMasculins", "xmlLexiqueAdjectifsFeminins"})
        assets->addXml(name, *Xml::parse(Assets::getText("assets/data/" + name + ".xml")).firstElement());
    // Set only after every atlas and data file is added, so if a load throws, the guard stays open
    // and the next call retries.
    Interface::sAssets = assets;
    const std::string fonts = std::string(VERBOLUNE_TEST_ASSETS) + "/fonts/";
    Font::registerFont("Quicksand Bold", fonts + "Quicksand-Bold.ttf");
    Font::registerFont("Quicksand Regular", fonts + "Quicksand-Regular.ttf");
}
