#include "weather/report/ReportRenderer.h"

#include "app/AppPaths.h"
#include "weather/report/ReportTemplate.h"
#include "weather/report/TemplateCache.h"
#include "weather/report/TemplateDecoding.h"

#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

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

wxString TemplatePageFromBytes(const std::string& bytes)
{
    return JoinLines(DecodeTemplateBytes(bytes));
}

wxString ReadTemplatePage(const wxString& archivePath, const wxString& localeName)
{
    if (archivePath.empty())
        return wxString();
    // The archive is read as a zip file of its own, not through the
    // framework's virtual file system, so no handler needs registering first
    // and no archive state is shared with another thread.
    wxFFileInputStream file(archivePath);
    if (!file.IsOk())
        return wxString();
    wxZipInputStream zip(file);
    const wxString localeEntry = "template-" + localeName + ".dat";
    std::unique_ptr<wxZipEntry> ofLocale;
    std::unique_ptr<wxZipEntry> fallback;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry;
         entry.reset(zip.GetNextEntry())) {
        if (entry->GetInternalName() == localeEntry)
            ofLocale = std::move(entry);
        else if (entry->GetInternalName() == "template.dat")
            fallback = std::move(entry);
    }
    wxZipEntry* chosen = ofLocale ? ofLocale.get() : fallback.get();
    if (!chosen || !zip.OpenEntry(*chosen) || !zip.IsOk())
        return wxString();
    std::string bytes;
    if (!ReadEntry(zip, bytes))
        return wxString();
    return TemplatePageFromBytes(bytes);
}

wxString RenderReport(const Observation& obs, const wxString& localeName,
    const wxString& archivePath, const StationForecast& forecast, const StationWarnings& warnings)
{
    const wxString archive = archivePath.empty() ? FindTemplateArchive() : archivePath;
    if (archive.empty())
        return wxString();
    static TemplateCache pages(ReadTemplatePage);
    return FillReportTemplate(pages.Page(archive, localeName), obs, forecast, localeName, warnings);
}
