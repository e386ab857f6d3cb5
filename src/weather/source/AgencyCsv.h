#pragma once

#include <wx/string.h>

#include <vector>

// What the agency's CSV files, the region file and the station file, have in
// common, read from lines already decoded.

// Splits the row at every quote-comma-quote, the only separator: any other
// character, a "|" or a lone comma included, belongs to its field. Every
// remaining double quote is dropped. Fields between separators count even
// when empty, but empty fields at the end of the line do not, unless
// `keepTrailingEmpty`.
std::vector<wxString> SplitAgencyFields(const wxString& line, bool keepTrailingEmpty = false);

// The region file's column header line ("Estación",...), also when a
// byte-order mark stands before it.
bool IsRegionFileHeader(const wxString& line);

// A row's first field, the station's name: from the second character up to
// the next double quote (or the line's end). Empty for a line of one
// character or none.
wxString FirstField(const wxString& line);

// A line of an HTML or XML page: its first character after blanks is "<".
// The agency's lines begin with a quote or a letter.
bool IsMarkupLine(const wxString& line);

// The "Actualizado:" line, which gives the time of the file's data.
bool IsUpdateLine(const wxString& line);

// That line's time as the export shows it: what follows its first space,
// without " hora oficial".
wxString UpdateTimeOf(const wxString& line);
