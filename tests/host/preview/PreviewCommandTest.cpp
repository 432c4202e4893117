// tessaline preview: the picture the module draws, written as PNG by the host program.
#include <gtest/gtest.h>

#include <afx.h>
#include <filesystem>
#include <png.h>
#include <string>
#include <vector>

#include "tests/host/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the preview command and reads its PNG back through libpng to check the size and single
// pixels. ReadPng fills an Image with rows of three bytes per pixel, which At indexes from the top
// left corner. The fixture creates a fresh menu file with the new command before each test, and
// its Run hands back the exit status alone.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
    COLORREF At(int x, int y) const {
        // In a picture 200 wide, At(100, 2) starts at byte (2 * 200 + 100) * 3 = 1500. Both
        // coordinates must lie inside the picture.
        const png_byte* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return RGB(p[0], p[1], p[2]);
    }
};

bool ReadPng(const fs::path& path, Image* out) {
    png_image image{};
    // libpng refuses the structure unless the version is set and the rest is zero.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    // A row stride of 0 means rows without padding, as At expects.
    return png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr) != 0;
}

class PreviewCommand : public testing::Test {
protected:
    test_support::TempFolder folder{"preview_cmd"};
    // Members are initialised in declaration order, so folder has to stay above dir.
    const fs::path dir = folder.Path();
    std::string menu;
    void SetUp() override {
        ASSERT_FALSE(dir.empty()) << "no temporary folder";
        menu = (dir / "the 'main' menu.tsl").string(); // a name no shell would pass on as is
        ASSERT_EQ(Run({"new", menu}), 0);
    }
    // The program gets its arguments as they are: no shell reads them.
    int Run(const std::vector<std::string>& args) {
        return host_test::RunProgram(TESSALINE_EXE, args, dir).status;
    }
};

TEST_F(PreviewCommand, DrawsTheDefaultMenuAtTheDefaultSize) {
    ASSERT_EQ(Run({"preview", menu, (dir / "p.png").string()}), 0);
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
    ASSERT_EQ(Run({"preview", menu, (dir / "w.png").string(), "--size", "640x300"}), 0);
    Image image;
    ASSERT_TRUE(ReadPng(dir / "w.png", &image));
    EXPECT_EQ(image.width, 640);
    // Columns 47 and 48 together pin the strip's width at 48 pixels, counted from 0.
    EXPECT_EQ(image.At(47, 60), RGB(0xE5, 0xE5, 0xE5)) << "the strip's right border";
    EXPECT_EQ(image.At(48, 60), RGB(255, 255, 255)) << "right of the strip";
}

TEST_F(PreviewCommand, RefusesBadArgumentsAndWritesNothing) {
    // No case may create this file, so one name serves them all.
    const std::string png = (dir / "x.png").string();
    // Wrong command lines end with status 2, a file that cannot be read with 1.
    const std::pair<std::vector<std::string>, int> bad[] = {
        {{"preview", menu}, 2},
        {{"preview", menu, png, "--size"}, 2},
        {{"preview", menu, png, "--size", "0x10"}, 2},
        {{"preview", menu, png, "--size", "10"}, 2},
        {{"preview", menu, png, "--size", "10x10x"}, 2},
        {{"preview", (dir / "missing.tsl").string(), png}, 1},
    };
    for (const auto& [args, status] : bad) {
        const std::string shown = testing::PrintToString(args);
        EXPECT_EQ(Run(args), status) << shown;
        EXPECT_FALSE(fs::exists(dir / "x.png")) << shown;
    }
    // The command line is well formed but the folder "no" does not exist, hence 1 and not 2.
    EXPECT_EQ(Run({"preview", menu, (dir / "no" / "x.png").string()}), 1);
}

} // namespace
