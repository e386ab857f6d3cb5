/*
 * Reads a file in blocks of up to 4096 bytes and appends them to the caller's string.
 */
#include "app/FileBytes.h"

#include <wx/ffile.h>
#include <wx/filename.h>

bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    char buffer[4096];
    size_t count;
    while ((count = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, count);
    // After a read error the blocks read so far stay in `bytes`.
    return !file.Error();
}
