#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

class Image;
class MovieClip;
class QuadSink;
class Sound;
class SoundChannel;
class TextField;

// Tavrolin, the small traveller the player guides over both pages: walks in a straight line
// towards each tap, plays footsteps as it goes, and carries one word in a label above its
// head. Its origin is at its feet; every position it compares is in stage units.
class Hero : public Sprite {
public:
    Hero();

    std::optional<Point> but;  // where the feet are going; none before the first walk
    double vitesse = 0;        // stage units per update
    double vitesseX = 0;       // both 0: the hero stands
    double vitesseY = 0;
    std::shared_ptr<MovieClip> heroVertical;  // the walking body
    std::shared_ptr<Image> heroIdle;          // the standing body, until the first walk
    std::shared_ptr<TextField> texteMot;      // the carried word
    std::string typeMot;                      // "nom", "verbe" or "adjectif"; empty before the first word
    Rectangle limites;                        // where the feet may go
    std::shared_ptr<Sound> bruit;             // the footstep chosen last
    std::shared_ptr<SoundChannel> channel_bruit;
    bool aBouge = false;  // walked since the last word taken
    // The label is left out of the hero's drawing and drawn by its page over every figure
    // (dessineMot), so that nothing in front of the hero hides the carried word.
    bool motAuDessus = false;

    void setup();
    // One step of the walk; the last one lands on the target.
    void update();
    // A walk that brings the word label to the tapped point (stage units).
    void moveTouch(const Point& p);
    // The carried word, one byte per character; an unknown kind keeps the label's colour.
    void changeText(const std::string& texte, const std::string& type);
    // With motAuDessus, draws the label where and as faded as the hero's last drawing put it;
    // nothing when the hero was not drawn since.
    void dessineMot(QuadSink& sink) const;

protected:
    // Stops the footstep and lets go of its channel's listener.
    void onDispose() override;
    void draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const override;

private:
    // The clip while walking, the still image while both speeds are 0.
    void setScale();
    // The next footstep, chosen by the book's side under the hero, or the end of the chain.
    void joueBruit();
    Point positionScene() const;

    ListenerId mFinBruit = 0;  // "soundComplete" on channel_bruit
    // The hero's space on the stage and its alpha at its last drawing, until the label is drawn.
    struct DessinMot {
        Matrix versScene;
        float alpha;
    };
    mutable std::optional<DessinMot> mDessinMot;
};
