#include "app/RequiredRegions.h"

#include "textures/AssetManager.h"

const std::vector<std::string>& RequiredRegions::names() {
    // Grouped by the class that fetches them.
    static const std::vector<std::string> names = {
        // BoutonTexte
        "boutonBG",
        // Dragon
        "feu*",
        // EmetteurCoeur, EmetteurPoussiere
        "coeur",
        "ogre_oeil",
        // Generateur (the word sources' creatures)
        "oiseau_corps",
        "oiseau_tete",
        "crane",
        "grenouille_cuisse",
        "grenouille_corps",
        "dragon_generateur*",
        // Hero
        "animpersoVertical*",
        "animpersoVertical_01",
        // MainMenu (the cover)
        "couverture",
        "bouton_couverture",
        // PageFinGauche
        "pictoGagne",
        "pictoPerdu",
        // PageGauche
        "page_droite",
        // PauseScreen, SubScreen
        "tuto02",
        "substateBG",
        // Poesie
        "trou",
    };
    return names;
}

std::vector<std::string> RequiredRegions::missingIn(const AssetManager& assets) {
    std::vector<std::string> missing;
    for (const std::string& entry : names()) {
        const bool prefix = entry.ends_with('*');
        const std::string name = prefix ? entry.substr(0, entry.size() - 1) : entry;
        // Asked the way the game fetches them.
        const bool found = prefix ? !assets.getTextureNames(name).empty() : assets.getTexture(name) != nullptr;
        if (!found) missing.push_back(entry);
    }
    return missing;
}
