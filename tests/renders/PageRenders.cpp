// The left pages of the book (introduction, results, poem) and the two panels, on the open book.
#include <string>

#include "display/Image.h"
#include "display/Sprite.h"
#include "displayObjects/PageFinGauche.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/RetourMenuScreen.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "textures/AssetManager.h"

namespace {

std::shared_ptr<Image> picture(const std::string& name) {
    return std::make_shared<Image>(Interface::assets()->getTexture(name));
}

// The open book as the book scene lays it out: both halves of the back cover, the right page's
// background and a blank right page.
void openBook(RenderStudio& studio) {
    Sprite& canvas = studio.canvas();
    auto dosGauche = picture("couverture_dos");
    dosGauche->setPivotX(dosGauche->width());
    dosGauche->setPivotY(dosGauche->height() * 0.5);
    dosGauche->setX(700);
    dosGauche->setY(540);
    canvas.addChild(dosGauche);
    auto dosDroite = picture("couverture_dos");
    dosDroite->setScaleX(-1);
    dosDroite->setPivotX(dosDroite->width());
    dosDroite->setPivotY(dosDroite->height() * 0.5);
    dosDroite->setX(700);
    dosDroite->setY(540);
    canvas.addChild(dosDroite);
    auto droite = picture("page_droite");
    droite->setColor(0xFBF4E8);
    droite->setScaleX(-1);
    droite->setX(699 + droite->width());
    droite->setY((1080 - droite->height()) / 2);
    canvas.addChild(droite);
}

void leftPage(RenderStudio& studio, std::shared_ptr<DisplayObject> page, const std::string& file) {
    openBook(studio);
    studio.canvas().addChild(std::move(page));
    studio.advance(100);
    studio.save(file);
}

RenderJobs::Add intro("pages_intro_left", [](RenderStudio& studio) {
    leftPage(studio, std::make_shared<PageFinGauche>("intro"), "pages_intro_left");
});

RenderJobs::Add results("pages_result_left", [](RenderStudio& studio) {
    for (const char* genre : {"dragon", "fee", "ogre", "sorciere"}) {
        for (const bool won : {true, false}) {
            Constants::opposantGenre = genre;
            Constants::scoreMin = 5;
            Constants::score = won ? 5 : 4;
            leftPage(studio, std::make_shared<PageFinGauche>("fin"),
                     std::string("pages_result_left_") + genre + (won ? "_won" : "_lost"));
            studio.clear();
        }
    }
});

template <class Panel>
void panelOverIntro(RenderStudio& studio, const std::string& file) {
    openBook(studio);
    studio.canvas().addChild(std::make_shared<PageFinGauche>("intro"));
    auto panel = std::make_shared<Panel>();
    studio.canvas().addChild(panel);
    Constants::pause = true;
    panel->ouvrir();
    studio.advance(600);
    studio.save(file);
    Constants::pause = false;
}

RenderJobs::Add help("pages_panel_help",
                     [](RenderStudio& studio) { panelOverIntro<PauseScreen>(studio, "pages_panel_help"); });
RenderJobs::Add leave("pages_panel_leave",
                      [](RenderStudio& studio) { panelOverIntro<RetourMenuScreen>(studio, "pages_panel_leave"); });

}  // namespace
