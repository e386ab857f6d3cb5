#pragma once

#include "app/Settings.h"
#include "weather/cycle/OutputFiles.h"
#include "weather/export/OutputOutcome.h"
#include "weather/send/SendReply.h"

#include <ctime>
#include <string>
#include <vector>

// What sending needs beyond the settings.
struct SendContext {
    wxString stateFolder; // where the last sent texts are kept
    std::string caFile; // icecasts://: the authorities trusted; empty: the system's
    SendLimits limits;
    std::time_t now = 0; // 0: the clock's
};

// Sends the text of every output with `send` set, after its file was
// written: all targets at once, each within its limit, so one that does not
// answer holds up no other. A text the target already has is not sent
// again unless the output's repeat is due. Each result goes to the
// output's outcome (`outcomes` as WriteOutputs gave them, by number).
void SendOutputs(std::vector<OutputOutcome>& outcomes, const OutputStations& stations,
    const Settings& settings, const wxString& localeName, const SettingPathResolver& resolve,
    const SendContext& context);

// The Options page's Test: the text sent once to the output's target now,
// whatever was sent before; nothing is remembered.
SendOutcome SendTextOnce(const OutputSettings& output, const std::u32string& text,
    const SendLimits& limits = SendLimits(), const std::string& caFile = std::string());
