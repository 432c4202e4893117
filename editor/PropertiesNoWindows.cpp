// The build without windows shows no sheet: Properties changes nothing there.
#include "core/OrlenthExtension.h"

void COrlenthExtension::Properties(HWND) {}
