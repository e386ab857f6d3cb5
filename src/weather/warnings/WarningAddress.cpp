/*
 * Builds the path of a province's warning feed and takes apart the links to its CAP files. A
 * municipality code leads to its province, the province to an area code through a table, and both
 * go into the feed's file name. In the other direction, ParseCapLink accepts a link only when its
 * folder and file name have the expected shape, and fills its output only after every test has
 * passed.
 */
#include "weather/warnings/WarningAddress.h"

#include "weather/Forecast.h"

namespace {

constexpr const char* kFeedFolder = "/documentos_d/eltiempo/prediccion/avisos/rss/";
constexpr const char* kCapFolder = "/documentos_d/eltiempo/prediccion/avisos/cap/";
constexpr const char* kCapPrefix = "Z_CAP_C_LEMM_";

// Province 01 to 52, in the INE's order: the community's code.
const char* const kAreaOfProvince[] = { "75", "68", "77", "61", "67", "70", "64", "69", "67", "70",
    "61", "77", "68", "61", "71", "68", "69", "61", "68", "75", "61", "62", "61", "67", "69", "76",
    "71", "72", "61", "73", "74", "71", "63", "67", "65", "71", "67", "65", "66", "67", "61", "67",
    "69", "62", "68", "77", "67", "75", "67", "62", "78", "79" };

bool AllDigits(const wxString& text)
{
    for (const wxUniChar c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return !text.empty();
}

bool AllLettersOrDigits(const wxString& text)
{
    for (const wxUniChar c : text) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!ok)
            return false;
    }
    return !text.empty();
}

} // namespace

wxString WarningAreaOfProvince(const wxString& province)
{
    long number = 0;
    // The length and digit tests refuse signs and spaces that ToLong might take. The range test
    // keeps the index inside the 52 entries: "28" reads entry 27, which is "72".
    if (province.length() != 2 || !AllDigits(province) || !province.ToLong(&number) || number < 1
        || number > 52)
        return wxString();
    return kAreaOfProvince[number - 1];
}

std::string WarningFeedPath(const wxString& municipality)
{
    if (!IsMunicipalityCode(municipality))
        return std::string();
    const wxString province = municipality.Left(2);
    // For "28079" the file name is CAP_AFAP7228_RSS.xml: the area first, then the province.
    return kFeedFolder + std::string("CAP_AFAP") + WarningAreaOfProvince(province).utf8_string()
        + province.utf8_string() + "_RSS.xml";
}

// A quick look at the ending alone, in any letter case; ParseCapLink does the full check.
bool IsCapLink(const wxString& link)
{
    return link.Strip(wxString::both).Lower().EndsWith(".xml");
}

bool ParseCapLink(const wxString& link, CapLink& parsed)
{
    wxString path = link.Strip(wxString::both);
    const int scheme = path.Find("://");
    if (scheme != wxNOT_FOUND) {
        const wxString rest = path.Mid(scheme + 3);
        const int slash = rest.Find('/');
        if (slash == wxNOT_FOUND)
            return false;
        // Keeps the path from its first slash on, so scheme and host do not reach parsed.path. A
        // link without a scheme is taken as a path already.
        path = rest.Mid(slash);
    }
    wxString file;
    if (!path.StartsWith(kCapFolder, &file) || file.empty() || file.Contains("/"))
        return false;
    // Z_CAP_C_LEMM_<14 digits>_AFAZ<6 digits><letters and digits>.xml
    wxString rest;
    // With ".xml" removed, 26 is the shortest length: 14 digits, an underscore, "AFAZ", 6 digits
    // and one more character. Testing it first also keeps rest[14] in range.
    if (!file.StartsWith(kCapPrefix, &rest) || !rest.EndsWith(".xml", &rest) || rest.length() < 26
        || rest[14] != '_' || !AllDigits(rest.Left(14)))
        return false;
    const wxString name = rest.Mid(15);
    if (!name.StartsWith("AFAZ") || name.length() > 64 || !AllDigits(name.Mid(4, 6))
        || !AllLettersOrDigits(name))
        return false;
    parsed.path = path.utf8_string();
    parsed.fileName = file;
    parsed.name = name;
    // "AFAZ722802AT" gives zone "722802".
    parsed.zone = name.Mid(4, 6);
    return true;
}
