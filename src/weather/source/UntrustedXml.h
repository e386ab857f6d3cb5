#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

class wxXmlDocument;

// Loads a file from the network into `document`. The bytes are untrusted:
// they are refused before any parser sees them when larger than `maxBytes`,
// when they hold a NUL (UTF-16 would hide a DOCTYPE from the scan), declare
// a DOCTYPE (entities, external DTDs) or nest deeper than `maxDepth`, since
// the tree the parser builds is freed recursively. Empty when loaded;
// otherwise a stable word for the log: "too-large", "doctype", "too-deep",
// "not-xml". The bytes are read as their XML declaration says they are
// encoded; without one, as UTF-8.
wxString LoadUntrustedXml(
    const std::string& bytes, std::size_t maxBytes, int maxDepth, wxXmlDocument& document);
