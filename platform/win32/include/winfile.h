// Not Win32: how the stand-in maps Windows paths onto the POSIX file system. '\' maps to '/', and
// a leading drive letter ("C:") maps to a configurable root folder ("/" by default).
#pragma once

#include <string>

#include "winbase.h"

void SetDriveRoot(const std::string& posixRoot);
std::string GetDriveRoot();
std::string PosixPathFromWindows(LPCTSTR lpszPath);
std::u16string WindowsPathFromPosix(const std::string& posixPath);
// Whether the folder that would hold posixPath exists: Windows tells a missing file
// (ERROR_FILE_NOT_FOUND) from a missing folder (ERROR_PATH_NOT_FOUND), POSIX says ENOENT for both.
bool ParentFolderExists(const std::string& posixPath);
// The dlerror text of the last failed LoadLibrary.
std::string GetLastLoadError();
