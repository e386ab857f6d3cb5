#include "weather/source/UntrustedXml.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstring>

namespace {

bool StartsAt(const std::string& text, std::size_t at, const char* prefix)
{
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Looks over the bytes before any parser sees them: a DOCTYPE (where
// entities and external DTDs live) and nesting deeper than maxDepth are
// refused, since the tree the parser builds is freed recursively. Tags,
// comments, processing instructions and CDATA are told apart as far as
// counting depth needs.
wxString ScanProblem(const std::string& bytes, int maxDepth)
{
    int depth = 0;
    std::size_t at = 0;
    const std::size_t size = bytes.size();
    while ((at = bytes.find('<', at)) != std::string::npos) {
        if (StartsAt(bytes, at, "<!--")) {
            const std::size_t end = bytes.find("-->", at + 4);
            at = end == std::string::npos ? size : end + 3;
        } else if (StartsAt(bytes, at, "<![CDATA[")) {
            const std::size_t end = bytes.find("]]>", at + 9);
            at = end == std::string::npos ? size : end + 3;
        } else if (StartsAt(bytes, at, "<!")) {
            return "doctype"; // DOCTYPE, ENTITY and the like: none in the agency's files
        } else if (StartsAt(bytes, at, "<?")) {
            const std::size_t end = bytes.find("?>", at + 2);
            at = end == std::string::npos ? size : end + 2;
        } else {
            const bool closing = at + 1 < size && bytes[at + 1] == '/';
            // To the tag's end, over quoted attribute values.
            std::size_t end = at + 1;
            char quote = 0;
            for (; end < size; ++end) {
                const char c = bytes[end];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (end >= size)
                return wxString(); // cut: the parser says so
            if (closing)
                --depth;
            else if (bytes[end - 1] != '/' && ++depth > maxDepth)
                return "too-deep";
            at = end + 1;
        }
    }
    return wxString();
}

} // namespace

wxString LoadUntrustedXml(
    const std::string& bytes, std::size_t maxBytes, int maxDepth, wxXmlDocument& document)
{
    if (bytes.size() > maxBytes)
        return "too-large";
    if (bytes.find('\0') != std::string::npos)
        return "not-xml";
    const wxString problem = ScanProblem(bytes, maxDepth);
    if (!problem.empty())
        return problem;
    wxLogNull quiet; // a parse error is told by the problem, not a dialog
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    if (bytes.empty() || !document.Load(stream) || !document.IsOk())
        return "not-xml";
    return wxString();
}
