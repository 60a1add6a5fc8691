#pragma once
#include <string>
#include <vector>

class Xml;

// The book's data files as the game reads them: the word lists and the opponents with their
// rules. Errors (XmlError, Utf8Error, std::runtime_error) say what is wrong and on which line;
// the caller names the file.
class GameData {
public:
    using Words = std::vector<std::string>;

    // One word per line of the root's first child, which must be text: trimmed, in one-byte
    // form, blank lines kept as empty words.
    static Words wordList(const Xml& root);

    // Appends the rule's "parametre" values (in one-byte form) to parameters, and replaces the
    // position with the value of each "position" element, in document order.
    static void readRule(const Xml& regle, Words& parameters, std::string& position);

    // Refuses an opponents file that the book could not play through: fewer than two
    // opponents, a type that is none of the four or stands out of its place (the pages draw an
    // opponent's pictures from its place among those of its type), or a rule that does not read.
    static void checkOpponents(const Xml& root);

    // Refuses a stanza file whose text pieces the poem page could not read: a "texte" whose
    // first child is not text. Fewer stanzas than the page draws from, empty pieces and holes
    // of unknown kinds are playable and pass.
    static void checkStanzas(const Xml& root);
};
