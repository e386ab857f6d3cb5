#include "app/text/DecimalSeparator.h"

#include <cstdio>
#include <cstring>

wxString CurrentDecimalSeparator()
{
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.1f", 1.1);
    // Everything between the two ones: a single character in almost every
    // locale, but a few use a multibyte separator.
    const size_t length = std::strlen(printed);
    if (length < 3)
        return ".";
    const wxString separator(printed + 1, wxConvLibc, length - 2);
    return separator.empty() ? wxString(".") : separator;
}

wxString LocaliseDecimalSeparator(const wxString& text)
{
    if (text.find('.') == wxString::npos)
        return text;
    wxString localised = text;
    localised.Replace(".", CurrentDecimalSeparator());
    return localised;
}
