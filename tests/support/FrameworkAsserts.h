#pragma once

// Makes a failed wxWidgets assertion a failure of the running test. Without
// it the framework opens a modal dialog (on Windows even in a console
// program), and an unattended run hangs on it.
void FailTestsOnFrameworkAsserts();
