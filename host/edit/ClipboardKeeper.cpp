/*
 * Forks a small X client that copies the CLIPBOARD selection while its owner lives and serves the
 * copy afterwards. KeepClipboard starts the process, which must win Claim before it enters Run.
 * Run's loop passes owner changes to OwnerChanged, which either lets Fetch read the new owner
 * target by target through Convert, or makes the keeper itself the owner; requests from other
 * clients then go to Answer, which serves them from m_held. One thread, one connection and one
 * window carry all of this. Between events the loop probes the prefix's session lock to decide
 * when to end.
 */
#include "host/edit/ClipboardKeeper.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

// What one target of the selection held: Xlib's own form (32-bit items as longs).
struct Target {
    Atom target = None;
    Atom type = None;
    int format = 8;
    // Counts items of the given format, not bytes: three 32-bit items fill 24 bytes of data where
    // long has 8.
    unsigned long nItems = 0;
    std::vector<unsigned char> data;
};

// Limits both a single property read and the sum of all targets in one copy.
constexpr size_t kMostBytes = 16 << 20;
// The clipboard format of a whole menu, which Wine offers under its name.
const char* const kMenuFormat = "ORL_MENU_DATA";

// Monotonic, so that setting the wall clock neither shortens nor stretches the keeper's life.
long long NowSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec;
}

// Xlib calls this when the connection breaks, as when the display ends, and expects it not to
// return. Leaving by _exit skips the exit handlers inherited from the forking program.
int EndQuietly(Display*) {
    ::_exit(0);
}

// A requestor may be gone by the time it is answered; Xlib's default would end the program.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

class Keeper {
public:
    Keeper(Display* pDisplay, std::string lockPath, int nSeconds)
        : m_pDisplay(pDisplay), m_lockPath(std::move(lockPath)), m_nSeconds(nSeconds) {
        // Never mapped: it exists to own selections and to receive converted properties.
        m_window =
            ::XCreateSimpleWindow(pDisplay, DefaultRootWindow(pDisplay), 0, 0, 1, 1, 0, 0, 0);
        m_clipboard = Intern("CLIPBOARD");
        m_targets = Intern("TARGETS");
        m_timestamp = Intern("TIMESTAMP");
        m_incr = Intern("INCR");
        m_property = Intern("TESSALINE_CLIPBOARD");
    }

    // One keeper a display and prefix: the one that owns the selection named after both.
    bool Claim(const std::string& name) {
        Atom claim = Intern(name.c_str());
        ::XGrabServer(m_pDisplay);
        // The server stays grabbed from this look to the claim below, so two keepers starting
        // together cannot both find the selection free. The X server drops the claim when the
        // keeper's connection closes.
        bool bFree = ::XGetSelectionOwner(m_pDisplay, claim) == None;
        if (bFree) {
            ::XSetSelectionOwner(m_pDisplay, claim, m_window, CurrentTime);
        }
        ::XUngrabServer(m_pDisplay);
        ::XSync(m_pDisplay, False);
        return bFree;
    }

    void Run() {
        int nEventBase = 0, nErrorBase = 0;
        if (!::XFixesQueryExtension(m_pDisplay, &nEventBase, &nErrorBase)) {
            return;
        }
        ::XFixesSelectSelectionInput(m_pDisplay, DefaultRootWindow(m_pDisplay), m_clipboard,
                                     XFixesSetSelectionOwnerNotifyMask |
                                         XFixesSelectionWindowDestroyNotifyMask |
                                         XFixesSelectionClientCloseNotifyMask);
        // An owner that was there before us causes no notification, so its content is fetched
        // here. The events are selected first, so a change in between is still seen.
        Window owner = ::XGetSelectionOwner(m_pDisplay, m_clipboard);
        if (owner != None) {
            Fetch();
        }
        // Counts from the start, so the keeper lasts nSeconds even if it never sees a session.
        long long lastSession = NowSeconds();
        for (;;) {
            while (::XPending(m_pDisplay) > 0) {
                XEvent event;
                ::XNextEvent(m_pDisplay, &event);
                if (event.type == nEventBase + XFixesSelectionNotify) {
                    OwnerChanged(reinterpret_cast<const XFixesSelectionNotifyEvent&>(event));
                } else if (event.type == SelectionRequest) {
                    Answer(event.xselectionrequest);
                } else if (event.type == SelectionClear &&
                           event.xselectionclear.selection != m_clipboard) {
                    return; // another keeper took our claim
                }
            }
            // With nSeconds at 600 and the lock last seen held at second 1000, the loop ends on
            // its first pass at second 1600 or later.
            if (SessionsRun()) {
                lastSession = NowSeconds();
            } else if (NowSeconds() - lastSession >= m_nSeconds) {
                return;
            }
            // The event queue was emptied above, so new events wake the poll; the one-second limit
            // is there because a released lock sends no event.
            pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
            ::poll(&fd, 1, 1000);
        }
    }

private:
    Atom Intern(const char* name) { return ::XInternAtom(m_pDisplay, name, False); }

