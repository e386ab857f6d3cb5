/*
 * Decides whether a link may be followed and turns system error numbers into SystemError values.
 */
#include "weather/export/ExportFileOps.h"

#include <wx/log.h>

bool MayFollowLink(unsigned long linkOwner, unsigned long folderMode, unsigned long folderOwner,
    unsigned long caller)
{
    const unsigned long sticky = 01000;
    const unsigned long othersWrite = 0002;
    // Mode 01777, as on /tmp, has both bits and goes on to the owner test; 0755 does not.
    if ((folderMode & sticky) == 0 || (folderMode & othersWrite) == 0)
        return true;
    return linkOwner == caller || linkOwner == folderOwner;
}

SystemError SystemErrorFromCode(int code)
{
    SystemError error;
    error.code = code;
    error.text = wxSysErrorMsgStr(static_cast<unsigned long>(code));
    return error;
}
