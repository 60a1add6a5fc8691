// Tavrolin: his walking frames, his head alone, and a walk over a page with a word.
#include <cmath>
#include <numbers>
#include <string>

#include "platform/animation/Juggler.h"

#include "platform/display/Image.h"
#include "platform/animation/MovieClip.h"
#include "platform/display/Sprite.h"
#include "displayObjects/EmetteurPoussiere.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"
#include "renders/BookSpread.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

namespace {
// A right-hand page as the game lays it out; returns its centre, the game page's (0, 0).
std::shared_ptr<Sprite> rightPage(RenderStudio& studio, std::uint32_t tint) {
    auto page = std::make_shared<Image>(Interface::assets()->getTexture("page_droite"));
    page->setColor(0xFBF4E8);
    page->setScaleX(-1);
    page->setX(699 + page->width());
    page->setY((1080 - page->height()) / 2);
    studio.canvas().addChild(page);
    auto fond = std::make_shared<Image>(Interface::assets()->getTexture("fond_blanc"));
    fond->alignPivot();
    fond->setColor(tint);
    fond->setX(699 + page->width() / 2);
    fond->setY(540);
    studio.canvas().addChild(fond);
    auto centre = std::make_shared<Sprite>();
    centre->setX(699 + page->width() / 2);
    centre->setY(540);
    studio.canvas().addChild(centre);
    return centre;
}

RenderJobs::Add frames("hero_frames", [](RenderStudio& studio) {
    studio.background(0xFBF4E8);
    const auto names = Interface::assets()->getTextureNames("animpersoVertical");
    double x = 60;
    for (const auto& name : names) {
        auto frame = std::make_shared<Image>(Interface::assets()->getTexture(name));
        frame->setScaleX(0.7);
        frame->setScaleY(0.7);
        frame->setX(x);
        frame->setY(120);
        studio.canvas().addChild(frame);
        x += frame->width() + 20;
    }
    // As the introduction page shows it, and the head the snail wears.
    auto intro = std::make_shared<Image>(Interface::assets()->getTexture("animpersoVertical_05"));
    intro->setScaleX(0.8);
    intro->setScaleY(0.8);
    intro->setX(60);
    intro->setY(400);
    studio.canvas().addChild(intro);
    auto tete = std::make_shared<Image>(Interface::assets()->getTexture("perso_tete"));
    tete->setX(260);
    tete->setY(480);
    studio.canvas().addChild(tete);
    // The clip as the hero plays it, caught at every frame.
    auto clip = std::make_shared<MovieClip>(Interface::assets()->getTextures("animpersoVertical"), 20);
    clip->setScaleX(1.4);
    clip->setScaleY(1.4);
    clip->setX(900);
    clip->setY(400);
    studio.canvas().addChild(clip);
    Constants::_juggler->add(clip);
    studio.advance(130);
    studio.save("hero_frames");
});

RenderJobs::Add walk("hero_walk", [](RenderStudio& studio) {
    studio.background(0x23203D);
    auto page = rightPage(studio, 0xA9E1BA);
    // The four sources on their ring, to see the hero beside them, with words of a fairy's
    // chapter.
    drawOpponent("fee", 2);
    for (int k = 0; k < 4; ++k) {
        auto source = std::make_shared<Generateur>();
        source->setup(k);
        const double angle = 0.6 + k * std::numbers::pi / 2;
        source->setX(std::cos(angle) * 150);
        // The creature's feet half its height above its point of the ring, as the page puts them.
        source->setY(std::sin(angle) * 150 + 280 - source->creature()->height() * 0.5);
        if (source->x() < 0) source->creature()->setScaleX(-source->creature()->scaleX());
        source->setAlpha(1);
        page->addChild(source);
    }
    auto hero = std::make_shared<Hero>();
    hero->setup();
    hero->setY(210);
    // The two pages, less half the hero's width at each outer edge, as the page sets them.
    const double demiCorps = hero->heroIdle->width() * 0.5;
    hero->limites = Rectangle(81 + demiCorps, 53, 1238 - 2 * demiCorps, 973);
    page->addChild(hero);
    auto poussiere = std::make_shared<EmetteurPoussiere>();
    poussiere->setup(hero);
    page->addChild(poussiere);
    hero->changeText("ch\xE2teau", "nom");
    studio.onFrame([hero, poussiere] {
        hero->update();
        poussiere->update();
    });
    studio.advance(1500);
    studio.save("hero_standing_on_page");
    hero->moveTouch(Point(840, 380));
    studio.advance(330);
    studio.save("hero_walking_on_page");
    studio.advance(1500);
    studio.save("hero_stopped_on_page");
});
}  // namespace