    // Whether a session of the prefix holds its lock (see WinePrefixProcesses.h).
    bool SessionsRun() const {
        int fd = ::open(m_lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        // An exclusive lock is refused while anyone holds the file, shared or not. If it is
        // granted, the close gives it straight back.
        bool bFree = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return !bFree;
    }

    void OwnerChanged(const XFixesSelectionNotifyEvent& event) {
        // Our own takeover is reported here too; fetching then would mean asking ourselves.
        if (event.selection != m_clipboard || event.owner == m_window) {
            return;
        }
        if (event.subtype == XFixesSetSelectionOwnerNotify && event.owner != None) {
            Fetch();
        } else if (!m_held.empty()) {
            // The owner has gone, and the clipboard with it: ours holds what it had.
            ::XSetSelectionOwner(m_pDisplay, m_clipboard, m_window, CurrentTime);
        }
    }

    // The selection's content in one target; false when the owner gives none in a second.
    bool Convert(Atom target, Target* pTarget) {
        ::XDeleteProperty(m_pDisplay, m_window, m_property);
        ::XConvertSelection(m_pDisplay, m_clipboard, target, m_property, m_window, CurrentTime);
        ::XFlush(m_pDisplay);
        XEvent event;
        // Takes just the SelectionNotify for our window out of the queue; requests and owner
        // changes that arrive meanwhile wait for Run. At most 100 waits of 10 ms make up the
        // second.
        for (int i = 0; !::XCheckTypedWindowEvent(m_pDisplay, m_window, SelectionNotify, &event);
             ++i) {
            if (i == 100) {
                return false;
            }
            pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
            ::poll(&fd, 1, 10);
        }
        if (event.xselection.property == None) {
            return false;
        }
        Atom type = None;
        int format = 0;
        unsigned long nItems = 0, nAfter = 0;
        unsigned char* pData = nullptr;
        // The length is in 32-bit units: 4194304 of them are 16 MiB. Anything longer leaves nAfter
        // above zero.
        if (::XGetWindowProperty(m_pDisplay, m_window, m_property, 0, kMostBytes / 4, True,
                                 AnyPropertyType, &type, &format, &nItems, &nAfter,
                                 &pData) != Success) {
            return false;
        }
        // An INCR reply announces a transfer in pieces, which is not followed; such a target
        // counts as not given. Format 0 means the property does not exist.
        bool bWhole = type != m_incr && nAfter == 0 && format != 0;
        if (bWhole) {
            // Xlib hands out 32-bit items as longs, so the unit is sizeof(long) and not 4.
            size_t unit = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
            pTarget->target = target;
            pTarget->type = type;
            pTarget->format = format;
            pTarget->nItems = nItems;
            pTarget->data.assign(pData, pData + nItems * unit);
        }
        if (pData != nullptr) {
            ::XFree(pData);
        }
        return bWhole;
    }

    // A copy of every target the new owner offers that it gives whole, when it gives a menu. What
    // other programs put on the clipboard is theirs to keep: offered no menu, the keeper lets its
    // copy go. A new Wine desktop that took the menu from the keeper offers it, but may not give
    // it while it asks for it itself: the copy stays.
    void Fetch() {
        Target list;
        // Without a list of targets nothing is known about the new content, and the earlier copy
        // stays.
        if (!Convert(m_targets, &list) || list.format != 32) {
            return;
        }
        std::vector<Atom> targets(list.nItems);
        std::memcpy(targets.data(), list.data.data(), list.nItems * sizeof(long));
        std::vector<Target> held;
        size_t nBytes = 0;
        bool bOffered = false, bGiven = false, bContent = false;
        for (Atom target : targets) {
            char* pName = ::XGetAtomName(m_pDisplay, target);
            std::string name = pName != nullptr ? pName : "";
            ::XFree(pName);
            // The keeper answers TARGETS and TIMESTAMP itself. The others are not content: asking
            // for DELETE, for one, tells the owner to delete what is selected.
            if (target == m_targets || target == m_timestamp || name == "MULTIPLE" ||
                name == "SAVE_TARGETS" || name == "DELETE" || name.rfind("INSERT_", 0) == 0) {
                continue;
            }
            bContent = true;
            bOffered = bOffered || name == kMenuFormat;
            Target item;
            // The sum grows even when an item is refused. After 10 MiB, an 8 MiB item brings it to
            // 18, and every later target is left out as well.
            if (Convert(target, &item) && (nBytes += item.data.size()) <= kMostBytes) {
                bGiven = bGiven || name == kMenuFormat;
                held.push_back(std::move(item));
            }
        }
        // The new copy replaces the old one as a whole, so targets of two owners never mix. A menu
        // offered but not given, or a list without content targets, leaves m_held as it was.
        if (bGiven) {
            m_held = std::move(held);
        } else if (bContent && !bOffered) {
            m_held.clear();
        }
    }

    void Answer(const XSelectionRequestEvent& request) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = request.display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // By the ICCCM, a requestor that names no property gets the answer under the target's
        // name. A reply with property None is a refusal.
        reply.property = request.property != None ? request.property : request.target;
        if (request.selection != m_clipboard) {
            reply.property = None;
        } else if (request.target == m_targets) {
            // Format 32 data must be passed to Xlib as longs, whatever their size.
            std::vector<long> atoms = {static_cast<long>(m_targets),
                                       static_cast<long>(m_timestamp)};
            for (const Target& item : m_held) {
                atoms.push_back(static_cast<long>(item.target));
            }
            ::XChangeProperty(m_pDisplay, request.requestor, reply.property, XA_ATOM, 32,
                              PropModeReplace, reinterpret_cast<unsigned char*>(atoms.data()),
                              static_cast<int>(atoms.size()));
        } else if (request.target == m_timestamp) {
            long time = CurrentTime;
            ::XChangeProperty(m_pDisplay, request.requestor, reply.property, XA_INTEGER, 32,
                              PropModeReplace, reinterpret_cast<unsigned char*>(&time), 1);
        } else {
            const Target* pFound = nullptr;
            for (const Target& item : m_held) {
                pFound = item.target == request.target ? &item : pFound;
            }
            // Targets not in the copy are refused, MULTIPLE among them, since Fetch never stores
            // it.
            if (pFound == nullptr) {
                reply.property = None;
            } else {
                ::XChangeProperty(m_pDisplay, request.requestor, reply.property, pFound->type,
                                  pFound->format, PropModeReplace, pFound->data.data(),
                                  static_cast<int>(pFound->nItems));
            }
        }
        ::XSendEvent(m_pDisplay, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        ::XFlush(m_pDisplay);
    }

    Display* m_pDisplay;
    std::string m_lockPath;
    int m_nSeconds;
    Window m_window = None;
    Atom m_clipboard = None, m_targets = None, m_timestamp = None, m_incr = None, m_property = None;
    // Either empty or a copy that includes the menu format; OwnerChanged takes the selection over
    // only when it is not empty.
    std::vector<Target> m_held;
};

} // namespace

