#pragma once

#include <wx/string.h>

#include <algorithm>
#include <optional>
#include <string>

// A server that asks to be trusted for longer than this is asked again.
inline constexpr long kLongestMaxAge = 6 * 3600;

// What the last answer's headers say about keeping its body.
struct AnswerFreshness {
    std::optional<long> maxAge; // none: the answer did not say
    std::string lastModified;

    void Header(const std::string& raw)
    {
        const wxString line = wxString::From8BitData(raw.data(), raw.size());
        const wxString lower = line.Lower();
        wxString value;
        if (lower.StartsWith("http/")) {
            *this = AnswerFreshness(); // a new answer: a redirect's headers do not count
        } else if (lower.StartsWith("cache-control:", &value)) {
            const int at = value.Find("max-age=");
            if (value.Contains("no-store") || value.Contains("no-cache")) {
                maxAge = 0;
            } else if (at != wxNOT_FOUND) {
                long seconds = 0;
                for (const wxUniChar c : value.Mid(at + 8)) {
                    if (c < '0' || c > '9')
                        break;
                    seconds = std::min(kLongestMaxAge, seconds * 10 + static_cast<long>(c - '0'));
                }
                maxAge = seconds;
            }
        } else if (lower.StartsWith("last-modified:")) {
            const wxString date = line.Mid(14).Strip(wxString::both);
            lastModified = std::string(date.To8BitData().data(), date.length());
        }
    }
};
