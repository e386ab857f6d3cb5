#pragma once

#include <string>

// The text of src/weather/export/spoken/NumberWordsTable.inc, spelled out by
// ICU (Spanish, English) and libnumbertext (Catalan, Galician). Empty, with
// `error` set, when a library or its data is missing. `numbertextData` is
// the folder of libnumbertext's .sor files.
std::string GenerateNumberWordsTable(const std::string& numbertextData, std::string& error);
