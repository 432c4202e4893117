// tessaline preview: the picture the module draws, written as PNG by the host program.
#include <gtest/gtest.h>

#include <afx.h>
#include <cstdlib>
#include <filesystem>
#include <png.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
    // Pixels lie row by row from the top, three bytes each with no padding between rows. In an
    // image 200 wide, (100, 2) starts at byte (2 * 200 + 100) * 3 = 1500. The coordinates are not
    // checked.
    COLORREF At(int x, int y) const {
        const png_byte* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return RGB(p[0], p[1], p[2]);
    }
};

// libpng's simplified reader works in two steps: the first reads the header, the second decodes
// into a buffer supplied by the caller. The result is false if either step fails, and the contents
// of out are then not to be used.
bool ReadPng(const fs::path& path, Image* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
    // Together with the row stride of 0 below, it gives the tightly packed layout that Image::At
    // expects.
    image.format = PNG_FORMAT_RGB;
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr) != 0;
}

class PreviewCommand : public testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("preview_cmd_" + std::to_string(::getpid()));
    void SetUp() override {
        // The folder must exist before the first Run, because the shell opens out.txt in it before
        // starting the program.
        fs::create_directories(dir);
        ASSERT_EQ(Run("new " + Quoted(dir / "m.tsl")), 0);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }
    // Returns the program's exit code, or -1 when it did not end normally, so a crash cannot be
    // mistaken for a refusal with code 1. Each run overwrites out.txt with its output and error
    // text.
    int Run(const std::string& args) {
        std::string command = std::string("'") + TESSALINE_EXE + "' " + args + " >'" +
                              (dir / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(PreviewCommand, DrawsTheDefaultMenuAtTheDefaultSize) {
    ASSERT_EQ(Run("preview " + Quoted(dir / "m.tsl") + " " + Quoted(dir / "p.png")), 0);
    Image image;
    ASSERT_TRUE(ReadPng(dir / "p.png", &image));
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 400);
    // 200 pixels is below the breakpoint: the header bar on white.
    EXPECT_EQ(image.At(100, 2), RGB(0x22, 0x22, 0x22)) << "the bar's background";
    EXPECT_EQ(image.At(0, 0), RGB(0x08, 0x08, 0x08)) << "the bar's outline";
    EXPECT_EQ(image.At(100, 200), RGB(255, 255, 255)) << "the surface below the bar";
}

TEST_F(PreviewCommand, WideSizeShowsTheIconStrip) {
    ASSERT_EQ(
        Run("preview " + Quoted(dir / "m.tsl") + " " + Quoted(dir / "w.png") + " --size 640x300"),
        0);
    Image image;
    ASSERT_TRUE(ReadPng(dir / "w.png", &image));
    EXPECT_EQ(image.width, 640);
    // The strip covers columns 0 to 47, so its border is in column 47 and column 48 is the first
    // one outside.
    EXPECT_EQ(image.At(47, 60), RGB(0xE5, 0xE5, 0xE5)) << "the strip's right border";
    EXPECT_EQ(image.At(48, 60), RGB(255, 255, 255)) << "right of the strip";
}

TEST_F(PreviewCommand, RefusesBadArgumentsAndWritesNothing) {
    const std::string menu = Quoted(dir / "m.tsl");
    const std::string png = Quoted(dir / "x.png");
    const std::string bad[] = {
        "preview " + menu,
        "preview " + menu + " " + png + " --size",
        "preview " + menu + " " + png + " --size 0x10",
        "preview " + menu + " " + png + " --size 10",
        "preview " + menu + " " + png + " --size 10x10x",
        "preview " + Quoted(dir / "missing.tsl") + " " + png,
    };
    for (const std::string& args : bad) {
        EXPECT_EQ(Run(args), 1) << args;
        // All the cases name the same x.png or none, so a file left by any of them is noticed at
        // once.
        EXPECT_FALSE(fs::exists(dir / "x.png")) << args;
    }
    // The arguments are well formed here, but the folder "no" does not exist, so the picture
    // cannot be written; that too must end with code 1.
    EXPECT_EQ(Run("preview " + menu + " " + Quoted(dir / "no" / "x.png")), 1);
}

} // namespace
