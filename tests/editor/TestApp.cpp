// The editor tests' application object: the module's profile entries and registry values land
// under HKEY_CURRENT_USER\Software\Tessaline Tests\editor_tests in the tests' Wine prefix.
#include <afxwin.h>

namespace {

class CEditorTestApp : public CWinApp {
public:
    CEditorTestApp() : CWinApp(u"editor_tests") { SetRegistryKey(u"Tessaline Tests"); }
};

CEditorTestApp theApp;

} // namespace
