// The clipboard format that carries a whole menu between menu objects, projects and the host's
// other modules that know it.
#pragma once

#include <afx.h>

// Registered while the module loads; every clipboard operation uses this number.
extern const UINT g_cfMenuData;
