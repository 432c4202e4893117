// Files the module writes into the publish folder.
#pragma once

#include <afx.h>

// The text after the last backslash of a path; the whole path when it has none.
CString FileNameOf(LPCTSTR lpszPath);
// Writes the module's resource lpszName of type lpszType byte for byte into lpszFolder, under
// its name in lower case. Returns 1 when the resource is missing (nothing is written), 0 when
// the file cannot be created or written.
BOOL WriteResourceFile(LPCTSTR lpszName, LPCTSTR lpszType, LPCTSTR lpszFolder);
