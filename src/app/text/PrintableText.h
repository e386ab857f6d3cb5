#pragma once

#include <wx/string.h>

// The text with every character that could forge a line or steer a
// terminal written as "?": C0 controls but the tab (line ends, escape
// sequences), DEL, C1 controls, the Unicode line and paragraph separators
// and the bidirectional controls that reorder what a reader sees. For text
// from the network on its way to the log, a journal or a console.
wxString PrintableText(const wxString& text);
