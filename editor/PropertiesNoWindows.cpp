// The build without windows shows no sheet: nothing changes there.
#include "editor/Properties.h"

BOOL EditMenuProperties(HWND, CMenuStyle&, CMenuItemArray&, CSiteStructure*) {
    return FALSE;
}
