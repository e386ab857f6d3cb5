#pragma once

#include "app/SingleInstance.h"

#include <wx/string.h>

// What a start is told when another copy holds its settings: which program
// holds them, its process id and how to stop it. Translated.
wxString AlreadyRunningText(const SingleInstance::Holder& holder);
