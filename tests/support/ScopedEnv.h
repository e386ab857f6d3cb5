#pragma once

#include <wx/string.h>
#include <wx/utils.h>

// Sets an environment variable for its lifetime (unsets it when `value` is
// null) and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const wxString& name, const wxString& value)
        : m_name(name)
        , m_hadValue(wxGetEnv(name, &m_previous))
    {
        wxSetEnv(m_name, value);
    }
    ScopedEnv(const wxString& name, const char* value)
        : m_name(name)
        , m_hadValue(wxGetEnv(name, &m_previous))
    {
        if (value)
            wxSetEnv(m_name, value);
        else
            wxUnsetEnv(m_name);
    }
    ~ScopedEnv()
    {
        if (m_hadValue)
            wxSetEnv(m_name, m_previous);
        else
            wxUnsetEnv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    wxString m_name;
    wxString m_previous;
    bool m_hadValue;
};
