#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

// The templates that come with the program, by name: "text", "json", "xml",
// "rds" (one line for RDS RadioText), "spoken" (the sentence in words) and
// "forecast" (today's and tomorrow's forecast).
struct ShippedOutputTemplate {
    wxString fileName; // picks the format: text.txt, weather.json, ...
    std::string text; // UTF-8
};

wxArrayString ShippedOutputTemplateNames();

// False for a name no shipped template has.
bool FindShippedOutputTemplate(const wxString& name, ShippedOutputTemplate& found);
