#include "ui/MemoryConfig.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

MemoryConfig::MemoryConfig(const wxString& iniText)
{
    // Read from a stream, the store has no file: Flush() writes nothing.
    wxStringInputStream in(iniText);
    m_config = new wxFileConfig(in);
    // The sample data is years old: without the key a loaded store would
    // refuse it as stale. Tests of that limit write the key themselves.
    if (!m_config->HasEntry("/export/maxAge"))
        m_config->Write("/export/maxAge", 0);
    m_previous = wxConfigBase::Set(m_config);
}

MemoryConfig::~MemoryConfig()
{
    wxConfigBase::Set(m_previous);
    delete m_config;
}

wxString MemoryConfig::Text()
{
    wxStringOutputStream out;
    m_config->Save(out);
    return out.GetString();
}
