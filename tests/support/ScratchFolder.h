#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// A new empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const wxString& Path() const { return m_path; }
    // Full path of a name inside the folder.
    wxString File(const wxString& name) const;
    // Names of the folder's entries, sorted.
    std::vector<wxString> Names() const;
    // Writes a file at a path relative to the folder, creating the folders
    // on the way; returns its full path.
    wxString Write(const wxString& relative, const std::string& bytes) const;

private:
    wxString m_path;
};

// Makes a folder the working directory for its lifetime.
class WorkingFolderChange {
public:
    explicit WorkingFolderChange(const wxString& folder);
    ~WorkingFolderChange();
    WorkingFolderChange(const WorkingFolderChange&) = delete;
    WorkingFolderChange& operator=(const WorkingFolderChange&) = delete;

private:
    wxString m_previous;
};

// Whole content of a file as bytes; empty when it cannot be read.
std::string ReadBytes(const wxString& path);
// Writes the bytes as the whole file; false on failure.
bool WriteBytes(const wxString& path, const std::string& bytes);
