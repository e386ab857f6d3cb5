/*
 * Writes one line either straight to a Windows console as UTF-16 or, for any other target, through
 * the C stream as UTF-8.
 */
#include "app/ConsoleOutput.h"

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>

#include <io.h>
#endif

void WriteConsoleLine(std::FILE* stream, const wxString& line)
{
#ifdef __WINDOWS__
    // Text still buffered in the stream must come out first, or the direct console write would
    // overtake it.
    std::fflush(stream);
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        const std::wstring text = (line + "\r\n").ToStdWstring();
        DWORD written = 0;
        ::WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
#endif
    std::fputs(line.utf8_str().data(), stream);
    std::fputs("\n", stream);
    std::fflush(stream);
}
