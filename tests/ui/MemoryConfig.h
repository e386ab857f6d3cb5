#pragma once

#include <wx/string.h>

class wxConfigBase;
class wxFileConfig;

// A settings store held in memory, filled from INI text, that is the
// framework's global one (wxConfigBase::Get()) for the object's lifetime; the
// previous one is put back afterwards. Nothing reaches the disk, so a window
// under test never reads or writes the user's own settings.
class MemoryConfig {
public:
    explicit MemoryConfig(const wxString& iniText = wxString());
    ~MemoryConfig();
    MemoryConfig(const MemoryConfig&) = delete;
    MemoryConfig& operator=(const MemoryConfig&) = delete;

    wxFileConfig& Config() { return *m_config; }
    // The whole store as INI text.
    wxString Text();

private:
    wxFileConfig* m_config;
    wxConfigBase* m_previous;
};
