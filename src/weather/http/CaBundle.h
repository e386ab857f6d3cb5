#pragma once

#include <wx/string.h>

// The certificate authorities a download trusts: the configured CA bundle
// (server/caFile) when there is one. Otherwise, on Windows, the bundle
// shipped beside the executable (cacert.pem): libcurl then checks the chain
// itself against it, the same way on every Windows and under Wine, rather
// than leaving the check to the system's TLS layer. Elsewhere, empty: the
// system's store.
wxString TrustedCaFile(const wxString& configured);

// The name of the shipped bundle beside the executable.
inline const char* ShippedCaBundleName()
{
    return "cacert.pem";
}
