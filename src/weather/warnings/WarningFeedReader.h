#pragma once

#include "weather/Warning.h"

#include <wx/string.h>

#include <string>
#include <vector>

// One <item> of a province's warnings feed.
struct WarningFeedItem {
    wxString title; // "Aviso. Nivel amarillo. Temperaturas máximas. Campiña cordobesa"
    wxString description;
    wxString link;
};

struct WarningFeedRead {
    bool ok = false;
    std::vector<WarningFeedItem> items; // in the feed's order
    // Why it was not read, a stable word for the log: "too-large",
    // "doctype", "too-deep", "not-xml", "not-feed", "too-many".
    wxString problem;
};

// Reads the agency's RSS feed of a province. The file is untrusted: it is
// refused, never half read, when larger than kMaxWarningFeedBytes, hostile
// (a DOCTYPE, deep nesting), cut, not an RSS channel, or holding more than
// kMaxWarningItems items.
WarningFeedRead ReadWarningFeed(const std::string& bytes);

// The level a feed item's title names ("Nivel naranja"): None for "verde"
// (no warning), Unknown when it names none.
WarningLevel WarningLevelOfTitle(const wxString& title);
