#include "app/RequiredRegions.h"

#include "platform/textures/AssetManager.h"

const std::vector<std::string>& RequiredRegions::names() {
    // Grouped by the class that fetches them.
    static const std::vector<std::string> names = {
        // BoutonTexte
        "boutonBG",
        // Decors: Volcan, Foret, Montagne, Marecage
        "dalle01", "dalle02", "dalle03", "dalle04", "dalle05", "dalle06", "dalle07",
        "arbre01", "arbre02", "arbre03", "arbre04", "arbre05", "arbre06", "arbre07", "arbre08",
        "os01", "os02", "os03", "os04", "os05",
        "nenuphar01", "nenuphar02", "nenuphar03", "nenuphar04", "nenuphar05", "nenuphar06", "nenuphar07", "nenuphar08",
        "branche01", "branche02", "branche03", "branche04", "branche05",
        "nuage01", "nuage02", "nuage03", "nuage04", "nuage05", "nuage06", "nuage07",
        // Dragon
        "feu*",
        "dragon_01", "dragon_02", "dragon_03", "dragon_04", "dragon_05", "dragon_06", "dragon_07", "dragon_08",
        "dragon_aile_01_01", "dragon_aile_01_02", "dragon_aile_02_01", "dragon_aile_02_02",
        "dragon_tete_1", "dragon_tete_2", "dragon_tete_3", "dragon_tete_4",
        "dragon_oeil",
        // EmetteurCoeur, EmetteurPoussiere
        "coeur",
        "ogre_oeil",
        // Fee
        "fee01_aile", "fee02_aile", "fee03_aile", "fee04_aile",
        "fee01_buste", "fee02_buste", "fee01_jambes", "fee02_jambes",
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
        // Ogre
        "ogre_bras01", "ogre_bras02", "ogre_corps01", "ogre_corps02",
        "ogre_tete01", "ogre_tete02", "ogre_tete03", "ogre_tete04",
        "ogre_jambe01", "ogre_jambe02",
        // PageFinDroite: the result picture, the introduction's hero, the smoke and what became
        // of the hero on a lost chapter
        "fondResultat",
        "animpersoVertical_05",
        "fumee",
        "dragon_perdu_perso",
        "corps_escargot", "coquille_escargot", "perso_tete",
        "marmite",
        "grenouille_cuisse_tavrolin", "grenouille_corps_tavrolin", "bocal",
        // PageFinGauche
        "pictoGagne",
        "pictoPerdu",
        // PageGauche, PageIllustration, PageFinDroite
        "page_droite",
        // PageIllustration
        "fond_blanc",
        // PauseScreen, SubScreen
        "tuto02",
        "substateBG",
        // Poesie
        "trou",
        // Sorciere
        "sorciere_corps01", "sorciere_corps02",
        "sorciere_tete01", "sorciere_tete02", "sorciere_tete03", "sorciere_tete04",
        "sorciere_oeil",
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
