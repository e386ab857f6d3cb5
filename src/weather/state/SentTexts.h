#pragma once

#include <wx/string.h>

#include <ctime>
#include <string>

// The last text each output sent, kept in the state folder so that the
// window and cron runs of the runner share it: an unchanged text is not
// sent again until its output's repeat is due.
struct SentText {
    wxString target; // the address as shown, and the user for Icecast
    std::string bytes; // exactly what went
    std::time_t sentAt = 0;
};

class SentTexts {
public:
    explicit SentTexts(const wxString& folder);

    // False when output `number` has no readable record.
    bool Load(int number, SentText& text) const;
    // False when the record could not be written; the next update then sends again.
    bool Save(int number, const SentText& text) const;

private:
    wxString PathOf(int number) const;

    wxString m_folder;
};
