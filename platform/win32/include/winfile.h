// Win32 file and folder calls on the POSIX file system. The module sees Windows paths: '\' maps to
// '/', and a leading drive letter ("C:") maps to a configurable root folder ("/" by default).
#pragma once

#include <string>

#include "afxstr.h"

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(0xFFFFFFFF))
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_FILE_EXISTS 80L
#define ERROR_ALREADY_EXISTS 183L

BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists);
BOOL DeleteFile(LPCTSTR lpFileName);
BOOL MoveFileEx(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, DWORD dwFlags);
DWORD GetFileAttributes(LPCTSTR lpFileName);
DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
// Splits a path as the C runtime does: drive ("C:"), folder up to the last separator ('\' or
// '/'), file name, and extension from the last dot of the last component, dot included. Any
// output may be null.
void _wsplitpath(LPCTSTR path, LPTSTR drive, LPTSTR dir, LPTSTR fname, LPTSTR ext);

// Not Win32: the path mapping itself.
void SetDriveRoot(const std::string& posixRoot);
std::string GetDriveRoot();
std::string PosixPathFromWindows(LPCTSTR lpszPath);
CString WindowsPathFromPosix(const std::string& posixPath);
// Whether the folder that would hold posixPath exists: Windows tells a missing file
// (ERROR_FILE_NOT_FOUND) from a missing folder (ERROR_PATH_NOT_FOUND), POSIX says ENOENT for both.
bool ParentFolderExists(const std::string& posixPath);
