/*
 * Gives Galician its words as a table handed to RomancePhrases; having no elision to add, it needs
 * no class of its own.
 */
#include "weather/export/spoken/RomancePhrases.h"

namespace {

const char* const kDirections[]
    = { "", "norte", "nordeste", "leste", "sueste", "sur", "suroeste", "oeste", "noroeste", "" };

const RomanceWords kGalician = { SpokenLanguage::Galician, NumberForm::BeforeMasculineNoun, "grao",
    "graos", "baixo cero", "por cento", "vento en calma", "vento", "variable", kDirections, "do ",
    "quilómetro por hora", "quilómetros por hora", "humidade do ", "en ",
    "non hai datos meteorolóxicos", "de ", "e" };

} // namespace

const SpokenPhrases& GalicianPhrases()
{
    // Built at the first call; it refers to kGalician, which lasts as long.
    static const RomancePhrases phrases(kGalician);
    return phrases;
}
