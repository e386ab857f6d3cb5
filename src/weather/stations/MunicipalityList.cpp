#include "weather/stations/MunicipalityList.h"

#include "app/AppPaths.h"
#include "app/FileBytes.h"

#include <wx/filename.h>

#include <algorithm>
#include <tuple>

namespace {

// The plain letter of each of U+00C0..U+00FF and U+0100..U+017F; '*' keeps
// the character (the signs × ÷ and the letter thorn). Spanish, Catalan,
// Basque and Galician names need only Latin-1; Latin Extended-A costs a line.
constexpr char Latin1Letters[] = "aaaaaaaceeeeiiiidnooooo*ouuuuy*saaaaaaaceeeeiiiidnooooo*ouuuuy*y";
constexpr char LatinExtendedALetters[]
    = "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkk"
      "llllllllllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuu"
      "wwyyyzzzzzzs";
static_assert(sizeof Latin1Letters - 1 == 0x40);
static_assert(sizeof LatinExtendedALetters - 1 == 0x80);

wxUniChar FoldChar(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    if (v < 0x80)
        return (v >= 'A' && v <= 'Z') ? wxUniChar(v - 'A' + 'a') : c;
    char plain = '*';
    if (v >= 0xC0 && v <= 0xFF)
        plain = Latin1Letters[v - 0xC0];
    else if (v >= 0x100 && v <= 0x17F)
        plain = LatinExtendedALetters[v - 0x100];
    // Other scripts stay as they are: lower-casing them would follow the
    // system's locale, and no Spanish town's name needs it.
    return plain == '*' ? c : wxUniChar(plain);
}

bool IsAsciiDigits(const wxString& text)
{
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

// 0: the name starts with the text; 1: a word of it does; 2: it holds it
// elsewhere; -1: it does not hold it.
int MatchRank(const wxString& foldedName, const wxString& foldedText)
{
    size_t at = foldedName.find(foldedText);
    if (at == wxString::npos)
        return -1;
    if (at == 0)
        return 0;
    for (; at != wxString::npos; at = foldedName.find(foldedText, at + 1)) {
        const wxUniChar before = foldedName[at - 1];
        // "Alcalà, la", "l'Alfàs", "Agurain/Salvatierra", "Alegría-Dulantzi"
        if (before == ' ' || before == '\'' || before == '/' || before == '-' || before == '(')
            return 1;
    }
    return 2;
}

} // namespace

wxString MunicipalityListPath()
{
    return wxFileName(AppPaths::ExecutableFolder(), "municipalities.tsv").GetFullPath();
}

std::vector<Municipality> ReadMunicipalityList(const wxString& path)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return {};
    return MunicipalitiesFromBytes(bytes);
}

std::vector<Municipality> MunicipalitiesFromBytes(const std::string& bytes)
{
    std::vector<Municipality> list;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const wxString code = wxString::FromUTF8(line.data(), tab);
        // Not UTF-8: an empty name, skipped like a line without one.
        const wxString name = wxString::FromUTF8(line.data() + tab + 1, line.size() - tab - 1)
                                  .Strip(wxString::both);
        if (IsMunicipalityCode(code) && !name.empty())
            list.push_back({ code, name });
    }
    return list;
}

wxString FoldForSearch(const wxString& text)
{
    wxString folded;
    folded.reserve(text.length());
    for (const wxUniChar c : text)
        folded += FoldChar(c);
    return folded;
}

std::vector<Municipality> FindMunicipalities(
    const std::vector<Municipality>& list, const wxString& text, size_t limit)
{
    const wxString wanted = FoldForSearch(wxString(text).Strip(wxString::both));
    std::vector<Municipality> found;
    if (wanted.empty())
        return found;
    if (IsAsciiDigits(wanted)) {
        for (const Municipality& town : list) {
            if (town.code.StartsWith(wanted))
                found.push_back(town);
        }
        std::stable_sort(found.begin(), found.end(),
            [](const Municipality& a, const Municipality& b) { return a.code < b.code; });
    } else {
        std::vector<std::tuple<int, wxString, const Municipality*>> ranked;
        for (const Municipality& town : list) {
            wxString folded = FoldForSearch(town.name);
            const int rank = MatchRank(folded, wanted);
            if (rank >= 0)
                ranked.emplace_back(rank, std::move(folded), &town);
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a))
                < std::tie(std::get<0>(b), std::get<1>(b));
        });
        for (const auto& entry : ranked)
            found.push_back(*std::get<2>(entry));
    }
    if (limit != 0 && found.size() > limit)
        found.resize(limit);
    return found;
}

wxString MunicipalityCodeOf(const std::vector<Municipality>& list, const wxString& text)
{
    const wxString trimmed = wxString(text).Strip(wxString::both);
    const wxString head = trimmed.substr(0, 5);
    if (IsMunicipalityCode(head)
        && (trimmed.length() == 5 || trimmed[5] == ' ' || trimmed[5] == '\t'))
        return head;
    const wxString wanted = FoldForSearch(trimmed);
    wxString code;
    for (const Municipality& town : list) {
        if (FoldForSearch(town.name) != wanted)
            continue;
        if (!code.empty())
            return wxString(); // two towns of that name: the code tells them apart
        code = town.code;
    }
    return code;
}

wxString MunicipalityName(const std::vector<Municipality>& list, const wxString& code)
{
    const auto town = std::lower_bound(list.begin(), list.end(), code,
        [](const Municipality& a, const wxString& c) { return a.code < c; });
    if (town != list.end() && town->code == code)
        return town->name;
    // Not in code order (a list someone edited): look at every line.
    for (const Municipality& other : list) {
        if (other.code == code)
            return other.name;
    }
    return wxString();
}
