// The font subsetter: Debian's fontTools (python3-fonttools, with python3-brotli for WOFF 2), run
// as a program with an argument list, never through a shell.
#pragma once

#include <filesystem>
#include <string>

namespace host {

struct SubsetOutcome {
    enum class Result { written, missing, failed };
    Result result = Result::failed;
    std::string why; // for missing and failed, one line
};

// The interpreter that has fontTools: $TESSALINE_PYTHON, or Debian's own python3, which is the
// one its python3-fonttools is installed for (a python3 found first on PATH may not have it).
std::string SubsetterInterpreter();

// Writes FONT cut down to the code points UNICODES ("U+F015,U+F0C0") into OUT as WOFF 2.
// `missing` when the interpreter, fontTools or brotli is not installed; `failed` when the
// subsetter ran and wrote no font.
SubsetOutcome SubsetFont(const std::filesystem::path& font, const std::string& unicodes,
                         const std::filesystem::path& out);

} // namespace host
