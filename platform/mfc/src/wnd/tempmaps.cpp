// The lock count of the temporary maps.
#include "tempmaps.h"
#include "afxwin.h"

namespace {
thread_local int t_nTempMapLock = 0;
}

void AfxLockTempMaps() {
    ++t_nTempMapLock;
}

BOOL AfxUnlockTempMaps(BOOL bDeleteTemps) {
    // With two locks held, the first unlock leaves 1 and returns FALSE; the second reaches 0 and
    // may drop the wrappers.
    if (t_nTempMapLock > 0 && --t_nTempMapLock > 0) {
        return FALSE;
    }
    if (bDeleteTemps) {
        AfxDropTemporaryWindows();
        AfxDropTemporaryDcs();
        AfxDropTemporaryGdiObjects();
    }
    return TRUE;
}
