#pragma once

#include <wx/debug.h>

// While it lives, a framework assertion (wxASSERT in wxWidgets itself) fails
// the running test instead of passing unnoticed: in the program an assertion
// is a message box, or undefined behaviour once assertions are off.
class FailOnFrameworkAssert {
public:
    FailOnFrameworkAssert();
    ~FailOnFrameworkAssert();
    FailOnFrameworkAssert(const FailOnFrameworkAssert&) = delete;
    FailOnFrameworkAssert& operator=(const FailOnFrameworkAssert&) = delete;

private:
    wxAssertHandler_t m_previous;
};
