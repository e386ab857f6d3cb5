#pragma once

#include "weather/Forecast.h"

#include <wx/string.h>

#include <string>
#include <vector>

// One town of the shipped municipality list: its 5-digit INE code (province
// and municipality, without INE's check digit) and its name as INE writes it.
struct Municipality {
    wxString code;
    wxString name;
};

// "municipalities.tsv" in the executable's folder.
wxString MunicipalityListPath();

// The list's lines: code, a tab, the name; UTF-8. Lines without a valid code
// or without a name are skipped. A missing or unreadable file gives an empty
// list. Kept in the file's order.
std::vector<Municipality> ReadMunicipalityList(const wxString& path = MunicipalityListPath());
std::vector<Municipality> MunicipalitiesFromBytes(const std::string& bytes);

// The text's Latin letters lower-cased with the accents of Latin-1 and Latin
// Extended-A letters dropped ("Alcalá" and "ALCALA" both give "alcala"), for
// searching; any other character stays as it is.
wxString FoldForSearch(const wxString& text);

// The towns that match what a person typed, accent- and case-blind. Digits
// alone match codes that start with them, in code order. Otherwise the name
// must hold the text: names that start with it first, then names with a word
// that starts with it, then the rest, each group by name. At most `limit`
// (0: all); nothing for empty text.
std::vector<Municipality> FindMunicipalities(
    const std::vector<Municipality>& list, const wxString& text, size_t limit = 0);

// The code a person's entry stands for: a leading code ("28079" or "28079
// Madrid", as the options field shows a town), else the one town whose name
// is the whole text (accent- and case-blind). Empty when neither.
wxString MunicipalityCodeOf(const std::vector<Municipality>& list, const wxString& text);

// The town's name for a code, or empty when the list lacks it.
wxString MunicipalityName(const std::vector<Municipality>& list, const wxString& code);
