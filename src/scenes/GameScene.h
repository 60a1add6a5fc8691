#pragma once

// The book scene. For now: the opponent draw and the word lists of a chapter.
class GameScene {
public:
    // Counts the opponents of "xmlPersos" when the asset store is set.
    GameScene();

    // Draws a new opponent, sets its type and required score, and splits the word lists
    // into good and bad words by the opponent's rules.
    void setupData();

    // Number of opponents minus one.
    int opposantsNombre = -1;
    // The opponent before the current draw; -1 before the first draw of a book.
    int opposantPrecedant = -1;
};
