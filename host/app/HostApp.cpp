// The host's application object in the Wine build. Its registry key and profile name say where the
// module keeps what outlives a session: HKEY_CURRENT_USER\Software\Tessaline\Tessaline Host, with
// the URL history and the "Settings" section below. The program exports the object to the module
// (tessaline.def), as the real host shares its framework state with its extension modules.
#include <afxwin.h>

namespace host {
namespace {

class CHostApp : public CWinApp {
public:
    CHostApp() : CWinApp(u"Tessaline Host") { SetRegistryKey(u"Tessaline"); }
};

CHostApp theApp;

} // namespace
} // namespace host
