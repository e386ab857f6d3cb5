#include "ui/TrayStatus.h"

namespace {

// The file keeps old values although new ones were meant for it.
bool ExportWentWrong(const ExportOutcome& exported)
{
    return exported.result == ExportResult::Failed || exported.result == ExportResult::Busy;
}

} // namespace

TrayState TrayStateOf(const UpdateOutcome& outcome)
{
    if (ExportWentWrong(outcome.exportOutcome))
        return TrayState::Failed;
    switch (outcome.state) {
    case UpdateState::Ok:
        return TrayState::Fresh;
    case UpdateState::Kept:
        return TrayState::Stale;
    case UpdateState::Failed:
        break;
    }
    return TrayState::Failed;
}
