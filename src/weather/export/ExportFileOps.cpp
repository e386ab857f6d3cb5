#include "weather/export/ExportFileOps.h"

#include <wx/log.h>

SystemError SystemErrorFromCode(int code)
{
    SystemError error;
    error.code = code;
    error.text = wxSysErrorMsgStr(static_cast<unsigned long>(code));
    return error;
}
