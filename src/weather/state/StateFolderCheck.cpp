#include "weather/state/StateFolderCheck.h"

#include "app/AppPaths.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path FileSystemPath(const wxString& path)
{
#ifdef __WINDOWS__
    return std::filesystem::path(path.wc_str());
#else
    return std::filesystem::path(path.fn_str().data());
#endif
}

} // namespace

StateFolderState CheckStateFolder(const wxString& folder)
{
    const std::filesystem::path path
        = FileSystemPath(folder.empty() ? AppPaths::UserStateFolder() : folder);
    std::error_code error;
    const std::filesystem::file_status own = std::filesystem::symlink_status(path, error);
    if (error || own.type() == std::filesystem::file_type::not_found) {
        // Made when first written, unless a file stands where a folder on
        // the way must be.
        for (std::filesystem::path above = path.parent_path();
             !above.empty() && above != above.parent_path(); above = above.parent_path()) {
            const std::filesystem::file_status status = std::filesystem::status(above, error);
            if (status.type() == std::filesystem::file_type::not_found)
                continue;
            if (status.type() == std::filesystem::file_type::none)
                return StateFolderState::Usable; // cannot tell: the writes will say
            return std::filesystem::is_directory(status) ? StateFolderState::Usable
                                                         : StateFolderState::NotAFolder;
        }
        return StateFolderState::Usable;
    }
    const std::filesystem::file_status target = std::filesystem::status(path, error);
    if (std::filesystem::is_symlink(own) && target.type() == std::filesystem::file_type::not_found)
        return StateFolderState::DanglingLink;
    return std::filesystem::is_directory(target) ? StateFolderState::Usable
                                                 : StateFolderState::NotAFolder;
}

wxString StateFolderText(StateFolderState state, const wxString& folder)
{
    switch (state) {
    case StateFolderState::Usable:
        break;
    case StateFolderState::NotAFolder:
        // TRANSLATORS: %s is the per-user state folder, where the log and
        // what lasts across runs are kept; something else stands there
        return wxString::Format(_("Warning: the state folder %s is not a folder: the last good "
                                  "values and the OpenData pause are not kept across runs."),
            folder);
    case StateFolderState::DanglingLink:
        // TRANSLATORS: %s is the per-user state folder; it is a symbolic
        // link whose target does not exist
        return wxString::Format(_("Warning: the state folder %s is a link to nothing: the last "
                                  "good values and the OpenData pause are not kept across runs."),
            folder);
    }
    return wxString();
}

wxString StateFolderLogLine(StateFolderState state, const wxString& folder)
{
    if (state == StateFolderState::Usable)
        return wxString();
    return wxString::Format("%s state-folder unusable path=\"%s\" reason=%s",
        wxDateTime::Now().FormatISOCombined('T'), folder,
        state == StateFolderState::NotAFolder ? "not-a-folder" : "dangling-link");
}
