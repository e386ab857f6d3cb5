#include "app/text/PrintableText.h"

namespace {

bool Steers(wxUniChar::value_type c)
{
    return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F) // C0 but tab, DEL, C1
        || c == 0x2028 || c == 0x2029 // line and paragraph separators
        || c == 0x061C || c == 0x200E || c == 0x200F // bidirectional marks
        || (c >= 0x202A && c <= 0x202E) // embeddings and overrides
        || (c >= 0x2066 && c <= 0x2069); // isolates
}

} // namespace

wxString PrintableText(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text)
        out += Steers(c.GetValue()) ? wxUniChar('?') : c;
    return out;
}
