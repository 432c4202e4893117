// A drawing surface of the host's own, like the editor's design surface: a memory DC with a
// 32-bit bitmap selected, painted white, that can be saved as PNG.
#pragma once

#include <afx.h>
#include <string>

namespace host {

class Surface {
public:
    Surface(int width, int height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC Dc() const { return dc_; }
    const RECT& Bounds() const { return bounds_; }

    // Throws std::runtime_error saying why the file could not be written.
    void SavePng(const std::string& path) const;

private:
    RECT bounds_{};
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HBITMAP previous_ = nullptr;
};

} // namespace host
