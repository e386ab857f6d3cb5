#pragma once

#include "weather/Forecast.h"
#include "weather/Observation.h"
#include "weather/Warning.h"

#include <wx/string.h>

#include <string>

// Name of the template archive, looked up in the working directory first and
// then beside the executable.
extern const char* const TemplateArchiveName;

// Path of the template archive to use: the working directory's when it has
// one, else the one beside the executable; empty when neither exists.
wxString FindTemplateArchive();

// The report page for the observation (and the station's forecast, shown
// when it has today's values) from the given archive, or from the
// one FindTemplateArchive() gives when none is given: the entry
// "template-<locale>.dat", else "template.dat", with every line end dropped
// and the placeholders filled. Empty when there is no archive or neither
// entry can be read. The page is read once per archive and locale, and
// again only when the archive's size or modification time changes; safe on
// a worker thread.
wxString RenderReport(const Observation& obs, const wxString& localeName,
    const wxString& archivePath = wxString(), const StationForecast& forecast = {},
    const StationWarnings& warnings = {});

// The page of the locale read from the archive now, placeholders unfilled;
// empty when neither entry can be read. Each call opens the archive.
wxString ReadTemplatePage(const wxString& archivePath, const wxString& localeName);

// A template entry's bytes as a page: decoded, every line end dropped.
wxString TemplatePageFromBytes(const std::string& bytes);
