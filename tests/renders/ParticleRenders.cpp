// The three emitters mid-flight: smoke, hearts, and the dust under a walking hero.
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/EmetteurPoussiere.h"
#include "displayObjects/EmetteurSimple.h"
#include "displayObjects/Hero.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

namespace {
std::shared_ptr<Sprite> panneau(RenderStudio& studio, double x, std::uint32_t couleur) {
    auto fond = std::make_shared<Quad>(440, 760, couleur);
    fond->setX(x);
    fond->setY(160);
    studio.canvas().addChild(fond);
    auto scene = std::make_shared<Sprite>();
    studio.canvas().addChild(scene);
    return scene;
}

RenderJobs::Add emitters("emitters", [](RenderStudio& studio) {
    studio.background(0xFBF4E8);

    // Smoke over a lost ogre, as the result page makes it.
    auto fumee = std::make_shared<EmetteurSimple>();
    panneau(studio, 15, 0x8998BF)->addChild(fumee);
    fumee->setup(std::make_shared<Point>(235, 760), Interface::assets()->getTexture("fumee"));

    // Hearts over a charmed opponent, coming fast after many good words.
    auto coeurs = std::make_shared<EmetteurCoeur>();
    panneau(studio, 480, 0xBC8FCC)->addChild(coeurs);
    coeurs->setup(std::make_shared<Point>(700, 760));
    for (int i = 0; i < 18; ++i) coeurs->reduitTimer();

    // Dust behind the hero walking across.
    auto page = panneau(studio, 945, 0x7DB38F);
    auto hero = std::make_shared<Hero>();
    hero->setup();
    hero->setX(1010);
    hero->setY(820);
    hero->limites = Rectangle(960, 170, 410, 740);
    page->addChild(hero);
    auto poussiere = std::make_shared<EmetteurPoussiere>();
    page->addChild(poussiere);
    poussiere->setup(hero);

    studio.onFrame([fumee, coeurs, hero, poussiere] {
        fumee->update();
        coeurs->update();
        hero->update();
        poussiere->update();
    });
    studio.advance(4000);
    hero->moveTouch(Point(1330, 300));
    studio.advance(300);
    studio.save("emitters");
    // Closer, to judge the particle pictures: the dust, then the smoke and the hearts.
    Sprite& canvas = studio.canvas();
    canvas.setScaleX(2);
    canvas.setScaleY(2);
    canvas.setX(700 - 2 * hero->x());
    canvas.setY(540 - 2 * hero->y());
    studio.save("emitters_close_dust");
    canvas.setX(700 - 2 * 467);
    canvas.setY(540 - 2 * 720);
    studio.save("emitters_close_smoke_hearts");
});
}  // namespace
