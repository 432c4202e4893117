/*
 * Loads an extension module, looks up its five exports once in the constructor and calls them
 * through the stored pointers afterwards. Objects from Create carry the address of their
 * ExtensionModule and are deleted through its delete export, so every ObjectPtr must be gone
 * before that module is destroyed and its library freed. DefaultPath needs no loaded module and
 * supplies a path for the constructor.
 */
#include "host/module/ExtensionModule.h"

#include "host/module/ProgramFiles.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <winfile.h>

namespace host {

void ObjectDeleter::operator()(ExtensionObject* object) const {
    if (module != nullptr) {
        module->delete_(object);
    }
}

namespace {
template <class Fn> Fn Resolve(HMODULE module, const char* name, const std::string& path) {
    FARPROC proc = GetProcAddress(module, name);
    if (proc == nullptr) {
        throw std::runtime_error(path + ": not an extension module (no export " + name + ")");
    }
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

// The size passed is in WCHARs, not bytes. The buffer starts zeroed, so an export that writes
// nothing leaves an empty text; its int result is ignored.
std::string CallText(ExtensionModule::TextFn fn) {
    WCHAR buffer[256] = {};
    fn(buffer, 256);
    return Utf8FromWide(buffer);
}
} // namespace

ExtensionModule::ExtensionModule(const std::string& path) : path_(path) {
    // The module sees Windows paths, Wine's LoadLibrary as much as the stand-in's.
    module_ = LoadLibrary(WindowsPathFromPosix(std::filesystem::absolute(path).string()).c_str());
    if (module_ == nullptr) {
        throw std::runtime_error(path + ": cannot load module: " + GetLastLoadError());
    }
    // A constructor that throws never runs the destructor, so a missing export must free the
    // library here.
    try {
        create_ = Resolve<CreateFn>(module_, "CreateExtensionObject", path);
        delete_ = Resolve<DeleteFn>(module_, "DeleteExtensionObject", path);
        getToolbarBitmap_ = Resolve<BitmapFn>(module_, "GetToolbarBitmap", path);
        getToolbarText_ = Resolve<TextFn>(module_, "GetToolbarText", path);
        getDescription_ = Resolve<TextFn>(module_, "GetDescription", path);
    } catch (...) {
        FreeLibrary(module_);
        throw;
    }
}

ExtensionModule::~ExtensionModule() {
    FreeLibrary(module_);
}

ObjectPtr ExtensionModule::Create() const {
    ExtensionObject* object = create_();
    if (object == nullptr) {
        throw std::runtime_error(path_ + ": the module could not create an object");
    }
    return ObjectPtr(object, ObjectDeleter{this});
}

std::string ExtensionModule::ToolbarText() const {
    return CallText(getToolbarText_);
}
std::string ExtensionModule::Description() const {
    return CallText(getDescription_);
}

std::string ExtensionModule::DefaultPath() {
    // A variable set to the empty string counts as unset.
    if (const char* env = std::getenv("TESSALINE_MODULE"); env != nullptr && *env != '\0') {
        return env;
    }
    // Beside the program (the installed Wine build), a folder up (the build trees), or in the
    // installed tree's lib/tessaline/.
    const std::filesystem::path found =
        FindFromProgram({"Tessaline.uorx", "../Tessaline.uorx", "../lib/tessaline/Tessaline.uorx"});
    // With no candidate found, the path beside the program is returned anyway, so loading it fails
    // with an error that names a file.
    return (found.empty() ? ProgramFolder() / "Tessaline.uorx" : found).string();
}

} // namespace host
