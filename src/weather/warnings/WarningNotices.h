#pragma once

#include "weather/Warning.h"

#include <map>
#include <vector>

// Which warnings a desktop notice tells of: each once when it appears, and
// again when its level rises. A check that failed (Unknown) forgets
// nothing, so a warning seen before it is not told twice.
class WarningNotices {
public:
    // The counted warnings of the station to tell of now; remembers them.
    std::vector<Warning> Update(int station, const StationWarnings& warnings);

private:
    std::map<int, std::map<wxString, WarningLevel>> m_told; // by station, then warning name
};
