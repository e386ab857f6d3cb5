#include "app/text/DecimalSeparator.h"

#include <clocale>

wxString CurrentDecimalSeparator()
{
    // A single character in almost every locale, but a few use a multibyte
    // separator.
    const char* const separator = std::localeconv()->decimal_point;
    if (separator == nullptr || *separator == '\0')
        return ".";
    const wxString text(separator, wxConvLibc);
    return text.empty() ? wxString(".") : text;
}

wxString LocaliseDecimalSeparator(const wxString& text)
{
    if (text.find('.') == wxString::npos)
        return text;
    wxString localised = text;
    localised.Replace(".", CurrentDecimalSeparator());
    return localised;
}
