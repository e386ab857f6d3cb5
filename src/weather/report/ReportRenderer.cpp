#include "weather/report/ReportRenderer.h"

#include "app/AppPaths.h"
#include "weather/report/ReportTemplate.h"
#include "weather/report/TemplateCache.h"
#include "weather/report/TemplateDecoding.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/stream.h>
#include <wx/wxcrt.h>

#include <memory>
#include <string>

const char* const TemplateArchiveName = "resources.dll";

namespace {

// A template is one small page; anything larger is not a template, and
// reading it whole could exhaust the memory (a zip entry can inflate a lot).
constexpr size_t MaxTemplateBytes = 1024 * 1024;

// The entry's bytes, or false when it cannot be read whole.
bool ReadEntry(wxInputStream& in, std::string& bytes)
{
    char buffer[8192];
    for (;;) {
        in.Read(buffer, sizeof buffer);
        const size_t got = in.LastRead();
        bytes.append(buffer, got);
        if (bytes.size() > MaxTemplateBytes)
            return false;
        if (got == 0 || !in.IsOk())
            break;
    }
    // A damaged entry (a bad checksum, a cut archive) ends in a read error.
    return in.GetLastError() == wxSTREAM_NO_ERROR || in.GetLastError() == wxSTREAM_EOF;
}

wxString JoinLines(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

// The archive's location for the file system. FileNameToURL leaves a path's
// colons as they are, but the file system takes the last colon of a location
// for the end of a protocol name, so each one but a drive's is escaped.
wxString ArchiveLocation(const wxString& archivePath)
{
    wxFileName archive(archivePath);
    archive.MakeAbsolute();
    const wxString url = wxFileSystem::FileNameToURL(archive);
    const wxString scheme = "file:";
    if (!url.StartsWith(scheme))
        return url;
    size_t drive = scheme.length();
    while (drive < url.length() && url[drive] == '/')
        ++drive;
    const bool hasDrive
        = drive + 1 < url.length() && wxIsalpha(url[drive]) && url[drive + 1] == ':';
    wxString location = url.Left(hasDrive ? drive + 2 : drive);
    for (size_t i = location.length(); i < url.length(); ++i) {
        if (url[i] == ':')
            location += "%3A";
        else
            location += url[i];
    }
    return location;
}

} // namespace

wxString FindTemplateArchive()
{
    const wxFileName inWorkingFolder(wxFileName::GetCwd(), TemplateArchiveName);
    if (inWorkingFolder.FileExists())
        return inWorkingFolder.GetFullPath();
    const wxFileName besideProgram(AppPaths::ExecutableFolder(), TemplateArchiveName);
    if (besideProgram.FileExists())
        return besideProgram.GetFullPath();
    return wxString();
}

wxString RenderReport(const Observation& obs, const wxString& localeName)
{
    const wxString archive = FindTemplateArchive();
    if (archive.empty())
        return wxString();
    return RenderReportFromArchive(archive, obs, localeName);
}

wxString TemplatePageFromBytes(const std::string& bytes)
{
    return JoinLines(DecodeTemplateBytes(bytes));
}

wxString ReadTemplatePage(const wxString& archivePath, const wxString& localeName)
{
    if (archivePath.empty())
        return wxString();
    const wxString base = ArchiveLocation(archivePath) + "#zip:";

    // A file system of our own: its archive handler and cache are this
    // call's alone, so no archive state is shared with another thread.
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> entry(fs.OpenFile(base + "template-" + localeName + ".dat"));
    if (!entry)
        entry.reset(fs.OpenFile(base + "template.dat"));
    if (!entry)
        return wxString();

    wxInputStream* in = entry->GetStream();
    if (!in || !in->IsOk())
        return wxString();
    std::string bytes;
    if (!ReadEntry(*in, bytes))
        return wxString();
    return TemplatePageFromBytes(bytes);
}

wxString RenderReportFromArchive(
    const wxString& archivePath, const Observation& obs, const wxString& localeName)
{
    if (archivePath.empty())
        return wxString();
    static TemplateCache pages(ReadTemplatePage);
    return FillReportTemplate(pages.Page(archivePath, localeName), obs);
}
