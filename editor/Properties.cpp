// The property sheet arrives with the editor work; until then Properties changes nothing.
#include "core/OrlenthExtension.h"

void COrlenthExtension::Properties(HWND) {}
