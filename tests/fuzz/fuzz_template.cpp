// A report template entry's bytes: decoded, its line ends dropped and its
// placeholders filled with values that come from the input too.
#include "FuzzSupport.h"

#include "weather/report/ReportRenderer.h"
#include "weather/report/ReportTemplate.h"
#include "weather/source/TextDecoding.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSetUp();
    if (size == 0)
        return 0;
    // The first byte says how many of the following bytes are the station's
    // name; the rest is the template.
    const std::size_t nameLength = std::min<std::size_t>(data[0], size - 1);
    const std::string name(reinterpret_cast<const char*>(data) + 1, nameLength);
    const std::string bytes(
        reinterpret_cast<const char*>(data) + 1 + nameLength, size - 1 - nameLength);

    const wxString page = TemplatePageFromBytes(bytes);
    FuzzCheck(page.find_first_of("\r\n") == wxString::npos, "the page holds no line end");

    Observation observation;
    observation.location = DecodeAgencyLine(name);
    observation.observationPoint = observation.location;
    const wxString report = FillReportTemplate(page, observation);
    if (page.find('[') == wxString::npos)
        FuzzCheck(report == page, "a page without placeholders is left as it is");
    return 0;
}
