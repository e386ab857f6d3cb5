#include "weather/export/ExportWriter.h"

#include "weather/export/ExportFileOps.h"

ExportOutcome WriteExportFileWith(ExportFileOps& ops, const Observation& obs, bool enable,
    const wxString& path, const ExportStatusLines* extra)
{
    if (!enable) {
        ExportOutcome outcome; // Disabled: the file is not touched
        outcome.path = AbsoluteOutputPath(path);
        return outcome;
    }
    return ReplaceFileSafely(ops, path, ExportFileBytes(obs, extra));
}

ExportOutcome WriteExportFile(
    const Observation& obs, bool enable, const wxString& path, const ExportStatusLines* extra)
{
    return WriteExportFileWith(SystemExportFileOps(), obs, enable, path, extra);
}
