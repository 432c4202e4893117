// GoogleTest in the Wine build's window tests, and CString in its messages (one PrintTo for all).
#pragma once

#include "tests/support/win32ui/gtest_winelib.h"

#include "tests/support/CStringPrint.h"
