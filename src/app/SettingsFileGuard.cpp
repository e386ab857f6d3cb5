#include "app/SettingsFileGuard.h"

#include "app/IniSyntax.h"
#include "app/text/TextFileDecoding.h"
#include "app/text/ByteOrderMark.h"

#include <wx/convauto.h>

#include <set>
#include <vector>

namespace {

// Group paths in the reader's order: each part without regard to case.
struct PathLess {
    bool operator()(const std::vector<wxString>& a, const std::vector<wxString>& b) const
    {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const int order = a[i].CmpNoCase(b[i]);
            if (order != 0)
                return order < 0;
        }
        return a.size() < b.size();
    }
};

// The file's text as the reader decodes it: a byte-order mark chooses the
// encoding, else UTF-8, else ISO-8859-1. False when it does not decode.
bool DecodeAsReaderDoes(const std::string& bytes, wxString& text)
{
    if (bytes.empty() || DetectByteOrderMark(bytes).length == bytes.size())
        return true;
    text = wxString(bytes.data(), wxConvAuto(), bytes.size());
    return !text.empty();
}

} // namespace

bool IsSoundSettingsFile(const std::string& bytes)
{
    wxString text;
    if (!DecodeAsReaderDoes(bytes, text) || !IsWellFormedText(text)
        || text.find(wxUniChar(0)) != wxString::npos)
        return false;

    std::set<std::vector<wxString>, PathLess> headers;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == wxString::npos)
            end = text.length();
        const IniSyntax::Line line = IniSyntax::ReadLine(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        if (line.kind == IniSyntax::LineKind::Entry && IniSyntax::IsEmptyKey(line.name))
            return false;
        if (line.kind == IniSyntax::LineKind::Group) {
            const std::vector<wxString> path = IniSyntax::GroupPath(line.name);
            if (!path.empty() && !headers.insert(path).second)
                return false;
        }
    }
    return true;
}
