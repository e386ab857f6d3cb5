#pragma once

#include "weather/export/OutputEncoding.h"
#include "weather/export/OutputTemplate.h"
#include "weather/export/OutputValues.h"
#include "weather/export/spoken/SpokenLanguage.h"

#include <map>
#include <string>

struct OutputOptions {
    OutputEncoding encoding = OutputEncoding::Utf8;
    OutputLineEnd lineEnd = OutputLineEnd::CrLf;
    SpokenLanguage language = SpokenLanguage::English; // of the spoken placeholders
};

// The values of each configured station, by number (1 is the main one).
using OutputStations = std::map<int, OutputValues>;

// RDS RadioText shows at most this many characters.
constexpr std::size_t kRadioTextLength = 64;

// The template filled in, as the file's bytes. A station the template names
// but `stations` lacks shows unknown values.
EncodedOutput RenderOutput(
    const OutputTemplate& parsed, const OutputStations& stations, const OutputOptions& options);
