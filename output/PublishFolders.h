// Folder creation for the publish folder's sub-folders.
#pragma once

#include <afx.h>

// Creates every missing level of a Windows folder path; levels that exist, or that are not
// folders (a drive name), are passed over. Returns the result of creating the path itself.
BOOL CreateFolderPath(LPCTSTR lpszPath);
