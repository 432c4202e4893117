#include "host/PreviewImages.h"

#include "host/Commands.h"
#include "host/Surface.h"

namespace host {
namespace {

struct PreviewSize {
    const char* file;
    int width, height;
};

// Wider than the default collapse width (480 px) for the entries, narrower for the header bar.
constexpr PreviewSize kPreviews[] = {{"preview-wide.png", 640, 360},
                                     {"preview-narrow.png", 400, 100}};

} // namespace

void WriteDemoPreviews(ExtensionObject& object, const std::filesystem::path& dir) {
    for (const PreviewSize& preview : kPreviews) {
        Surface surface(preview.width, preview.height);
        object.Draw(surface.Dc(), &surface.Bounds());
        const std::string path = (dir / preview.file).string();
        try {
            surface.SavePng(path);
        } catch (const std::runtime_error& e) {
            throw FileError(path, e.what());
        }
    }
}

} // namespace host
