#pragma once

#include "weather/UpdateFailure.h"

#include <wx/string.h>

#include <vector>

// What the Connection page's test found (translated): that the region file
// of `regionName` came through the server, proxy and CA file given, with its
// number of stations, or why it did not.
wxString ConnectionCheckText(
    const wxString& regionName, const std::vector<wxString>& names, const DownloadStatus& status);
