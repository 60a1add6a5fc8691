// The right-hand pages as the book shows them, placed on the spine: the illustration page of
// each opponent after its entrance, with the hero carrying a word it took from a source; the
// introduction's tableau; the won and lost tableaux of each opponent.
#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"
#include "displayObjects/PageFinDroite.h"
#include "displayObjects/PageIllustration.h"
#include "lang/Math.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "shell/Constants.h"

namespace {

struct Opponent {
    std::string genre;
    int index;  // in the opponents file: 0-3 fairies, 4-7 ogres, 8-11 dragons, 12-15 witches
};
const Opponent kOpponents[] = {{"fee", 1}, {"ogre", 4}, {"dragon", 9}, {"sorciere", 13}};

void choose(const Opponent& opponent) {
    Constants::opposantGenre = opponent.genre;
    Constants::opposant = opponent.index;
    // Words of one byte per character, accents included, short and long.
    auto words = std::make_shared<std::vector<std::string>>(std::vector<std::string>{
        "lune", "chanter", "doux", "\xE9toile", "for\xEAt", "sourire", "papillon", "joyeux"});
    Constants::bonLexiqueVerbes = Constants::mauvaisLexiqueVerbes = Constants::bonLexiqueNoms =
        Constants::mauvaisLexiqueNoms = Constants::bonLexiqueAdjectifs = Constants::mauvaisLexiqueAdjectifs = words;
}

// Sends the hero to the first source whose word is shown, as a tap on that word would, lets it
// walk there and take the word, then walks it to a free spot between the sources and the
// opponent, where its label can be read alone.
void takeAWord(RenderStudio& studio, PageIllustration& page) {
    for (Generateur* source : {page.generateur0.get(), page.generateur1.get(), page.generateur2.get(),
                               page.generateur3.get()}) {
        if (!source->motTouchable) continue;
        const Rectangle onStage = source->spriteMot->getBounds(source->spriteMot->stage());
        page.hero->moveTouch(Point(onStage.x + onStage.width * 0.5, onStage.y + onStage.height * 0.5));
        studio.advance(1500);
        if (!page.hero->texteMot->text().empty()) break;
    }
    // Nothing under the label after the walk: give it a word with an accent.
    if (page.hero->texteMot->text().empty()) page.hero->changeText("\xE9toile", "nom");
    page.hero->moveTouch(page.localToGlobal(Point(0, -20)));
    studio.advance(1500);
}

RenderJobs::Add illustration("spread_illustration", [](RenderStudio& studio) {
    for (const Opponent& opponent : kOpponents) {
        choose(opponent);
        Math::seed(11);
        auto page = std::make_shared<PageIllustration>();
        page->setup();
        studio.canvas().addChild(page);
        page->apparitionIllustration();
        studio.onFrame([page] { page->update(); });
        studio.advance(2600);
        studio.save("spread_illustration_" + opponent.genre + "_entered");
        takeAWord(studio, *page);
        studio.save("spread_illustration_" + opponent.genre);
        studio.clear();
    }
});

void resultPage(RenderStudio& studio, const std::string& file) {
    auto page = std::make_shared<PageFinDroite>("fin");
    studio.canvas().addChild(page);
    studio.onFrame([page] { page->update(); });
    // Long enough for the hearts or the smoke to fill, and the frog to swell once.
    studio.advance(2700);
    studio.save(file);
    studio.clear();
}

RenderJobs::Add intro("spread_intro_right", [](RenderStudio& studio) {
    Constants::opposantGenre = "null";
    auto page = std::make_shared<PageFinDroite>("intro");
    studio.canvas().addChild(page);
    studio.onFrame([page] { page->update(); });
    studio.advance(1000);
    studio.save("spread_intro_right");
});

RenderJobs::Add results("spread_result", [](RenderStudio& studio) {
    for (const Opponent& opponent : kOpponents) {
        choose(opponent);
        Constants::fondFee = 0xE2DA91;  // as the fairy's game page left it
        Constants::scoreMin = 5;
        Constants::score = 5;
        resultPage(studio, "spread_result_" + opponent.genre + "_won");
        Constants::score = 4;
        resultPage(studio, "spread_result_" + opponent.genre + "_lost");
    }
});

}  // namespace
