/*
 * Reads a province's RSS feed into a list of items, and a title into a level. LoadUntrustedXml
 * checks and parses the bytes first; the reader then walks rss, channel and item, and sets ok only
 * at the very end. Any earlier return leaves a word in `problem` and no items.
 */
#include "weather/warnings/WarningFeedReader.h"

#include "weather/source/UntrustedXml.h"

#include <wx/xml/xml.h>

namespace {

// rss, channel, item, title: a little room for a wrapper.
constexpr int kMaxDepth = 8;

// Looks at direct children only and takes the first of that name. A missing element and an empty
// one both give an empty string.
wxString ChildText(const wxXmlNode* parent, const char* name)
{
    for (const wxXmlNode* node = parent->GetChildren(); node; node = node->GetNext()) {
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name)
            return node->GetNodeContent().Strip(wxString::both);
    }
    return wxString();
}

} // namespace

WarningFeedRead ReadWarningFeed(const std::string& bytes)
{
    WarningFeedRead read;
    wxXmlDocument document;
    read.problem = LoadUntrustedXml(bytes, kMaxWarningFeedBytes, kMaxDepth, document);
    if (!read.problem.empty())
        return read;
    const wxXmlNode* root = document.GetRoot();
    const wxXmlNode* channel = nullptr;
    if (root && root->GetName() == "rss") {
        for (const wxXmlNode* node = root->GetChildren(); node && !channel;
             node = node->GetNext()) {
            if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "channel")
                channel = node;
        }
    }
    if (!channel) {
        read.problem = "not-feed";
        return read;
    }
    for (const wxXmlNode* node = channel->GetChildren(); node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != "item")
            continue;
        // Tested before adding, so exactly kMaxWarningItems items pass and one more refuses them
        // all.
        if (read.items.size() == kMaxWarningItems) {
            read.items.clear();
            read.problem = "too-many";
            return read;
        }
        WarningFeedItem item;
        item.title = ChildText(node, "title");
        item.description = ChildText(node, "description");
        item.link = ChildText(node, "link");
        read.items.push_back(item);
    }
    // A channel without items is a good read with an empty list, not a failure.
    read.ok = true;
    return read;
}

WarningLevel WarningLevelOfTitle(const wxString& title)
{
    // Compared in lower case, the highest level first, so a title naming two levels gets the
    // higher one.
    const wxString lower = title.Lower();
    if (lower.Contains("nivel rojo"))
        return WarningLevel::Red;
    if (lower.Contains("nivel naranja"))
        return WarningLevel::Orange;
    if (lower.Contains("nivel amarillo"))
        return WarningLevel::Yellow;
    if (lower.Contains("nivel verde"))
        return WarningLevel::None;
    return WarningLevel::Unknown;
}
