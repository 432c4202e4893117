// The wide-text helpers of Microsoft's C runtime that the module calls and glibc lacks; both
// builds compile them, since Winelib programs run on glibc.
#pragma once

#include <windows.h>

// Leading blanks, a sign, decimal digits up to the first other character; saturates at INT_MAX
// and INT_MIN.
int _wtoi(LPCWSTR str);

#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
// Splits a path as the C runtime does: drive ("C:"), folder up to the last separator ('\' or
// '/'), file name, and extension from the last dot of the last component, dot included. Any
// output may be null.
void _wsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext);
