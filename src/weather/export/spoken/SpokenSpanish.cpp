/*
 * Gives Spanish its words as a table handed to RomancePhrases; like Galician, it needs no class of
 * its own.
 */
#include "weather/export/spoken/RomancePhrases.h"

namespace {

// Wind directions are the index, so the order must follow WindDirection, with the empty entries
// kept in place.
const char* const kDirections[]
    = { "", "norte", "nordeste", "este", "sudeste", "sur", "sudoeste", "oeste", "noroeste", "" };

// "el uno por ciento": the percentage names the number itself.
const RomanceWords kSpanish
    = { SpokenLanguage::Spanish, NumberForm::Alone, "grado", "grados", "bajo cero", "por ciento",
          "viento en calma", "viento", "variable", kDirections, "del ", "kilómetro por hora",
          "kilómetros por hora", "humedad del ", "en ", "no hay datos meteorológicos", "de ", "y" };

} // namespace

const SpokenPhrases& SpanishPhrases()
{
    static const RomancePhrases phrases(kSpanish);
    return phrases;
}
