// The controls' tests' application object: what they keep lands under
// HKEY_CURRENT_USER\Software\Tessaline Tests\controls_tests in the tests' Wine prefix.
#include <afxwin.h>

namespace {

class CControlsTestApp : public CWinApp {
public:
    CControlsTestApp() : CWinApp(u"controls_tests") { SetRegistryKey(u"Tessaline Tests"); }
};

CControlsTestApp theApp;

} // namespace
