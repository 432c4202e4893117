// The X display that tessaline edit shows the editor on. Wine waits without end for a display
// that is not there, so the launcher reaches it first, and watches it while the editor runs.
#pragma once

#include <string>

namespace host {

// Throws CommandError, one line naming DISPLAY, when the display cannot be opened within
// nMilliseconds (a name that means no display, a server that is not there or does not answer, a
// screen it does not have).
void CheckDisplay(const std::string& name, int nMilliseconds);

// A connection of our own to the display, open while the editor runs: it breaks when the X
// server ends.
class DisplayConnection {
public:
    // Throws CommandError when the display cannot be opened.
    explicit DisplayConnection(const std::string& name);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Whether the X server has closed the connection (it ended or was killed). Asks nothing of
    // the server.
    bool Lost();

private:
    void* m_pDisplay = nullptr;
    bool m_bLost = false;
};

// How the display is named in our messages: DISPLAY="NAME".
std::string DisplayWords(const std::string& name);

} // namespace host
