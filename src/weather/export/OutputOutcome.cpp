/*
 * Reduces the results of one update to a single one by ranking them with a number and keeping the
 * highest.
 */
#include "weather/export/OutputOutcome.h"

namespace {

int Severity(ExportResult result)
{
    switch (result) {
    case ExportResult::Disabled:
        return 0;
    case ExportResult::Written:
        return 1;
    case ExportResult::WrittenInPlace:
        return 2;
    case ExportResult::Busy:
        return 3;
    case ExportResult::Failed:
        return 4;
    }
    return 4;
}

} // namespace

ExportResult OverallExportResult(
    const ExportOutcome& exportFile, const std::vector<OutputOutcome>& outputs)
{
    ExportResult worst = exportFile.result;
    for (const OutputOutcome& output : outputs) {
        // On equal severity the earlier result stays.
        if (Severity(output.file.result) > Severity(worst))
            worst = output.file.result;
        // Failed has the top rank, so no later output can replace it.
        if (output.send.result == SendResult::Failed)
            worst = ExportResult::Failed;
    }
    return worst;
}
