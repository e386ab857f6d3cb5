/*
 * Reduces the bytes of a CAP alert to one CapMessage, or to a word saying why there is none.
 * ReadCapMessage loads the XML under size and depth limits, checks the root, picks one info block
 * and copies its texts through small lookup helpers. Those helpers turn anything absent into empty
 * text, so only the final test decides which fields are required. Level then maps the copied
 * severity, or the agency's level word, to a warning level.
 */
#include "weather/warnings/CapReader.h"

#include "weather/source/AgencyTime.h"
#include "weather/source/UntrustedXml.h"

#include <wx/xml/xml.h>

namespace {

constexpr const char* kCapNamespace = "urn:oasis:names:tc:emergency:cap:1.2";
// alert, info, area, geocode, value: a little room for a wrapper.
constexpr int kMaxDepth = 10;

// The name without its namespace prefix.
wxString LocalName(const wxXmlNode* node)
{
    // AfterLast gives the whole name when there is no colon, so "cap:info" and "info" both become
    // "info".
    return node->GetName().AfterLast(':');
}

// The first child element of that name, or null. A null parent is accepted, so a lookup inside an
// absent element needs no test of its own.
const wxXmlNode* Child(const wxXmlNode* parent, const char* name)
{
    for (const wxXmlNode* node = parent ? parent->GetChildren() : nullptr; node;
         node = node->GetNext()) {
        if (node->GetType() == wxXML_ELEMENT_NODE && LocalName(node) == name)
            return node;
    }
    return nullptr;
}

wxString TextOf(const wxXmlNode* parent, const char* name)
{
    const wxXmlNode* node = Child(parent, name);
    return node ? node->GetNodeContent().Strip(wxString::both) : wxString();
}

// Only the root's own attributes are searched, and the namespace may be bound as the default or to
// any prefix.
bool DeclaresCap(const wxXmlNode* root)
{
    for (const wxXmlAttribute* attribute = root->GetAttributes(); attribute;
         attribute = attribute->GetNext()) {
        if ((attribute->GetName() == "xmlns" || attribute->GetName().StartsWith("xmlns:"))
            && attribute->GetValue().Strip(wxString::both) == kCapNamespace)
            return true;
    }
    return false;
}

// The value of the <parameter> or <geocode> whose valueName is `name`.
wxString NamedValue(const wxXmlNode* parent, const char* element, const char* name)
{
    for (const wxXmlNode* node = parent ? parent->GetChildren() : nullptr; node;
         node = node->GetNext()) {
        // The first element with the wanted valueName decides, even when its value is empty.
        if (node->GetType() == wxXML_ELEMENT_NODE && LocalName(node) == element
            && TextOf(node, "valueName") == name)
            return TextOf(node, "value");
    }
    return wxString();
}

// The Spanish block, else the first.
const wxXmlNode* PickInfo(const wxXmlNode* root)
{
    const wxXmlNode* first = nullptr;
    for (const wxXmlNode* node = root->GetChildren(); node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE || LocalName(node) != "info")
            continue;
        // Matches "es" as well as "es-ES". A block without a language gives empty text, so it can
        // only serve as the fallback.
        if (TextOf(node, "language").Lower().StartsWith("es"))
            return node;
        if (!first)
            first = node;
    }
    return first;
}

} // namespace

// Severity is compared exactly and decides first; the level word counts only when severity is none
// of the four. Severity "Unknown" with level word "Naranja" gives Orange.
WarningLevel CapMessage::Level() const
{
    if (severity == "Minor")
        return WarningLevel::None;
    if (severity == "Moderate")
        return WarningLevel::Yellow;
    if (severity == "Severe")
        return WarningLevel::Orange;
    if (severity == "Extreme")
        return WarningLevel::Red;
    // A severity CAP calls "Unknown": the agency's own level word.
    const wxString word = levelWord.Lower();
    if (word == "verde")
        return WarningLevel::None;
    if (word == "amarillo")
        return WarningLevel::Yellow;
    if (word == "naranja")
        return WarningLevel::Orange;
    if (word == "rojo")
        return WarningLevel::Red;
    return WarningLevel::Unknown;
}

CapRead ReadCapMessage(const std::string& bytes)
{
    CapRead read;
    wxXmlDocument document;
    read.problem = LoadUntrustedXml(bytes, kMaxCapBytes, kMaxDepth, document);
    if (!read.problem.empty())
        return read;
    const wxXmlNode* root = document.GetRoot();
    const wxXmlNode* info
        = root && LocalName(root) == "alert" && DeclaresCap(root) ? PickInfo(root) : nullptr;
    // Set ahead of the checks so that both early returns below report it; it is cleared only once
    // the message is complete.
    read.problem = "not-cap";
    if (!info)
        return read;
    CapMessage message;
    message.status = TextOf(root, "status");
    message.msgType = TextOf(root, "msgType");
    message.severity = TextOf(info, "severity");
    message.event = TextOf(info, "event");
    message.headline = TextOf(info, "headline");
    message.description = TextOf(info, "description");
    message.levelWord = NamedValue(info, "parameter", "AEMET-Meteoalerta nivel");
    const wxString code = NamedValue(info, "eventCode", "AEMET-Meteoalerta fenomeno");
    // "AT;Temperaturas máximas" splits into "AT" and "Temperaturas máximas". Without a semicolon
    // the whole text becomes the code and the phenomenon stays empty.
    message.phenomenonCode = code.BeforeFirst(';').Strip(wxString::both);
    message.phenomenon = code.AfterFirst(';').Strip(wxString::both);
    // May be null; zoneName and zone are then empty and the message is still accepted.
    const wxXmlNode* area = Child(info, "area");
    message.zoneName = TextOf(area, "areaDesc");
    message.zone = NamedValue(area, "geocode", "AEMET-Meteoalerta zona");
    const std::optional<std::time_t> effective = ParseOpenDataTime(TextOf(info, "effective"));
    const std::optional<std::time_t> expires = ParseOpenDataTime(TextOf(info, "expires"));
    const std::optional<std::time_t> onset = ParseOpenDataTime(TextOf(info, "onset"));
    if (message.status.empty() || !effective || !expires)
        return read;
    message.effective = *effective;
    message.expires = *expires;
    // An onset that is absent or cannot be parsed does not refuse the message; the warning then
    // starts when it takes effect.
    message.onset = onset ? *onset : *effective;
    read.message = message;
    read.problem.clear();
    return read;
}
