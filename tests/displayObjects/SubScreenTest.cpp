// The help and leave panels: their texts and buttons, the veil, opening on pause time and
// closing on game time with the callback after the hiding.
#include <algorithm>

#include "displayObjects/PageFixture.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/RetourMenuScreen.h"

namespace {

// Written with escapes, apart from the code, so that a look-alike character cannot slip in:
// \u2019 is the typographic apostrophe, \u2026 the ellipsis, \u00ab \u00bb the guillemets.
const std::string kAide =
    "Tavrolin doit attraper les mots qui apparaissent aux pieds de l\u2019ogre, de la f\u00e9e, du dragon ou de la "
    "sorci\u00e8re et les glisser dans le po\u00e8me qui attend sur la page de gauche !\n\n\n\n\n\n\n\n\n\n\n\n"
    "Attention, chaque \u00ab m\u00e9chant \u00bb a ses pr\u00e9f\u00e9rences\u2026 certains pr\u00e9f\u00e8rent "
    "entendre une lettre ou une syllabe particuli\u00e8rement douce \u00e0 leurs oreilles, d\u2019autres "
    "n\u2019aiment que les mots courts\u2026";
// The \x27 escapes are each closed off from the next letter by ending the literal, because a hex
// escape takes in every hex digit that follows it, and the "a" of "aventure" and the "e" of "est"
// are hex digits.
const std::string kRetour =
    "L\x27ogre, le dragon, la f\u00e9e ou la sorci\u00e8re ont encore une grosse envie de po\u00e9sie.\n\n"
    "Mais est-ce que Tavrolin repartira pour l\x27" "aventure ?\n\n"
    "R\u00e9-ouvrir le grand livre des contes pour affronter les monstres et tenter de les amadouer par les mots "
    "doux dont ils raffolent ; c\x27" "est un jeu dangereux.\n\n"
    "Alors, pr\u00eat pour une nouvelle partie de verbolune ?";

// Gives each test two helpers: show adds a new panel to the fixture's scene so that it takes part
// in drawing and touches, and veil reads the panel's first child as its veil.
class SubScreenTest : public PageFixture {
protected:
    template <class Panel>
    std::shared_ptr<Panel> show() {
        auto panel = std::make_shared<Panel>();
        scene->addChild(panel);
        return panel;
    }
    // Casts without checking, so it relies on the veil staying child 0 of the panel, with UI at
    // index 1 as the hidden-panel test checks.
    static Quad& veil(SubScreen& panel) { return static_cast<Quad&>(*panel.getChildAt(0)); }
};

TEST_F(SubScreenTest, TextsAndButtonsAreTheBooksOwn) {
    PauseScreen help;
    RetourMenuScreen leave;
    EXPECT_EQ(help.texte->text(), kAide);
    // Together with the next check, this pins the help text's longest run of line feeds to exactly
    // twelve: a run of 12 is found, and a run of 13 is not.
    EXPECT_NE(help.texte->text().find(std::string(12, '\n')), std::string::npos);
    EXPECT_EQ(help.texte->text().find(std::string(13, '\n')), std::string::npos);
    EXPECT_EQ(leave.texte->text(), kRetour);
    // The leave text must use only the plain apostrophe, unlike the help text.
    EXPECT_EQ(leave.texte->text().find("\u2019"), std::string::npos);

    struct Expected {
        Button& button;
        const char* label;
        const char* name;
        double x;
    };
    // The buttons share one baseline, half the panel picture's height minus 100; a picture 600
    // high would put them at y = 200.
    const double lowLine = Image(Interface::assets()->getTexture("substateBG")).height() * 0.5 - 100;
    // Each row gives a button with its label, its name and its x; "non" and "oui" sit 100 to
    // either side of the centre, and "fermer" sits on it.
    for (const Expected& e : {Expected{*help.bouton, "fermer", "boutonFermerSubScreen", 0},
                              Expected{*leave.bouton, "non", "boutonFermerSubScreen", 100},
                              Expected{*leave.boutonMenu, "oui", "boutonRetourMenu", -100}}) {
        SCOPED_TRACE(e.label);
        EXPECT_EQ(e.button.text(), e.label);
        EXPECT_EQ(e.button.name(), e.name);
        EXPECT_EQ(e.button.fontName(), "Quicksand Bold");
        EXPECT_EQ(e.button.fontSize(), 45);
        EXPECT_EQ(e.button.fontColor(), 0x23203Du);
        EXPECT_EQ(e.button.upStateImage()->alpha(), 0);
        EXPECT_FALSE(e.button.useHandCursor());
        EXPECT_EQ(e.button.x(), e.x);
        EXPECT_EQ(e.button.y(), lowLine);
    }
    // Texts are Regular 25, 1000 wide, centred on the panel's centre.
    for (SubScreen* panel : {static_cast<SubScreen*>(&help), static_cast<SubScreen*>(&leave)}) {
        EXPECT_EQ(panel->texte->fontName(), "Quicksand Regular");
        EXPECT_EQ(panel->texte->width(), 1000);
        // The bounds are taken in UI's own space, so a text centred on the panel has its box
        // centre at (0, 0).
        const Rectangle box = panel->texte->getBounds(panel->UI.get());
        EXPECT_NEAR(box.x + box.width / 2, 0, 1e-9);
        EXPECT_NEAR(box.y + box.height / 2, 0, 1e-9);
    }
}

// The help text's run of line feeds leaves a band in which "tuto02" lies without touching a line;
// both texts and their buttons lie on the panel picture, the buttons below the text.
TEST_F(SubScreenTest, TextsPictureAndButtonsFitThePanel) {
    auto help = show<PauseScreen>();
    auto leave = show<RetourMenuScreen>();
    // One line's height, measured on a one-character field of the same font, size and width with
    // vertical auto-size.
    const double lineHeight = [] {
        TextField one(1000, 10, "A", "Quicksand Regular", 25);
        one.setAutoSize("vertical");
        return one.height();
    }();
    // Only the help text's first paragraph, up to the first line feed, so its height is where the
    // run of line feeds begins.
    TextField before(1000, 10, kAide.substr(0, kAide.find('\n')), "Quicksand Regular", 25);
    before.setAutoSize("vertical");
    const Rectangle texte = help->texte->getBounds(help->UI.get());
    // Of the twelve line feeds, the first ends the paragraph's last line, which leaves eleven
    // empty lines as the band.
    const double bandTop = texte.y + before.height(), bandBottom = bandTop + 11 * lineHeight;
    const Rectangle tuto = help->UI->getChildAt(-1)->getBounds(help->UI.get());
    EXPECT_LT(bandTop, tuto.y);
    EXPECT_LT(tuto.bottom(), bandBottom);

    for (SubScreen* panel : {static_cast<SubScreen*>(help.get()), static_cast<SubScreen*>(leave.get())}) {
        const Rectangle fond = panel->UI->getChildAt(0)->getBounds(panel->UI.get());
        const Rectangle text = panel->texte->getBounds(panel->UI.get());
        EXPECT_LT(fond.y, text.y);
        EXPECT_LT(fond.x, text.x);
        EXPECT_LT(text.right(), fond.right());
        // The loop starts at 1 because child 0 is the panel picture used as fond, and it skips any
        // child that is not a Button.
        for (int i = 1; i < panel->UI->numChildren(); ++i) {
            auto* button = dynamic_cast<Button*>(panel->UI->getChildAt(i).get());
            if (!button) continue;
            const Rectangle area = button->getBounds(panel->UI.get());
            EXPECT_LT(text.bottom(), area.y) << button->text();
            EXPECT_LT(area.bottom(), fond.bottom()) << button->text();
        }
    }
}

TEST_F(SubScreenTest, BuiltHiddenWithAVeilOverTheWholeStage) {
    auto panel = show<PauseScreen>();
    EXPECT_FALSE(panel->visible());
    Quad& v = veil(*panel);
    EXPECT_EQ(v.width(), 1400);
    EXPECT_EQ(v.height(), 1080);
    EXPECT_EQ(v.color(), 0x23203Du);
    EXPECT_EQ(v.alpha(), 0);
    // UI must be the child right after the veil, so the veil is drawn beneath it.
    EXPECT_EQ(panel->getChildAt(1), panel->UI);
    EXPECT_EQ(panel->UI->alpha(), 0);
    // UI rests at the stage centre (700, 540) of the 1400 x 1080 stage, and it starts fully
    // transparent.
    EXPECT_EQ(panel->UI->x(), 700);
    EXPECT_EQ(panel->UI->y(), 540);
}

// A button of the book sits under the panel at (100, 100), and the tap at (150, 140) lands on it;
// once the panel is open, that same tap must reach nothing.
TEST_F(SubScreenTest, OpensOnPauseTimeAndItsVeilTakesEveryTouch) {
    listenTriggered();
    // A button of the book under the panel.
    auto below = std::make_shared<Button>(Interface::assets()->getTexture("boutonBG"), "dessous");
    below->setName("dessous");
    below->setX(100);
    below->setY(100);
    scene->addChild(below);
    auto panel = show<RetourMenuScreen>();
    harness->tap(150, 140);
    ASSERT_EQ(triggered(), std::vector<std::string>{"dessous"});
    const int clicks = plays("son_bouton");

    // While the game runs, the panel shows at once but its animation waits for the pause.
    panel->ouvrir();
    EXPECT_TRUE(panel->visible());
    // Opening plays the click once, whatever the pause state.
    EXPECT_EQ(plays("son_bouton"), clicks + 1);
    advance(600);
    EXPECT_EQ(veil(*panel).alpha(), 0);
    // With the game running, UI waits 50 above its resting y, and the veil is still transparent,
    // yet it already stops the tap from reaching the button below.
    EXPECT_EQ(panel->UI->y(), 490);
    harness->tap(150, 140);
    EXPECT_EQ(triggered().size(), 1u);

    Constants::pause = true;
    advance(250);
    // 250 ms into pause time, UI is part way down; by 550 ms it has arrived and the veil has
    // reached 0.35.
    EXPECT_GT(panel->UI->y(), 490);
    EXPECT_LT(panel->UI->y(), 540);
    advance(300);
    EXPECT_NEAR(veil(*panel).alpha(), 0.35, 1e-9);
    EXPECT_EQ(panel->UI->y(), 540);
    EXPECT_EQ(panel->UI->alpha(), 1);
    harness->tap(150, 140);
    EXPECT_EQ(triggered().size(), 1u);
}

TEST_F(SubScreenTest, OuiAndNonNeverShareATouch) {
    listenTriggered();
    auto panel = show<RetourMenuScreen>();
    panel->ouvrir();
    Constants::pause = true;
    advance(600);
    const Rectangle oui = panel->boutonMenu->getBounds(scene.get()), non = panel->bouton->getBounds(scene.get());
    EXPECT_LT(oui.right(), non.x);
    // Just inside each area's outer and inner edges, then the gap between them.
    const double y = oui.y + oui.height / 2;
    harness->tap(oui.x + 1, y);
    harness->tap(oui.right() - 1, y);
    harness->tap(non.x + 1, y);
    harness->tap(non.right() - 1, y);
    // This fifth tap falls in the gap between the two buttons and must trigger nothing, so only
    // four names are expected.
    harness->tap((oui.right() + non.x) / 2, y);
    EXPECT_EQ(triggered(), (std::vector<std::string>{"boutonRetourMenu", "boutonRetourMenu", "boutonFermerSubScreen",
                                                     "boutonFermerSubScreen"}));
}

TEST_F(SubScreenTest, FermerHidesThenCallsBackAfterAQuarterSecondOfGameTime) {
    struct Case {
        const char* what;
        bool openFirst;
        bool withCallback;
    };
    for (const Case& c : {Case{"open panel, callback", true, true}, Case{"open panel, no callback", true, false},
                          Case{"hidden panel, callback", false, true}}) {
        SCOPED_TRACE(c.what);
        auto panel = show<PauseScreen>();
        if (c.openFirst) {
            panel->ouvrir();
            // Opening runs only on pause time, so the pause is turned back off to let the close
            // run on game time.
            Constants::pause = true;
            advance(600);
            Constants::pause = false;
        }
        const int clicks = plays("son_bouton");
        // Shared so that the lambda's copy and the test see the same vector; it records whether
        // the panel was visible when the callback ran.
        auto calls = std::make_shared<std::vector<bool>>();  // visible when the callback ran
        Callback<> callback;
        if (c.withCallback)
            callback = Callback<>::weak(panel, [calls](PauseScreen& p) { calls->push_back(p.visible()); });
        panel->fermer(callback);
        EXPECT_EQ(plays("son_bouton"), clicks + 1);
        // Closing a panel that was never opened still plays the click, leaves it hidden and still
        // calls back.
        EXPECT_EQ(panel->visible(), c.openFirst);
        advance(200);
        EXPECT_EQ(panel->visible(), c.openFirst);
        EXPECT_TRUE(calls->empty());
        advance(100);
        EXPECT_FALSE(panel->visible());
        // The callback runs once, between 200 and 300 ms, and only after the panel is already
        // hidden.
        EXPECT_EQ(*calls, c.withCallback ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(veil(*panel).alpha(), 0);
        EXPECT_EQ(panel->UI->alpha(), 0);
        EXPECT_EQ(panel->UI->y(), 490);
        // Removed so that the next case starts with a fresh panel on an otherwise empty scene.
        panel->removeFromParent(true);
    }
}

TEST_F(SubScreenTest, FermerWhilePausedWaitsForTheGame) {
    auto panel = show<RetourMenuScreen>();
    Constants::pause = true;
    panel->ouvrir();
    advance(600);
    int calls = 0;
    // The close is asked for while paused; nothing moves until the game time runs again.
    panel->fermer(Callback<>::unowned([&calls] { ++calls; }));
    advance(1000);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->UI->y(), 540);
    EXPECT_EQ(calls, 0);
    Constants::pause = false;
    advance(300);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(calls, 1);
}

TEST_F(SubScreenTest, ButtonsThemselvesMakeNoSound) {
    auto panel = show<PauseScreen>();
    panel->ouvrir();
    Constants::pause = true;
    advance(600);
    const int clicks = plays("son_bouton");
    // Listening starts only after the open, so the click counted here comes from the open alone.
    listenTriggered();
    const Rectangle fermer = panel->bouton->getBounds(scene.get());
    harness->tap(fermer.x + fermer.width / 2, fermer.y + fermer.height / 2);
    EXPECT_EQ(triggered(), std::vector<std::string>{"boutonFermerSubScreen"});
    // Tapping the button triggers it but plays no further click.
    EXPECT_EQ(plays("son_bouton"), clicks);
}

}  // namespace
