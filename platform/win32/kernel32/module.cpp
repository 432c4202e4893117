// Modules: instance handles, names, loading over dlopen; the shell.
#include "winbase.h"

#include <algorithm>

#include <dlfcn.h>
#include <link.h>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/auxv.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shellapi.h"
#include "winfile.h"

// POSIX leaves the declaration of environ to the program; ShellExecute hands it to the child so
// that it inherits the environment.
extern char** environ;

namespace {

// The map's key is the image base, which dlsym and dlclose do not accept, so the dlopen handle is
// kept beside the resolved path.
struct LoadedModule {
    void* dl;
    std::string path;
};

// Holds only modules opened through LoadLibrary, until FreeLibrary removes them. The program
// itself and libraries linked at start are not in it, so lookups need other ways to find those.
std::map<HMODULE, LoadedModule>& Loaded() {
    static std::map<HMODULE, LoadedModule> modules;
    return modules;
}

// Set when LoadLibrary fails and not cleared by a later success, so it means something only right
// after a null result.
std::string& LastLoadError() {
    static std::string text;
    return text;
}

// Tries three sources in turn: the running program's link in /proc, the table of loaded modules,
// then the dynamic linker for any other image. An empty result means that none knew the handle.
std::string PosixModulePath(HMODULE hModule) {
    if (hModule == nullptr || hModule == GetModuleHandle(nullptr)) {
        char buf[4096];
        // readlink writes no terminating zero, so the string is built from the returned length.
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }
    auto it = Loaded().find(hModule);
    if (it != Loaded().end()) {
        return it->second.path;
    }
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(hModule), &info) != 0 && info.dli_fname != nullptr) {
        char resolved[4096];
        if (::realpath(info.dli_fname, resolved) != nullptr) {
            return resolved;
        }
        return info.dli_fname;
    }
    return {};
}

using DllMainProc = BOOL (*)(HINSTANCE, DWORD, LPVOID);

// Any address inside an image gives the same base, which makes the base usable as a handle. Null
// means that no loaded image contains the address.
HMODULE ModuleFromAddress(const void* addr) {
    Dl_info info{};
    if (::dladdr(addr, &info) == 0) {
        return nullptr;
    }
    return static_cast<HMODULE>(info.dli_fbase);
}

// Accepts the whole path or its last components, ignoring case as lstrcmpiW does. For
// C:\mods\a.so, both a.so and mods\a.so match, but .so does not, since the unit before the name
// must be a backslash.
bool EndsWithName(const std::u16string& path, const std::u16string& name) {
    if (lstrcmpiW(path.c_str(), name.c_str()) == 0) {
        return true;
    }
    return path.size() > name.size() && path[path.size() - name.size() - 1] == u'\\' &&
           lstrcmpiW(path.c_str() + (path.size() - name.size()), name.c_str()) == 0;
}

} // namespace

