#pragma once

#include <wx/string.h>

#include <chrono>
#include <string>

// How long a target may take: the whole of one send, and within it the
// wait for an encoder's reply.
struct SendLimits {
    std::chrono::milliseconds total { std::chrono::seconds(5) };
    std::chrono::milliseconds reply { std::chrono::seconds(2) };
};

// What one send to a target gave.
struct SendReply {
    bool sent = false;
    std::string reply; // what the target answered, as it came (may be empty)
    wxString problem; // why it was not sent (translated); never holds a password
};
