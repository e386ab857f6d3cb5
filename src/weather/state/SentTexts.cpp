/*
 * Turns the last text sent by an output into a four-line record and back. Save writes header,
 * target, time and hex bytes in that order and replaces the output's file; Load takes the lines
 * apart in the same order and refuses a record that does not fit. The two must change together,
 * and so must AsHex and FromHex.
 */
#include "weather/state/SentTexts.h"

#include "app/FileBytes.h"
#include "weather/export/ExportFileOps.h"
#include "weather/export/SafeFileReplace.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <cstdio>

namespace {

// The bytes as hexadecimal: the record stays one line whatever the
// encoding sent.
std::string AsHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // Plain char may be signed, and a negative value would index before the table. Byte 0xE9
        // gives 14 and 9, hence "e9".
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

bool FromHex(const std::string& hex, std::string& bytes)
{
    // Two digits make one byte, so an odd length cannot come from AsHex. When a bad digit turns up
    // later, bytes is left holding the part decoded so far.
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char c = hex[j];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else
                return false;
        }
        bytes += static_cast<char>(value);
    }
    return true;
}

const char kHeader[] = "calyraweather-sent 1";

} // namespace

SentTexts::SentTexts(const wxString& folder)
    : m_folder(folder)
{
}

wxString SentTexts::PathOf(int number) const
{
    return wxFileName(m_folder, wxString::Format("sent-output%d.state", number)).GetFullPath();
}

bool SentTexts::Load(int number, SentText& text) const
{
    std::string bytes;
    if (!ReadFileBytes(PathOf(number), bytes))
        return false;
    // Four lines: header, target, time, bytes in hex.
    std::string lines[4];
    std::size_t start = 0;
    for (std::string& line : lines) {
        // Each of the four lines needs its line break, so a record cut short is refused even if
        // its last line looks whole.
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            return false;
        line = bytes.substr(start, end - start);
        start = end + 1;
    }
    long long when = 0;
    if (lines[0] != kHeader || std::sscanf(lines[2].c_str(), "%lld", &when) != 1)
        return false;
    // Filled apart from the caller's text, which stays untouched unless the whole record decodes.
    SentText read;
    read.target = wxString::FromUTF8(lines[1]);
    read.sentAt = static_cast<std::time_t>(when);
    if (!FromHex(lines[3], read.bytes))
        return false;
    text = read;
    return true;
}

bool SentTexts::Save(int number, const SentText& text) const
{
    if (!wxFileName::DirExists(m_folder) && !wxFileName::Mkdir(m_folder, 0700, wxPATH_MKDIR_FULL))
        return false;
    const std::string record = std::string(kHeader) + "\n" + text.target.utf8_string() + "\n"
        + std::to_string(static_cast<long long>(text.sentAt)) + "\n" + AsHex(text.bytes) + "\n";
    const ExportOutcome written = ReplaceFileSafely(SystemExportFileOps(), PathOf(number), record);
    return written.result == ExportResult::Written
        || written.result == ExportResult::WrittenInPlace;
}
