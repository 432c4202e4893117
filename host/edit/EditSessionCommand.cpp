// tessaline edit in the Wine build: the host window with the menu as Draw paints it, and the
// property sheet, opened at once and again on a double-click or Enter. The file is written back,
// whole and atomically, only when the sheet ended with OK and the menu changed; with --publish,
// the page is published at the start and again after every write.
#include <afxole.h>
#include <windows.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "host/app/Commands.h"
#include "host/edit/DialogShots.h"
#include "host/edit/EditOptions.h"
#include "host/edit/EditScript.h"
#include "host/edit/EditSession.h"
#include "host/edit/HostWindow.h"
#include "host/edit/WineFonts.h"
#include "host/menufile/MenuFile.h"
#include "host/publish/Publisher.h"
#include "tools/windriver/WineDesktop.h"

namespace host {
namespace {

std::u16string ReadUtf16File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError(path, "cannot read it");
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    int n =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(n), u'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// Publishes a copy of the object, so that the publishing's own drawing leaves the edited object
// as it was. The first time, the page's path is printed, for a browser to be kept on.
class LivePage {
public:
    LivePage(const ExtensionModule& module, const EditOptions& options)
        : m_module(module), m_dir(options.publish), m_options(options.publishOptions) {}

    void Publish(ExtensionObject& object, bool bFirst) {
        ObjectPtr copy = m_module.Create();
        LoadObject(*copy, StoreObject(object));
        PublishResult result = PublishMenu(*copy, m_dir, m_options);
        if (bFirst) {
            for (const std::string& warning : result.warnings) {
                std::cerr << "tessaline: warning: " << OneLine(warning) << "\n";
            }
            std::cout << result.index.string() << std::endl;
        }
    }

private:
    const ExtensionModule& m_module;
    std::string m_dir;
    PublishOptions m_options;
};

int RunEditSession(CommandContext& ctx) {
    EditOptions options = ParseEditOptions(ctx.args);
    // A damaged or missing file fails before any window opens.
    EditSession session(ctx.module, options.file);
    std::vector<ScriptAction> actions;
    if (!options.script.empty()) {
        actions = ReadScript(options.script);
    }
    bool bHadDesktop = windriver::EnsureOwnDesktop();
    bool bHadFontNames = EnsureWindowsFontNames();
    if (!bHadDesktop || !bHadFontNames) {
        std::vector<std::string> again = {"edit"};
        again.insert(again.end(), ctx.args.begin(), ctx.args.end());
        return windriver::RunSelfAgain(again);
    }
    if (!options.site.empty()) {
        session.SetSiteStructure(ReadUtf16File(options.site));
    }
    std::unique_ptr<LivePage> page;
    if (!options.publish.empty()) {
        page = std::make_unique<LivePage>(ctx.module, options);
        page->Publish(session.Object(), true);
        session.OnSaved([&](ExtensionObject& object) {
            try {
                page->Publish(object, false);
            } catch (const std::exception& e) {
                std::cerr << "tessaline: " << OneLine(e.what()) << "\n";
            }
        });
    }

    // The clipboard classes of the sheet need OLE on this thread; at the end a menu copied to
    // the clipboard is handed to the system, so that it can be pasted after this program ended.
    AfxOleInit();
    struct OleTerm {
        ~OleTerm() { AfxOleTerm(); }
    } oleTerm;
    std::string name = options.file.substr(options.file.find_last_of('/') + 1);
    std::u16string title = u"Tessaline - " + std::u16string(name.begin(), name.end());
    HWND hHost = nullptr;
    HostWindow window(title, {[&](HDC hDC, const RECT& rc) { session.Object().Draw(hDC, &rc); },
                              [&] { session.EditInSheet(hHost); }, [] { ::PostQuitMessage(0); }});
    hHost = window.Handle();
    // The host's main window, as the module's framework sees it: dialogs opened without a parent
    // belong to its active dialog, and the colour picker opens its theme on it.
    CWnd mainWnd;
    mainWnd.Attach(hHost);
    AfxGetApp()->m_pMainWnd = &mainWnd;
    std::unique_ptr<DialogShots> shots;
    if (!options.shots.empty()) {
        shots = std::make_unique<DialogShots>(options.shots);
    }
    window.Show();
    window.OpenSoon();

    std::unique_ptr<EditScript> script;
    if (!actions.empty()) {
        script = std::make_unique<EditScript>(actions, hHost);
        script->Start();
    }
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    AfxGetApp()->m_pMainWnd = nullptr;
    mainWnd.Detach();
    std::string failure = script ? script->Failure() : "";
    if (!failure.empty()) {
        std::cerr << "tessaline: " << failure << "\n";
        return 1;
    }
    if (!session.Unsaved().empty()) {
        std::cerr << "tessaline: " << OneLine(session.Unsaved()) << "\n";
        return 1;
    }
    return 0;
}

CommandRegistration registration({"edit", kEditUsage,
                                  "edit the menu in the property sheet, on the display",
                                  RunEditSession});

} // namespace
} // namespace host
