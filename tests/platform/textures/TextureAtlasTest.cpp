/*
 * Tests reading a texture atlas from its XML description of SubTexture regions, and how the asset
 * manager merges textures and atlases. The `atlas` helper wraps region markup in a TextureAtlas
 * root and builds the atlas on a given sheet. Faulty descriptions must throw
 * `std::invalid_argument` with a message naming the region and its line. The asset manager must
 * give directly added textures priority over atlas regions of the same name. It must also list
 * prefixed names sorted and without repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/lang/Xml.h"
#include "platform/textures/AssetManager.h"
#include "platform/textures/Texture.h"
#include "platform/textures/TextureAtlas.h"

namespace {
// Parses the wrapped markup and builds the atlas from its first element; the regions are read
// against `sheet`'s size.
std::shared_ptr<TextureAtlas> atlas(const std::shared_ptr<Texture>& sheet, const std::string& regions) {
    return std::make_shared<TextureAtlas>(sheet, *Xml::parse("<TextureAtlas imagePath='a.png'>" + regions + "</TextureAtlas>").firstElement());
}
}  // namespace

TEST(TextureAtlasTest, ReadsRegionsAndListsThemByName) {
    auto sheet = Texture::empty(256, 128);
    auto a = atlas(sheet,
                   "<SubTexture name='feu_02' x='10' y='20' width='30' height='40'/>"
                   "<SubTexture name='feu_01' x='0' y='0' width='5' height='6' frameX='-2' frameY='-3' frameWidth='9' frameHeight='9'/>"
                   "<SubTexture name='coeur' x='100' y='50' width='16' height='16'/>");
    auto feu2 = a->getTexture("feu_02");
    ASSERT_TRUE(feu2);
    EXPECT_EQ(feu2->region(), Rectangle(10, 20, 30, 40));
    // A region is a view onto the sheet itself, compared by address, not a copy of its pixels.
    EXPECT_EQ(&feu2->root(), sheet.get());
    EXPECT_EQ(a->getTexture("feu_01")->width(), 5);  // frame attributes are ignored
    EXPECT_EQ(a->getTexture("absent"), nullptr);
    // Sorted by name, not in document order, and "coeur" is left out by the prefix.
    EXPECT_EQ(a->getNames("feu"), (std::vector<std::string>{"feu_01", "feu_02"}));
    EXPECT_EQ(a->getTextures("feu").front(), a->getTexture("feu_01"));
    // No prefix lists every region.
    EXPECT_EQ(a->getNames().size(), 3u);

}

TEST(TextureAtlasTest, RefusesAFaultyDescriptionNamingTheRegionAndLine) {
    auto sheet = Texture::empty(256, 128);
    // Each pair is a region's markup and a part of the message it must raise. 1e999 overflows to
    // infinity and so is not finite, while 1e308 is finite but far past 256. 250 + 7 = 257 > 256
    // and 100 + 29 = 129 > 128 lie outside. A zero-sized region at the corner (256, 128) is
    // reported as too small.
    const std::pair<std::string, std::string> cases[] = {
        {"<SubTexture name='a' x='1' y='1' width='2'/>", "SubTexture \"a\" on line 2 has no height"},
        {"<SubTexture name='a' x='1' y='1' width='2' height='a'/>", "height \"a\" is not a finite number"},
        {"<SubTexture name='a' x='1' y='1' width='2' height='3px'/>", "height \"3px\" is not a finite number"},
        {"<SubTexture name='a' x='NaN' y='1' width='2' height='3'/>", "x \"NaN\" is not a finite number"},
        {"<SubTexture name='a' x='inf' y='1' width='2' height='3'/>", "x \"inf\" is not a finite number"},
        {"<SubTexture name='a' x='1e999' y='1' width='2' height='3'/>", "x \"1e999\" is not a finite number"},
        {"<SubTexture name='a' x='1' y='-4' width='2' height='3'/>", "y \"-4\" is negative"},
        {"<SubTexture name='a' x='1e308' y='1' width='2' height='3'/>", "lies outside the sheet (256 x 128 pixels)"},
        {"<SubTexture name='a' x='250' y='1' width='7' height='3'/>", "SubTexture \"a\" on line 2 lies outside"},
        {"<SubTexture name='a' x='0' y='100' width='7' height='29'/>", "lies outside"},
        {"<SubTexture name='a' x='0' y='0' width='2' height='3'/>\n<SubTexture name='a' x='4' y='0' width='2' height='3'/>",
         "SubTexture \"a\" on line 3: an earlier SubTexture has that name"},
        {"<SubTexture name='a' x='256' y='128' width='0' height='0'/>", "SubTexture \"a\" on line 2: 0 x 0 pixels, too small to show"},
        {"<SubTexture name='a' x='0' y='0' width='40' height='0.5'/>", "40 x 0.5 pixels, too small to show"},
        {"<SubTexture name='a' x='0' y='0' width='0' height='40'/>", "too small to show"},
        {"<SubTexture x='0' y='0' width='2' height='3'/>", "SubTexture on line 2 has no name"},
        {"<SubTextur name='a' x='0' y='0' width='2' height='3'/>", "<SubTextur> on line 2 is not a SubTexture"},
    };
    for (const auto& [regions, message] : cases) {
        try {
            atlas(sheet, "\n" + regions);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << regions;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // A root element other than TextureAtlas is refused too.
    EXPECT_THROW(TextureAtlas(sheet, *Xml::parse("<Atlas/>").firstElement()), std::invalid_argument);
    // Edges touching the sheet's and regions of a single pixel are fine.
    auto edges = atlas(sheet, "<SubTexture name='a' x='250' y='0' width='6' height='128'/><SubTexture name='b' x='255' y='127' width='1' height='1'/>");
    // 250 + 6 = 256 and 255 + 1 = 256, 127 + 1 = 128: a right or bottom edge equal to the sheet's
    // size still counts as inside.
    EXPECT_EQ(edges->getNames().size(), 2u);
}

TEST(AssetManagerTest, TexturesComeBeforeAtlasRegionsAndListsAreOrderedOnce) {
    auto sheet1 = Texture::empty(64, 64);
    auto sheet2 = Texture::empty(64, 64);
    AssetManager assets;
    // Stdout is captured to check that adding assets prints nothing while `verbose` is off.
    testing::internal::CaptureStdout();
    assets.addTexture("atlas01", sheet1);
    assets.addTextureAtlas("atlas01", atlas(sheet1,
                                            "<SubTexture name='feu_03' x='0' y='0' width='1' height='1'/>"
                                            "<SubTexture name='feu_01' x='1' y='0' width='1' height='1'/>"
                                            "<SubTexture name='bouton' x='2' y='0' width='1' height='1'/>"));
    assets.addTextureAtlas("atlas02", atlas(sheet2,
                                            "<SubTexture name='feu_02' x='0' y='0' width='2' height='2'/>"
                                            "<SubTexture name='feu_01' x='4' y='0' width='2' height='2'/>"));
    auto ownBouton = Texture::empty(7, 7);
    assets.addTexture("bouton", ownBouton);
    assets.addXml("xmlPersos", *Xml::parse("<persos><perso/></persos>").firstElement());
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(printed.empty());  // quiet unless verbose

    // "atlas01" names both a texture and an atlas; `getTexture` returns the added texture.
    EXPECT_EQ(assets.getTexture("atlas01"), sheet1);  // the whole sheet, not a region
    // The own "bouton" wins over the atlas region of that name, though it was added later.
    EXPECT_EQ(assets.getTexture("bouton"), ownBouton);
    // "feu_02" exists only in atlas02, so its root is sheet2, 64 pixels wide.
    EXPECT_EQ(assets.getTexture("feu_02")->root().pixelWidth(), 64);
    EXPECT_EQ(assets.getTexture("nothing"), nullptr);

    // "feu_01" lies in both atlases but is listed once, and names from both atlases are sorted
    // together.
    EXPECT_EQ(assets.getTextureNames("feu"), (std::vector<std::string>{"feu_01", "feu_02", "feu_03"}));
    auto feux = assets.getTextures("feu");
    ASSERT_EQ(feux.size(), 3u);
    EXPECT_EQ(feux[0], assets.getTexture("feu_01"));
    // The second entry is atlas02's "feu_02", 2 pixels wide.
    EXPECT_EQ(feux[1]->width(), 2);
    // Only the own texture is returned, not atlas01's "bouton" region as well.
    EXPECT_EQ(assets.getTextures("bou"), (std::vector<std::shared_ptr<Texture>>{ownBouton}));

    // Two textures: "atlas01" and "bouton"; atlases are counted apart.
    EXPECT_EQ(assets.numTextures(), 2);
    EXPECT_EQ(assets.numTextureAtlases(), 2);
    EXPECT_EQ(assets.numXmls(), 1);
    EXPECT_EQ(assets.numSounds(), 0);
    ASSERT_TRUE(assets.getXml("xmlPersos"));
    EXPECT_EQ(assets.getXml("xmlPersos")->nodeName(), "persos");
    EXPECT_FALSE(assets.getXml("xmlTextes"));
    EXPECT_EQ(assets.getSound("son_bouton"), nullptr);
    EXPECT_EQ(assets.getTextureAtlas("atlas02")->getNames().size(), 2u);

    assets.verbose = true;
    std::ostringstream log;
    std::ostream* const quiet = AssetManager::sLog;
    AssetManager::sLog = &log;
    assets.addTexture("t1", sheet1);
    assets.addSound("s1", nullptr);
    AssetManager::sLog = quiet;
    printed = log.str();
    // One line per addition, texture and sound alike, even for a null sound.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2);
    EXPECT_NE(printed.find("t1"), std::string::npos);
}
