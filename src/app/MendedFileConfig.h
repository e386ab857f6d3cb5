#pragma once

#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace MendedFileConfigDetail {
// Holds the text until the framework's reader has parsed it.
struct TextSource {
    explicit TextSource(const wxString& text)
        : stream(text)
    {
    }
    wxStringInputStream stream;
};
} // namespace MendedFileConfigDetail

// A settings file store that reads a mended copy of the file's text (see
// CheckSettingsFile) instead of the file itself. The file is left as it is
// until the settings are saved: Flush() writes the whole store to it then,
// through a temporary file; nothing is written at destruction.
class MendedFileConfig : private MendedFileConfigDetail::TextSource, public wxFileConfig {
public:
    MendedFileConfig(const wxString& text, const wxString& path);

    bool Flush(bool currentOnly = false) override;

private:
    wxString m_path;
};
