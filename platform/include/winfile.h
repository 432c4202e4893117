// Not Win32: how Windows paths map onto the POSIX file system, for the host and tests. The
// stand-in maps '\' to '/' and a leading drive letter ("C:") to a configurable root folder ("/" by
// default); the Wine build asks Wine, whose drive Z: is "/".
#pragma once

#include <string>

#include <windows.h>

// The stand-in only: the folder that drive letters map to.
void SetDriveRoot(const std::string& posixRoot);
std::string GetDriveRoot();
std::string PosixPathFromWindows(LPCTSTR lpszPath);
std::u16string WindowsPathFromPosix(const std::string& posixPath);
// Whether the folder that would hold posixPath exists: Windows tells a missing file
// (ERROR_FILE_NOT_FOUND) from a missing folder (ERROR_PATH_NOT_FOUND), POSIX says ENOENT for both.
bool ParentFolderExists(const std::string& posixPath);
// The dlerror text of the last failed LoadLibrary.
std::string GetLastLoadError();
