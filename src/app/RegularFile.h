#pragma once

#include <wx/file.h>
#include <wx/string.h>

// Opens a file that must be a plain file: a FIFO, a device node or a folder
// at the path (or at the end of its links) is refused, and the open never
// waits for a FIFO's other end.
enum class RegularFileState {
    Opened,
    NotRegular, // something other than a regular file is there
    Failed, // the system refused (missing, no permission...)
};

// `mode` is wxFile::read or wxFile::write_append (which creates the file).
RegularFileState OpenRegularFile(const wxString& path, wxFile::OpenMode mode, wxFile& file);
