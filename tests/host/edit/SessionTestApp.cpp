// The session tests' application object: the host window's kept place lands under
// HKEY_CURRENT_USER\Software\Tessaline Tests\edit_session_tests in the tests' Wine prefix.
#include <afxwin.h>

namespace {

class CSessionTestApp : public CWinApp {
public:
    CSessionTestApp() : CWinApp(u"edit_session_tests") { SetRegistryKey(u"Tessaline Tests"); }
};

CSessionTestApp theApp;

} // namespace
