#pragma once

// The book's chapters as data: the draw of each chapter's opponent and the good and bad word
// lists its rules make, read from the game's data files through Interface::assets().
class DonneesChapitre {
public:
    // Counts the opponents of "xmlPersos".
    DonneesChapitre();
    virtual ~DonneesChapitre() = default;

    // Draws a new opponent, never the previous one; sets its type and required score, and
    // splits the word lists into good and bad words by its rules.
    void setupData();

    // Number of opponents minus one.
    int opposantsNombre = -1;
    // The opponent before the current draw; -1 before the first draw of a book.
    int opposantPrecedant = -1;
};