// With this flag lpModuleName is an address inside the wanted module, not text, and must not be
// read as a string. Lookup by name through this call is refused.
BOOL GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule) {
    if (phModule == nullptr || !(dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *phModule = ModuleFromAddress(lpModuleName);
    if (*phModule == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

HMODULE GetModuleHandle(LPCTSTR lpModuleName) {
    if (lpModuleName == nullptr) {
        // Worked out on the first call and then kept, so that the program's handle stays the same
        // and can be compared.
        static HMODULE self = [] {
            // The program's own headers lie in its image; "main" is not exported from a
            // program built without -rdynamic, so it cannot serve to find the image.
            auto* phdr = reinterpret_cast<const void*>(::getauxval(AT_PHDR));
            HMODULE h = phdr ? ModuleFromAddress(phdr) : nullptr;
            if (h == nullptr) {
                // A fixed non-null value, so that the result can still be told from "not found".
                h = reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(0x400000));
            }
            return h;
        }();
        return self;
    }
    std::u16string wanted(lpModuleName);
    // Goes through the table in handle order, not load order; if two modules share a file name,
    // the one with the lower handle is returned.
    for (const auto& [handle, module] : Loaded()) {
        if (EndsWithName(WindowsPathFromPosix(module.path), wanted)) {
            return handle;
        }
    }
    return nullptr;
}

DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize) {
    if (lpFilename == nullptr || nSize == 0) {
        return 0;
    }
    std::string path = PosixModulePath(hModule);
    if (path.empty()) {
        lpFilename[0] = 0;
        SetLastError(126); // ERROR_MOD_NOT_FOUND
        return 0;
    }
    std::u16string win = WindowsPathFromPosix(path);
    DWORD n = static_cast<DWORD>(win.size());
    // nSize includes the terminating zero, so an equal length is already too long. A path of 12
    // units in a buffer of 12 gives 11 units and a zero, and returning nSize tells the caller it
    // was cut.
    if (n >= nSize) {
        // Truncated as Windows does: nSize characters and no terminating zero guarantee beyond.
        for (DWORD i = 0; i + 1 < nSize; ++i) {
            lpFilename[i] = win[i];
        }
        lpFilename[nSize - 1] = 0;
        SetLastError(122); // ERROR_INSUFFICIENT_BUFFER
        return nSize;
    }
    for (DWORD i = 0; i < n; ++i) {
        lpFilename[i] = win[i];
    }
    lpFilename[n] = 0;
    return n;
}

HMODULE LoadLibrary(LPCTSTR lpLibFileName) {
    std::string path = PosixPathFromWindows(lpLibFileName);
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call. RTLD_LOCAL keeps the
    // module's symbols out of the global scope, so they are reached through its handle.
    void* dl = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (dl == nullptr) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* err = ::dlerror();
        LastLoadError() = err ? err : "cannot load module";
        return nullptr;
    }
    auto entry = reinterpret_cast<DllMainProc>(::dlsym(dl, "DllMain"));
    // The handle is the image base, as ModuleFromAddress gives it inside the module
    // (resource tables are registered under it); the module's dynamic section lies in its image.
    link_map* map = nullptr;
    HMODULE h = ::dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr
                    ? ModuleFromAddress(map->l_ld)
                    : nullptr;
    if (h == nullptr) {
        h = static_cast<HMODULE>(dl);
    }
    // dlopen hands back the same image for a repeated load, so h is found here and DllMain is not
    // run a second time.
    auto it = Loaded().find(h);
    if (it != Loaded().end()) {
        ::dlclose(dl); // already loaded: one reference is enough, as with a module count
        return h;
    }
    char resolved[4096];
    std::string full = ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
    // Entered before DllMain runs, so that the module can already use its own handle with
    // GetProcAddress or GetModuleFileName during its initialisation.
    Loaded().emplace(h, LoadedModule{dl, full});
    if (entry != nullptr && !entry(h, DLL_PROCESS_ATTACH, nullptr)) {
        Loaded().erase(h);
        ::dlclose(dl);
        LastLoadError() = "the module's initialisation failed";
        return nullptr;
    }
    return h;
}

BOOL FreeLibrary(HMODULE hLibModule) {
    auto it = Loaded().find(hLibModule);
    if (it == Loaded().end()) {
        return FALSE;
    }
    // DllMain has to run while the code is still mapped, so it comes before dlclose.
    auto entry = reinterpret_cast<DllMainProc>(::dlsym(it->second.dl, "DllMain"));
    if (entry != nullptr) {
        entry(hLibModule, DLL_PROCESS_DETACH, nullptr);
    }
    // Copied out first because erase destroys the entry that it points into.
    void* dl = it->second.dl;
    Loaded().erase(it);
    return ::dlclose(dl) == 0;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    auto it = Loaded().find(hModule);
    // A handle that is not in the table, the program's own included, searches the global scope
    // instead of one module.
    void* dl = it != Loaded().end() ? it->second.dl : RTLD_DEFAULT;
    return reinterpret_cast<FARPROC>(::dlsym(dl, lpProcName));
}

std::string GetLastLoadError() {
    return LastLoadError();
}

// The shell

HINSTANCE ShellExecute(HWND, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR, LPCTSTR, int) {
    // Only the default verb and "open" are served. Callers tell success by a value above 32, which
    // is why the failures return 31 or 2 and a started child returns 42.
    if (lpFile == nullptr ||
        (lpOperation != nullptr && *lpOperation != 0 && lstrcmpiW(lpOperation, u"open") != 0)) {
        return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(31)); // SE_ERR_NOASSOC
    }
    std::string target = PosixPathFromWindows(lpFile);
    if (::access(target.c_str(), F_OK) != 0) {
        return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(2)); // SE_ERR_FNF
    }
    // The file is one argument of xdg-open; no shell ever sees it.
    char arg0[] = "xdg-open";
    char* argv[] = {arg0, target.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp reports failure through its return value, not errno. Success means only that
    // the child was started; its exit status is not read here.
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(31));
    }
    return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(42));
}
