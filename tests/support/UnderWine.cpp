#include "support/UnderWine.h"

#ifdef __WINDOWS__
#include <windows.h>
#endif

bool RunningUnderWine()
{
#ifdef __WINDOWS__
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}
