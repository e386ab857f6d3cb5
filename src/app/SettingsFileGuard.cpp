#include "app/SettingsFileGuard.h"

#include "app/IniSyntax.h"
#include "app/text/ByteOrderMark.h"
#include "app/text/TextFileDecoding.h"

#include <wx/convauto.h>

#include <map>
#include <vector>

namespace {

using GroupPath = std::vector<wxString>;

// Group paths in the reader's order: each part without regard to case.
struct PathLess {
    bool operator()(const GroupPath& a, const GroupPath& b) const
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
    text.clear();
    if (bytes.empty() || DetectByteOrderMark(bytes).length == bytes.size())
        return true;
    text = wxString(bytes.data(), wxConvAuto(), bytes.size());
    return !text.empty();
}

bool IsReadableText(const std::string& bytes, wxString& text)
{
    return DecodeAsReaderDoes(bytes, text) && IsWellFormedText(text)
        && text.find(wxUniChar(0)) == wxString::npos;
}

// One code unit of the file's encoding, as a number.
unsigned long UnitAt(const std::string& bytes, size_t at, size_t width, bool bigEndian)
{
    unsigned long unit = 0;
    for (size_t i = 0; i < width; ++i) {
        const size_t index = bigEndian ? at + i : at + width - 1 - i;
        unit = (unit << 8) | static_cast<unsigned char>(bytes[index]);
    }
    return unit;
}

// Where text that is not readable goes wrong: each line (CR LF, CR or LF
// ends one, as the reader splits) decoded on its own, with the file's mark.
SettingsFileIssue FirstUnreadableLine(const std::string& bytes)
{
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    size_t width = 1;
    bool bigEndian = false;
    switch (mark.encoding) {
    case MarkedEncoding::Utf16LE:
        width = 2;
        break;
    case MarkedEncoding::Utf16BE:
        width = 2;
        bigEndian = true;
        break;
    case MarkedEncoding::Utf32LE:
        width = 4;
        break;
    case MarkedEncoding::Utf32BE:
        width = 4;
        bigEndian = true;
        break;
    case MarkedEncoding::None:
    case MarkedEncoding::Utf8:
        break;
    }
    const std::string prefix = bytes.substr(0, mark.length);
    SettingsFileIssue issue;
    issue.line = 1;
    size_t start = mark.length;
    size_t at = start;
    const auto lineIsBad = [&](size_t end) {
        wxString text;
        const std::string line = prefix + bytes.substr(start, end - start);
        if (line.size() == prefix.size())
            return false;
        if (!DecodeAsReaderDoes(line, text) || !IsWellFormedText(text)) {
            issue.kind = SettingsFileIssue::Kind::NotText;
            return true;
        }
        if (text.find(wxUniChar(0)) != wxString::npos) {
            issue.kind = SettingsFileIssue::Kind::NulCharacter;
            return true;
        }
        return false;
    };
    while (at + width <= bytes.size()) {
        const unsigned long unit = UnitAt(bytes, at, width, bigEndian);
        if (unit != '\r' && unit != '\n') {
            at += width;
            continue;
        }
        if (lineIsBad(at))
            return issue;
        at += width;
        if (unit == '\r' && at + width <= bytes.size()
            && UnitAt(bytes, at, width, bigEndian) == '\n')
            at += width;
        start = at;
        ++issue.line;
    }
    lineIsBad(bytes.size()); // the last line, or a cut-off unit at the end
    return issue;
}

// How the reader would take the backslashes of a value.
enum class Backslashes {
    Plain, // none, or each one an escape the program itself writes
    Literal, // one stands before a character no escape uses: written by hand
    Control, // each forms an escape and one stands for a control character
};

Backslashes ClassifyBackslashes(const wxString& value, wxString& controlEscape)
{
    bool control = false;
    for (size_t i = 0; i < value.length(); ++i) {
        if (value[i] != '\\')
            continue;
        if (i + 1 == value.length())
            return Backslashes::Literal; // the reader drops a trailing one
        const wxUniChar next = value[++i];
        if (next == 'n' || next == 'r' || next == 't') {
            if (!control)
                controlEscape = wxString("\\") + next;
            control = true;
        } else if (next != '\\' && next != '"') {
            return Backslashes::Literal;
        }
    }
    return control ? Backslashes::Control : Backslashes::Plain;
}

// The line with every backslash of its value doubled, so the reader keeps them.
wxString KeepBackslashes(const wxString& line, size_t valueStart)
{
    wxString value = line.substr(valueStart);
    value.Trim(true); // the reader drops trailing blanks unless escaped: the value has none
    value.Replace("\\", "\\\\");
    return line.substr(0, valueStart) + value;
}

// The lines of one group, in the order they came, under its first header.
struct GroupLines {
    wxString header; // empty for the root
    std::vector<wxString> lines;
};

} // namespace

