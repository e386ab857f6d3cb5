#include "weather/UpdateTask.h"

#include "weather/ObservationDownload.h"
#include "weather/ReportRenderer.h"

UpdateResult RunUpdate(const UpdateRequest& request, const std::atomic<bool>* cancel)
{
    const Settings& settings = request.settings;
    const Observation observation = DownloadAndParse(
        settings, request.acceptLanguage, request.server, cancel, request.timeout);

    UpdateResult result;
    result.stationFound = observation.stationFound;
    result.page = request.templateArchive.empty()
        ? RenderReport(observation, request.localeName)
        : RenderReportFromArchive(request.templateArchive, observation, request.localeName);
    if (cancel && cancel->load())
        result.exportResult = ExportResult::Disabled;
    else
        result.exportResult
            = WriteExportFile(observation, settings.exportEnable, settings.exportFile).result;
    return result;
}
