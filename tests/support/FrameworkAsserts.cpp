/*
 * Installs an assert handler that reports at the assertion's own file and line rather than at this
 * one. The earlier handler is not kept.
 */
#include "support/FrameworkAsserts.h"

#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/string.h>

namespace {

void FailOnAssert(
    const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wxWidgets assertion \"" << cond.utf8_str() << "\" failed in " << func.utf8_str()
        << "(): " << msg.utf8_str();
}

} // namespace

void FailTestsOnFrameworkAsserts()
{
    wxSetAssertHandler(FailOnAssert);
}
