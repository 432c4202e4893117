// A loaded extension module: its five exports and the objects it creates.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "host/module/ExtensionObject.h"

namespace host {

class ExtensionModule;

// Deletes an object through the module that made it, never with the host's own allocator.
struct ObjectDeleter {
    const ExtensionModule* module = nullptr;
    void operator()(ExtensionObject* object) const;
};
using ObjectPtr = std::unique_ptr<ExtensionObject, ObjectDeleter>;

class ExtensionModule {
public:
    // Loads the module file; throws std::runtime_error naming the file and the reason.
    explicit ExtensionModule(const std::string& path);
    ~ExtensionModule();
    ExtensionModule(const ExtensionModule&) = delete;
    ExtensionModule& operator=(const ExtensionModule&) = delete;

    ObjectPtr Create() const;
    HBITMAP ToolbarBitmap() const { return getToolbarBitmap_(); }
    std::string ToolbarText() const;
    std::string Description() const;
    const std::string& Path() const { return path_; }

    // The module beside the program (or $TESSALINE_MODULE).
    static std::string DefaultPath();

    // The calling conventions of the exports, which are Windows' own in the Wine build.
    using CreateFn = PFN_CREATEEXTENSIONOBJECT;
    using DeleteFn = PFN_DELETEEXTENSIONOBJECT;
    using BitmapFn = HBITMAP(__cdecl*)();
    using TextFn = int(__stdcall*)(WCHAR*, UINT);

    TextFn toolbarTextFn() const { return getToolbarText_; }
    TextFn descriptionFn() const { return getDescription_; }

private:
    friend struct ObjectDeleter;
    std::string path_;
    HMODULE module_ = nullptr;
    CreateFn create_ = nullptr;
    DeleteFn delete_ = nullptr;
    BitmapFn getToolbarBitmap_ = nullptr;
    TextFn getToolbarText_ = nullptr;
    TextFn getDescription_ = nullptr;
};

} // namespace host
