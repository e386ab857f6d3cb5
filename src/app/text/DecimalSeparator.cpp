#include "app/text/DecimalSeparator.h"

#include <charconv>
#include <cmath>
#include <string>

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

std::optional<double> ParseAgencyNumber(const wxString& text)
{
    const std::string bytes = wxString(text).Trim(true).Trim(false).utf8_string();
    const char* first = bytes.data();
    const char* last = first + bytes.size();
    if (first != last && *first == '+')
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    // The reader takes "inf" and "nan" too: no reading is either.
    if (first == last || error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

wxString WholeNumberText(const wxString& text)
{
    const std::optional<double> value = ParseAgencyNumber(text);
    // Beyond a long's reach rounding means nothing: left as written.
    if (!value || std::fabs(*value) > 1e15)
        return text;
    return wxString::Format("%ld", std::lround(*value));
}