SettingsFileCheck CheckSettingsFile(const std::string& bytes)
{
    SettingsFileCheck check;
    wxString text;
    if (!IsReadableText(bytes, text)) {
        check.verdict = SettingsFileCheck::Verdict::Unreadable;
        check.issues.push_back(FirstUnreadableLine(bytes));
        return check;
    }

    // Each group's lines gathered under its first header; the root's first.
    std::vector<GroupLines> groups(1);
    std::map<GroupPath, std::pair<size_t, size_t>, PathLess> seen; // group, line
    size_t current = 0;
    wxString currentGroup; // the header's name, for the keys' full names
    bool changed = false;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.length()) {
        ++lineNumber;
        size_t end = text.find_first_of("\r\n", start);
        if (end == wxString::npos)
            end = text.length();
        const wxString raw = text.substr(start, end - start);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        const IniSyntax::Line line = IniSyntax::ReadLine(raw);
        if (line.kind == IniSyntax::LineKind::Entry && IniSyntax::IsEmptyKey(line.name)) {
            SettingsFileIssue issue;
            issue.kind = SettingsFileIssue::Kind::EmptyKey;
            issue.line = lineNumber;
            check.issues.push_back(issue);
            continue;
        }
        if (line.kind == IniSyntax::LineKind::Entry) {
            wxString sequence;
            switch (ClassifyBackslashes(raw.substr(line.valueStart), sequence)) {
            case Backslashes::Plain:
                groups[current].lines.push_back(raw);
                break;
            case Backslashes::Literal:
                groups[current].lines.push_back(KeepBackslashes(raw, line.valueStart));
                changed = true;
                break;
            case Backslashes::Control: {
                SettingsFileIssue issue;
                issue.kind = SettingsFileIssue::Kind::ControlEscape;
                issue.line = lineNumber;
                issue.key = currentGroup.empty() ? line.name : currentGroup + "/" + line.name;
                issue.sequence = sequence;
                check.issues.push_back(issue);
                break;
            }
            }
            continue;
        }
        if (line.kind != IniSyntax::LineKind::Group) {
            groups[current].lines.push_back(raw);
            continue;
        }
        currentGroup = line.name;
        const GroupPath path = IniSyntax::GroupPath(line.name);
        if (path.empty()) {
            current = 0;
            continue;
        }
        const auto found = seen.find(path);
        if (found == seen.end()) {
            current = groups.size();
            groups.push_back({ raw, {} });
            seen.emplace(path, std::make_pair(current, lineNumber));
            continue;
        }
        current = found->second.first;
        SettingsFileIssue issue;
        issue.kind = SettingsFileIssue::Kind::RepeatedGroup;
        issue.line = lineNumber;
        issue.firstLine = found->second.second;
        issue.group = line.name;
        check.issues.push_back(issue);
    }
    if (check.issues.empty() && !changed)
        return check;

    check.verdict = SettingsFileCheck::Verdict::Mended;
    for (const GroupLines& group : groups) {
        if (!group.header.empty())
            check.mended += group.header + "\n";
        for (const wxString& line : group.lines)
            check.mended += line + "\n";
    }
    return check;
}

bool IsSoundSettingsFile(const std::string& bytes)
{
    return CheckSettingsFile(bytes).verdict == SettingsFileCheck::Verdict::Sound;
}
