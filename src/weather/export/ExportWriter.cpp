#include "weather/export/ExportWriter.h"

#include "app/text/Utf8Text.h"
#include "weather/export/ExportFileOps.h"
#include "weather/export/OutputEncoding.h"

#include <wx/intl.h>

ExportOutcome WriteExportFileWith(ExportFileOps& ops, const Observation& obs, bool enable,
    const wxString& path, const ExportStatusLines* extra, const wxString& encoding)
{
    if (!enable) {
        ExportOutcome outcome; // Disabled: the file is not touched
        outcome.path = AbsoluteOutputPath(path);
        return outcome;
    }
    OutputEncoding chosen = OutputEncoding::Utf8;
    if (!OutputEncodingFromName(encoding, chosen)) {
        ExportOutcome outcome;
        outcome.result = ExportResult::Failed;
        outcome.path = AbsoluteOutputPath(path);
        outcome.error = wxString::Format(
            // TRANSLATORS: why an output file was not written; %s is the
            // encoding as set. Keep the three names unchanged
            _("unknown encoding \"%s\" (utf-8, utf-8-bom or windows-1252)"), encoding);
        return outcome;
    }
    std::string bytes = ExportFileBytes(obs, extra);
    // The default stays byte for byte what it always was. The lines end in
    // CR LF already; the encoder keeps them so.
    if (chosen != OutputEncoding::Utf8)
        bytes = EncodeOutput(DecodeUtf8Lenient(bytes), chosen, OutputLineEnd::CrLf).bytes;
    return ReplaceFileSafely(ops, path, bytes);
}

ExportOutcome WriteExportFile(const Observation& obs, bool enable, const wxString& path,
    const ExportStatusLines* extra, const wxString& encoding)
{
    return WriteExportFileWith(SystemExportFileOps(), obs, enable, path, extra, encoding);
}
