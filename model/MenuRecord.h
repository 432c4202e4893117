// The menu's record in the host's project file.
#pragma once

#include <afx.h>

#include "model/MenuModel.h"

// Writes the record: its version, the settings and entries in the file's order, the font sizes.
void StoreMenuRecord(CArchive& ar, CMenuModel& menu);
// Reads a record into menu. A damaged or short record throws and leaves menu as it was.
void LoadMenuRecord(CArchive& ar, CMenuModel& menu);
