#pragma once

#include <wx/string.h>

// What an update did with an output's `send` target.
enum class SendResult {
    None, // nothing to send to, or the update was not sent anywhere
    Sent,
    Unchanged, // the target already has this text and no repeat is due
    Failed,
};

struct SendOutcome {
    SendResult result = SendResult::None;
    wxString target; // the address as shown, never a user or password
    wxString reply; // the target's answer, printable and short
    wxString problem; // Failed: why (translated)
    // Some character has no byte in the target's encoding and went as "?";
    // `firstReplacement` when the previous send did not.
    bool replacedCharacters = false;
};
