#include "host/edit/XDisplay.h"

#include <X11/Xlib.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/app/Commands.h"
#include "host/edit/ChildProcess.h"

namespace host {

std::string DisplayWords(const std::string& name) {
    return "DISPLAY=\"" + name + "\"";
}

void CheckDisplay(const std::string& name, int nMilliseconds) {
    // In a child of our own: opening a display on a host that does not answer can take minutes.
    pid_t pid = ::fork();
    if (pid < 0) {
        throw CommandError("edit: cannot check the display " + DisplayWords(name));
    }
    if (pid == 0) {
        Display* pDisplay = ::XOpenDisplay(name.c_str());
        ::_exit(pDisplay != nullptr && DefaultScreen(pDisplay) < ScreenCount(pDisplay) ? 0 : 1);
    }
    int status = 0;
    if (!WaitForChild(pid, nMilliseconds, &status)) {
        KillChild(pid);
        throw CommandError("edit: the display " + DisplayWords(name) + " does not answer (after " +
                           std::to_string(nMilliseconds / 1000) + " s)");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw CommandError("edit: cannot open the display " + DisplayWords(name));
    }
}

DisplayConnection::DisplayConnection(const std::string& name) {
    m_pDisplay = ::XOpenDisplay(name.c_str());
    if (m_pDisplay == nullptr) {
        throw CommandError("edit: cannot open the display " + DisplayWords(name));
    }
}

DisplayConnection::~DisplayConnection() {
    auto* pDisplay = static_cast<Display*>(m_pDisplay);
    if (m_bLost) {
        // Xlib would report the broken connection and end the program.
        ::close(ConnectionNumber(pDisplay));
    } else {
        ::XCloseDisplay(pDisplay);
    }
}

bool DisplayConnection::Lost() {
    if (m_bLost) {
        return true;
    }
    pollfd fd{ConnectionNumber(static_cast<Display*>(m_pDisplay)), POLLIN, 0};
    if (::poll(&fd, 1, 0) > 0) {
        char ch = 0;
        // We ask for nothing, so the server sends nothing; what can be read is its end.
        m_bLost = (fd.revents & (POLLHUP | POLLERR)) != 0 ||
                  ::recv(fd.fd, &ch, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }
    return m_bLost;
}

} // namespace host
