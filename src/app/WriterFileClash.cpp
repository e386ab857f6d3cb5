#include "app/WriterFileClash.h"

#include "app/AppPaths.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// As the kernel's own limit: a loop of links ends.
constexpr int kMaxLinkHops = 40;

std::filesystem::path FileSystemPath(const wxString& path)
{
#ifdef __WINDOWS__
    return std::filesystem::path(path.wc_str());
#else
    return std::filesystem::path(path.fn_str().data());
#endif
}

// The path with "../" and links followed, a link to a file not made yet
// too (the export file of a first run).
wxString Resolved(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    std::filesystem::path real = FileSystemPath(name.GetFullPath());
    std::error_code error;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::filesystem::path resolved = std::filesystem::weakly_canonical(real, error);
        if (error)
            break;
        real = std::move(resolved);
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(real, error)))
            break;
        const std::filesystem::path target = std::filesystem::read_symlink(real, error);
        if (error)
            break;
        real = target.is_absolute() ? target : real.parent_path() / target;
    }
    return wxString(real.native());
}

struct Writer {
    FileWriterName name;
    wxString path; // resolved against the data folder, as the update writes it
};

std::vector<Writer> WritersOf(const Settings& settings)
{
    std::vector<Writer> writers;
    if (settings.exportEnable && !settings.exportFile.empty())
        writers.push_back({ { "export", "file" }, AppPaths::ExportFilePath(settings.exportFile) });
    for (const ExtraStation& extra : settings.stations) {
        const Settings one = settings.ForStation(extra.number);
        if (one.exportEnable && !one.exportFile.empty())
            writers.push_back(
                { { SettingsKeys::StationGroup(extra.number), SettingsKeys::StationExportFile },
                    AppPaths::ExportFilePath(one.exportFile) });
    }
    int number = 0;
    for (const OutputSettings& output : settings.outputs) {
        if (++number > Settings::kMaxOutputs)
            break;
        if (!output.file.empty())
            writers.push_back({ { SettingsKeys::OutputGroup(number), SettingsKeys::OutputFile },
                AppPaths::ExportFilePath(output.file) });
    }
    return writers;
}

} // namespace

bool IsSameFile(const wxString& one, const wxString& other)
{
    if (one.empty() || other.empty())
        return false;
    std::error_code error;
    // Hard links too, when both exist.
    if (std::filesystem::equivalent(FileSystemPath(one), FileSystemPath(other), error))
        return true;
    // Case folded where the file system ignores it.
    return wxFileName(Resolved(one)).SameAs(wxFileName(Resolved(other)));
}

std::optional<WriterFileClash> FindWriterFileClash(const Settings& settings)
{
    const std::vector<Writer> writers = WritersOf(settings);
    for (size_t second = 1; second < writers.size(); ++second) {
        for (size_t first = 0; first < second; ++first) {
            if (IsSameFile(writers[first].path, writers[second].path))
                return WriterFileClash { writers[first].name, writers[second].name,
                    writers[second].path };
        }
    }
    return std::nullopt;
}

wxString WriterFileClashText(const WriterFileClash& clash)
{
    // TRANSLATORS: the settings are refused; the first two %s are a group
    // and key of the settings file, such as "[export] file" and "[station2]
    // exportFile", the third the file both name
    return wxString::Format(
        _("The settings give %s and %s one file, %s: each would overwrite the other's. Give "
          "each its own file."),
        clash.first.Text(), clash.second.Text(), clash.file);
}
