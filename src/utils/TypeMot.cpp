/*
 * The three word kinds, with their letter and hole colours and pointers to the Constants word
 * lists; a kind always sees the list currently stored there. de finds a kind by exact name.
 */
#include "utils/TypeMot.h"

const std::array<TypeMot, 3> TypeMot::kTous = {{
    {"verbe", 0x2C6223, 0x78A371, &Constants::bonLexiqueVerbes, &Constants::mauvaisLexiqueVerbes},
    {"adjectif", 0x202F7C, 0x7983B4, &Constants::bonLexiqueAdjectifs, &Constants::mauvaisLexiqueAdjectifs},
    {"nom", 0x8B2E8A, 0xD5B9D5, &Constants::bonLexiqueNoms, &Constants::mauvaisLexiqueNoms},
}};

const TypeMot* TypeMot::de(const std::string& nom) {
    for (const TypeMot& type : kTous)
        if (nom == type.nom) return &type;
    return nullptr;
}
