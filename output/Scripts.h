// Files the module writes into the publish folder.
#pragma once

#include <afx.h>

#include "model/MenuItem.h"

// The text after the last backslash of a path; the whole path when it has none.
CString FileNameOf(LPCTSTR lpszPath);
// Writes the module's resource lpszName of type lpszType byte for byte into lpszFolder, under
// its name in lower case. Returns 1 when the resource is missing (nothing is written), 0 when
// the file cannot be created or written.
BOOL WriteResourceFile(LPCTSTR lpszName, LPCTSTR lpszType, LPCTSTR lpszFolder);

// The page head's script tags for the two Bootstrap plug-ins, in the rules' folder for scripts.
CString WriteHeaderScripts(CStringArray& rules);
// The script the page runs once its document is ready.
CString DocumentReadyScript();
// Adds what the host must supply: jQuery, and the icon font when an entry carries an icon.
void AddNeededResources(const CMenuItemArray& items, CStringArray& list);
// Writes the plug-ins and the children's linked local files into the publish folder.
BOOL CopyMenuFiles(const CMenuItemArray& items, CStringArray& rules, LPCTSTR lpszFolder);
