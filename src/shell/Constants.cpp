/*
 * Defines the storage and starting values of the global game state: page 1, a score of 10,
 * unpaused, no opponent chosen (-1, type "null"), and no word lists or jugglers until they are
 * created.
 */
#include "shell/Constants.h"

int Constants::score = 10;
int Constants::page = 1;
bool Constants::pause = false;
std::shared_ptr<Juggler> Constants::_juggler;
std::shared_ptr<Juggler> Constants::_jugglerPause;
int Constants::tick = 0;
int Constants::opposant = -1;
std::string Constants::opposantGenre = "null";
int Constants::fondFee = 0;
int Constants::scoreMin = 0;
Constants::WordList Constants::bonLexiqueVerbes;
Constants::WordList Constants::mauvaisLexiqueVerbes;
Constants::WordList Constants::bonLexiqueNoms;
Constants::WordList Constants::mauvaisLexiqueNoms;
Constants::WordList Constants::bonLexiqueAdjectifs;
Constants::WordList Constants::mauvaisLexiqueAdjectifs;
