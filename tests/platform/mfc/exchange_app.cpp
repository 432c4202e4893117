// The exchange tests' application object: its name captions the framework's message boxes.
#include <afxwin.h>

namespace {

class CExchangeTestApp : public CWinApp {
public:
    CExchangeTestApp() : CWinApp(u"mfc_exchange_test") {}
};

CExchangeTestApp theApp;

} // namespace
