/*
 * Gives tests folders that clean up after themselves, a working directory that is put back, and
 * file access byte by byte. An empty m_path means that no scratch folder could be made.
 */
#include "support/ScratchFolder.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

ScratchFolder::ScratchFolder()
{
    // The process id keeps parallel programs apart, the counter keeps objects within one program
    // apart, and the random part avoids folders left by an earlier process with the same id.
    static std::atomic<unsigned> counter { 0 };
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const wxString name = wxString::Format("calyra-test-%lu-%u-%u",
            static_cast<unsigned long>(wxGetProcessId()), counter++, random() % 100000u);
        const wxString path = wxFileName(wxFileName::GetTempDir(), name).GetFullPath();
        // Mkdir fails if another process makes the folder after the check, and the loop then tries
        // a new name.
        if (!wxFileName::DirExists(path) && wxFileName::Mkdir(path))
            m_path = path;
    }
}

ScratchFolder::~ScratchFolder()
{
    // An empty path must not reach a recursive removal.
    if (!m_path.empty())
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString ScratchFolder::File(const wxString& name) const
{
    return wxFileName(m_path, name).GetFullPath();
}

std::vector<wxString> ScratchFolder::Names() const
{
    std::vector<wxString> names;
    wxDir dir(m_path);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DEFAULT); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    // The order in which a directory lists its entries depends on the file system; sorting lets
    // tests compare the result.
    std::sort(names.begin(), names.end());
    return names;
}

wxString ScratchFolder::Write(const wxString& relative, const std::string& bytes) const
{
    const wxFileName file(m_path + wxFileName::GetPathSeparator() + relative);
    // Opening a file for writing creates no folders: for "a/b/c.txt" this makes a and a/b first,
    // and existing ones do no harm.
    wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteBytes(file.GetFullPath(), bytes);
    return file.GetFullPath();
}

WorkingFolderChange::WorkingFolderChange(const wxString& folder)
    : m_previous(wxGetCwd())
{
    // The working directory belongs to the whole process, so relative paths in other threads
    // change with it.
    wxSetWorkingDirectory(folder);
}

WorkingFolderChange::~WorkingFolderChange()
{
    wxSetWorkingDirectory(m_previous);
}

std::string ReadBytes(const wxString& path)
{
    // Binary mode keeps CR LF as it is on Windows, here and in WriteBytes.
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check, because a write error such as a full disk may show only when the
    // buffer goes out.
    return static_cast<bool>(out.flush());
}