void KeepClipboard(const std::string& display, const std::string& prefix, int nSeconds) {
    struct stat st {};
    if (::stat(prefix.c_str(), &st) != 0) {
        return;
    }
    // Device and inode identify the folder itself, so two paths to one prefix give the same claim:
    // device 2049 and inode 131 end it in "_2049_131".
    std::string claim =
        "TESSALINE_CLIPBOARD_KEEPER_" + std::to_string(st.st_dev) + "_" + std::to_string(st.st_ino);
    pid_t pid = ::fork();
    // The caller returns here, also when fork fails; the child never returns from this function.
    if (pid != 0) {
        return;
    }
    // The keeper: a session of its own, none of our descriptors, our name.
    ::setsid();
    // The standard descriptors are pointed at /dev/null and the rest closed. An flock belongs to
    // the open file that parent and child share, so an inherited copy would keep a lock held after
    // its session ended.
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::close_range(3, ~0U, 0);
    ::prctl(PR_SET_NAME, "tessaline-clip");
    ::XSetIOErrorHandler(EndQuietly);
    ::XSetErrorHandler(IgnoreError);
    // Opened after the fork, so the connection belongs to the keeper alone.
    if (Display* pDisplay = ::XOpenDisplay(display.c_str())) {
        Keeper keeper(pDisplay, prefix + ".sessions", nSeconds);
        if (keeper.Claim(claim)) {
            keeper.Run();
        }
    }
    ::_exit(0);
}

} // namespace host
