// The MFC handle maps: which C++ object owns a handle (attached), and the temporary wrappers that
// FromHandle makes for handles nobody owns. A temporary wrapper is dropped, without releasing the
// handle, when the handle itself goes away.
#pragma once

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

    // Drops every temporary wrapper, as MFC does when the message loop goes idle; disown as above.
    template <typename Disown> void DropTemporaries(Disown disown) {
        for (auto& [h, wrapper] : temporary_) {
            disown(*wrapper);
        }
        temporary_.clear();
    }

private:
    HandleMap() = default;
    std::unordered_map<Handle, Wrapper*> permanent_;
    std::unordered_map<Handle, std::unique_ptr<Wrapper>> temporary_;
};

} // namespace gdi
