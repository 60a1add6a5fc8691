#pragma once
#include <cstddef>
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
    // Refuses a word list with a word too long for a word source to show whole before it
    // changes words.
    static void checkWordList(const Xml& root);

    // Appends the rule's "parametre" values (in one-byte form) to parameters, and replaces the
    // position with the value of each "position" element, in document order.
    static void readRule(const Xml& regle, Words& parameters, std::string& position);

    // Refuses an opponents file that the book could not play through: fewer than two
    // opponents, a type that is none of the four or stands out of its place (the pages draw an
    // opponent's pictures from its place among those of its type), a rule that does not read,
    // or no rule that sorts the words (then no word would ever be shown).
    static void checkOpponents(const Xml& root);

    // Refuses a stanza file whose "texte" holds something else than text first. Fewer stanzas
    // than the page draws from, empty pieces and holes of unknown kinds are playable and pass;
    // whether the stanzas fit the page the poem page measures with its fonts.
    static void checkStanzas(const Xml& root);

    // A word source shows its letters one twelfth of a second apart and keeps a word at least
    // four seconds: longer words would be replaced before they were whole.
    static constexpr std::size_t kLongestWord = 40;
};
