/*
 * Keeps the tick count that an opponent animates from. setup records the global tick and each
 * update measures from it, so ticks start again at 0 whenever setup runs again.
 */
#include "displayObjects/Opposant.h"

#include <stdexcept>

#include "shell/Constants.h"

Opposant::Opposant() { setName("opposant"); }

void Opposant::setup() {
    ticks = 0;
    ticksDepart = Constants::tick;
}

void Opposant::update(int) { ticks = Constants::tick - ticksDepart; }

int Opposant::variante(int id) {
    if (id < 1 || id > 4) throw std::invalid_argument("an opponent's variant is 1 to 4, not " + std::to_string(id));
    return id;
}

std::string Opposant::nom(const std::string& prefixe, int numero) { return prefixe + std::to_string(numero); }
