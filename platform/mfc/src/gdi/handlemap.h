// The MFC handle maps: which C++ object owns a handle (attached), and the temporary wrappers that
// FromHandle makes for handles nobody owns. Win32 tells nobody when a handle goes away, so a
// temporary wrapper stays, without releasing its handle, until the temporaries are dropped (when
// a message loop goes idle) or, where no loop runs, until a sweep finds its handle gone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>

namespace gdi {

template <typename Handle, typename Wrapper> class HandleMap {
public:
    // The map of a kind of wrapper; never destroyed, so that wrappers of static lifetime can
    // still detach while the process exits.
    static HandleMap& Instance() {
        static auto* map = new HandleMap;
        return *map;
    }

    void Attach(Handle h, Wrapper* owner) { permanent_[h] = owner; }
    void Detach(Handle h) { permanent_.erase(h); }

    // The owner of h, else a temporary wrapper made by make() on first request.
    template <typename Make> Wrapper* FromHandle(Handle h, Make make) {
        if (auto it = permanent_.find(h); it != permanent_.end()) {
            return it->second;
        }
        auto& slot = temporary_[h];
        if (!slot) {
            slot = make();
        }
        return slot.get();
    }

    // The owner of h, or nullptr.
    Wrapper* Permanent(Handle h) const {
        auto it = permanent_.find(h);
        return it != permanent_.end() ? it->second : nullptr;
    }

    // The temporary wrapper of h, if there is one.
    Wrapper* Temporary(Handle h) const {
        auto it = temporary_.find(h);
        return it != temporary_.end() ? it->second.get() : nullptr;
    }

    // disown(wrapper) clears the wrapper's handle so that destroying it releases nothing.
    template <typename Disown> void ForgetTemporary(Handle h, Disown disown) {
        auto it = temporary_.find(h);
        if (it != temporary_.end()) {
            disown(*it->second);
            temporary_.erase(it);
        }
    }

    // Drops the temporary wrappers whose handles are no longer alive(h), once the temporaries
    // have doubled since the last sweep: without a message loop they would otherwise pile up
    // for every handle wrapped once, and the doubling keeps the sweeps' cost linear overall.
    template <typename Alive, typename Disown> void SweepIfGrown(Alive alive, Disown disown) {
        if (temporary_.size() < sweepAt_) {
            return;
        }
        for (auto it = temporary_.begin(); it != temporary_.end();) {
            if (alive(it->first)) {
                ++it;
            } else {
                disown(*it->second);
                it = temporary_.erase(it);
            }
        }
        sweepAt_ = std::max(kFirstSweep, 2 * temporary_.size());
    }

    // Drops every temporary wrapper, as MFC does when the message loop goes idle; disown as above.
    template <typename Disown> void DropTemporaries(Disown disown) {
        for (auto& [h, wrapper] : temporary_) {
            disown(*wrapper);
        }
        temporary_.clear();
    }

private:
    static constexpr size_t kFirstSweep = 64;

    HandleMap() = default;
    size_t sweepAt_ = kFirstSweep;
    std::unordered_map<Handle, Wrapper*> permanent_;
    std::unordered_map<Handle, std::unique_ptr<Wrapper>> temporary_;
};

} // namespace gdi
