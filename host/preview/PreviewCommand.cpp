// preview FILE PNG [--size WxH]: the menu in FILE as the host's editor shows it.
#include "host/preview/PreviewCommand.h"

#include <charconv>
#include <iostream>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/preview/Surface.h"

namespace host {
namespace {

constexpr const char* kUsage = "usage: tessaline preview FILE PNG [--size WxH]";
// Limits the largest picture to 10000 x 10000, which is 100 million pixels.
constexpr int kMaxSide = 10000;

// Returns 0 for refused text, which no valid side can be. The whole text must be digits: "200px"
// stops at the "p" and is refused, as are an empty text and a number too large for int.
int ParseSide(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide) {
        return 0;
    }
    return value;
}

// "WxH" with both sides from 1 to kMaxSide pixels.
void ParseSize(const std::string& text, int* width, int* height) {
    // Splits at the first "x": "200x400" gives 200 and 400, while "200x4x0" leaves "4x0", which
    // ParseSide refuses.
    const size_t x = text.find('x');
    *width = x == std::string::npos ? 0 : ParseSide(text.substr(0, x));
    *height = x == std::string::npos ? 0 : ParseSide(text.substr(x + 1));
    if (*width == 0 || *height == 0) {
        throw UsageError("--size wants WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSide) +
                         " each), got " + Shown(text));
    }
}

int RunPreview(CommandContext& ctx) {
    std::vector<std::string> files;
    int width = kDefaultPreviewWidth;
    int height = kDefaultPreviewHeight;
    // The option may stand before, between or after the files, and the last one given wins. Any
    // other argument counts as a file, a misspelt option included.
    for (size_t i = 0; i < ctx.args.size(); ++i) {
        if (ctx.args[i] == "--size") {
            if (i + 1 == ctx.args.size()) {
                throw UsageError(kUsage);
            }
            ParseSize(ctx.args[++i], &width, &height);
        } else {
            files.push_back(ctx.args[i]);
        }
    }
    if (files.size() != 2) {
        throw UsageError(kUsage);
    }
    ObjectPtr object = OpenMenuOrFail(ctx.module, files[0]);
    WritePreviewPng(*object, width, height, files[1]);
    std::cout << files[1] << ": preview of " << files[0] << ", " << width << " x " << height
              << " pixels\n";
    return 0;
}

const CommandRegistration kPreview({"preview", "FILE PNG [--size WxH]",
                                    "draw the menu as the editor shows it into a PNG (default "
                                    "200x400)",
                                    RunPreview});

} // namespace

void WritePreviewPng(ExtensionObject& object, int width, int height, const std::string& path) {
    Surface surface(width, height);
    object.Draw(surface.Dc(), &surface.Bounds());
    // Only saving is inside the try, so an error from drawing passes through unchanged, while a
    // failed save is reported against the PNG's path.
    try {
        surface.SavePng(path);
    } catch (const std::runtime_error& e) {
        throw FileError(path, e.what());
    }
}

} // namespace host
