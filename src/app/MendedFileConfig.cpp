/*
 * Parses settings from a string and writes them to a path on Flush().
 */
#include "app/MendedFileConfig.h"

#include <wx/wfstream.h>

MendedFileConfig::MendedFileConfig(const wxString& text, const wxString& path)
    : TextSource(text)
    , wxFileConfig(stream)
    , m_path(path)
{
}

bool MendedFileConfig::Flush(bool)
{
    // The target is replaced only by Commit(), after a complete Save().
    wxTempFileOutputStream out(m_path);
    return out.IsOk() && Save(out) && out.Commit();
}
