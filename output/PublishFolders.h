// The host's publish-folder rules ("extension|sub-folder") and the sub-folders they name.
#pragma once

#include <afx.h>

// Creates every missing level of a Windows folder path; levels that exist, or that are not
// folders (a drive name), are passed over. Returns the result of creating the path itself.
BOOL CreateFolderPath(LPCTSTR lpszPath);

// The sub-folder the rules give a file of lpszName's extension; empty when none does. The last
// rule for an extension wins; the rules are left in lower case.
CString PublishSubFolder(CStringArray& rules, LPCTSTR lpszName);
// Creates lpszFolder's sub-folder for lpszName and returns it with a backslash, or "" when the
// rules give none.
CString PrepareImagesFolder(CStringArray& rules, LPCTSTR lpszFolder, LPCTSTR lpszName);
