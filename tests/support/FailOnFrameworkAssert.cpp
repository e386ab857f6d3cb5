/*
 * Swaps in a wxWidgets assert handler that records a gtest failure for the lifetime of an object,
 * then puts the earlier handler back, so nested objects must go in reverse order.
 */
#include "support/FailOnFrameworkAssert.h"

#include <gtest/gtest.h>

#include <wx/string.h>

namespace {

void FailTest(const wxString& file, int line, const wxString& function, const wxString& condition,
    const wxString& message)
{
    ADD_FAILURE() << "framework assertion at " << file.utf8_string() << ":" << line << " in "
                  << function.utf8_string() << ": " << condition.utf8_string() << " "
                  << message.utf8_string();
}

} // namespace

FailOnFrameworkAssert::FailOnFrameworkAssert()
    : m_previous(wxSetAssertHandler(FailTest))
{
}

FailOnFrameworkAssert::~FailOnFrameworkAssert()
{
    wxSetAssertHandler(m_previous);
}
