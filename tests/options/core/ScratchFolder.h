#pragma once

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <string>

// A fresh empty folder under the system's temporary folder, removed with
// everything in it when the test ends.
class ScratchFolder {
public:
    ScratchFolder()
    {
        m_path = wxFileName::CreateTempFileName("calyra-options");
        wxRemoveFile(m_path);
        wxFileName::Mkdir(m_path);
    }
    ~ScratchFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const wxString& Path() const { return m_path; }

    // Writes a file at a path relative to the folder, creating its folders.
    wxString Write(const wxString& relative, const std::string& bytes) const
    {
        wxFileName file(m_path + wxFileName::GetPathSeparator() + relative);
        wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile out(file.GetFullPath(), "wb");
        out.Write(bytes.data(), bytes.size());
        return file.GetFullPath();
    }

private:
    wxString m_path;
};
