// The module's start and end.
#pragma once

#include <afx.h>

#include "model/ModuleApi.h"

extern "C" TESSALINE_API BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason,
                                             LPVOID lpReserved);
