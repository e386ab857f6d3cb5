/*
 * Hands out the CALYRA_VERSION macro, set by the build, as a wxString.
 */
#include "app/ProgramVersion.h"

wxString ProgramVersion()
{
    return CALYRA_VERSION;
}
