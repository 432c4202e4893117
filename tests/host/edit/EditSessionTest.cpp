// The edit session's OK against a file that others change meanwhile, and against a write that
// fails: driven with real X input, the sheet and the message boxes as a person sees them.
#include "tests/support/win32ui/WineGTest.h"

#include <atomic>
#include <csignal>
#include <dirent.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

#include "SessionDriver.h"
#include "host/edit/EditSession.h"
#include "host/edit/HostWindow.h"
#include "host/menufile/MenuFile.h"
#include "res/resource.h"
#include "tests/support/win32ui/UiScript.h"
#include "tools/windriver/UserActions.h"
#include "tools/windriver/WindowQuery.h"

namespace {

using namespace session_test;
namespace wd = windriver;
using Rows = std::vector<std::u16string>;

const Rows kOriginal = {u"HOME",     u"ABOUT",        u"SERVICES",
                        u"PROJECTS", u"SOCIAL MEDIA", u"CONTACT US"};
const Rows kMoved = {u"ABOUT", u"HOME", u"SERVICES", u"PROJECTS", u"SOCIAL MEDIA", u"CONTACT US"};

// What the person does once the first OK has been pressed: answers a message box (Yes, No, or
// its only button), or confirms or cancels the sheet that opens again.
enum class Then { kYes, kNo, kDismiss, kOk, kCancel };

struct Seen {
    std::vector<std::u16string> boxTexts;
    std::vector<Rows> reopenedRows; // the sheet's list each time it opened again
};

// Runs MODAL (a session's sheet) with SCRIPT on a thread of its own, as ui::Run does; once MODAL
// is done, this thread goes on handling messages until the script has ended, so that the script's
// last click (which ends MODAL) finds a thread that answers.
void RunScripted(const std::function<void()>& modal, const std::function<void()>& script) {
    std::atomic<bool> bDone{false};
    ui::Run(
        [&] {
            modal();
            while (!bDone) {
                MSG msg;
                while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    ::TranslateMessage(&msg);
                    ::DispatchMessageW(&msg);
                }
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            }
            return 0;
        },
        [&] {
            struct Done {
                std::atomic<bool>& bDone;
                ~Done() { bDone = true; }
            } done{bDone};
            script();
        });
}

// A host window over the session, the session's sheet opened in it: moves HOME down, does
// MEANWHILE as another program, presses OK, then goes on as THEN says.
Seen EditAndConfirm(host::EditSession& session, const std::function<void()>& meanwhile,
                    const std::vector<Then>& then, const std::string& picture = "",
                    const std::function<void()>& beforeOk = {},
                    const std::function<void()>& onFirstBox = {}) {
    wd::HangGuard guard(120);
    host::HostWindow window(
        u"Tessaline - test",
        {[&](HDC hDC, const RECT& rc) { session.Object().Draw(hDC, &rc); }, nullptr, nullptr});
    window.Show();
    const DWORD dwThread = ::GetCurrentThreadId();
    Seen run;
    RunScripted([&] { session.EditInSheet(window.Handle()); },
                [&] {
                    HWND hSheet = WaitForSheet(dwThread);
                    HWND hPage = CurrentPage(hSheet);
                    meanwhile();
                    ClickListRow(hPage, IDC_ITEM_LIST, 0);
                    ClickButton(hPage, IDC_MOVE_DOWN);
                    if (beforeOk) {
                        beforeOk();
                    }
                    ClickButton(hSheet, IDOK);
                    wd::WaitUntilGone(hSheet, "the sheet stayed open");
                    for (Then step : then) {
                        if (step == Then::kYes || step == Then::kNo || step == Then::kDismiss) {
                            HWND hBox = WaitForMessageBox(dwThread);
                            run.boxTexts.push_back(MessageBoxText(hBox));
                            if (run.boxTexts.size() == 1 && onFirstBox) {
                                onFirstBox();
                            }
                            if (run.boxTexts.size() == 1 && !picture.empty()) {
                                EXPECT_EQ(TakePicture(hBox, picture), "");
                            }
                            const int nButton = step == Then::kYes  ? IDYES
                                                : step == Then::kNo ? IDNO
                                                                    : IDOK;
                            EXPECT_EQ(::GetDlgItem(hBox, IDYES) != nullptr, step != Then::kDismiss);
                            ClickButton(hBox, nButton);
                            wd::WaitUntilGone(hBox, "the message box stayed open");
                        } else {
                            hSheet = WaitForSheet(dwThread);
                            run.reopenedRows.push_back(
                                ListRows(CurrentPage(hSheet), IDC_ITEM_LIST));
                            ClickButton(hSheet, step == Then::kOk ? IDOK : IDCANCEL);
                            wd::WaitUntilGone(hSheet, "the sheet stayed open");
                        }
                    }
                    WaitForNoDialog(dwThread);
                });
    return run;
}

std::vector<std::string> FolderNames(const Folder& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir((folder / ".").c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") {
                names.push_back(entry->d_name);
            }
        }
        ::closedir(dir);
    }
    return names;
}

bool Contains(const std::u16string& text, const std::u16string& part) {
    return text.find(part) != std::u16string::npos;
}

// Another program changes the file while the sheet is open: the OK asks before it replaces that,
// whether the bytes changed or the link the file is now leads elsewhere. No keeps the sheet's
// changes for Cancel or another OK; Yes writes them.
TEST(EditSessionTest, OkNeverSilentlyReplacesWhatAnotherProgramWrote) {
    struct Case {
        const char* what;
        bool bLink;    // menu.tsl a link to a.tsl, else a file of its own
        bool bRepoint; // meanwhile: the link re-pointed to b.tsl; else `tessaline set`
        std::vector<Then> then;
        std::u16string says; // in the message box
        Rows written;        // the entries of the file the name leads to at the end
        std::u16string title;
    };
    const std::u16string kChanged = u"menu.tsl was changed by another program since it was opened";
    const Case cases[] = {
        {"set, then No and Cancel",
         false,
         false,
         {Then::kNo, Then::kCancel},
         kChanged,
         kOriginal,
         u"FromSet"},
        {"set, then No, OK and Yes",
         false,
         false,
         {Then::kNo, Then::kOk, Then::kYes},
         kChanged,
         kMoved,
         u"Menu"},
        {"set through a link, then Yes", true, false, {Then::kYes}, kChanged, kMoved, u"Menu"},
        {"link re-pointed, then No and Cancel",
         true,
         true,
         {Then::kNo, Then::kCancel},
         u"it now leads to ",
         kOriginal,
         u"Other"},
        {"link re-pointed, then Yes", true, true, {Then::kYes}, u"no longer to ", kMoved, u"Menu"},
        {"nothing changed meanwhile", true, false, {}, u"", kMoved, u"Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const std::string menu = folder / "menu.tsl";
        NewMenu(folder / "a.tsl");
        NewMenu(folder / "b.tsl");
        ASSERT_EQ(RunTessaline({"set", folder / "b.tsl", "m_strTitle=Other"}), 0);
        if (c.bLink) {
            ASSERT_EQ(::symlink("a.tsl", menu.c_str()), 0);
        } else {
            ASSERT_EQ(::rename((folder / "a.tsl").c_str(), menu.c_str()), 0);
        }
        const std::vector<uint8_t> otherBefore = host::ReadFileBytes(folder / "b.tsl");
        const bool bSet = !c.bRepoint && !c.says.empty();
        host::EditSession session(Module(), menu);
        Seen run = EditAndConfirm(
            session,
            [&] {
                if (c.bRepoint) {
                    ASSERT_EQ(::unlink(menu.c_str()), 0);
                    ASSERT_EQ(::symlink("b.tsl", menu.c_str()), 0);
                } else if (bSet) {
                    // set and link keep working while the sheet is open.
                    EXPECT_EQ(RunTessaline({"link", menu, "0=linked.html"}), 0);
                    EXPECT_EQ(RunTessaline({"set", menu, "m_strTitle=FromSet"}), 0);
                }
            },
            c.then,
            c.bRepoint ? "session-link-re-pointed.png" : "session-changed-by-another-program.png");

        const size_t nBoxes = c.says.empty() ? 0 : c.then.size() - run.reopenedRows.size();
        ASSERT_EQ(run.boxTexts.size(), nBoxes);
        for (const std::u16string& text : run.boxTexts) {
            EXPECT_TRUE(Contains(text, c.says)) << wd::Utf8(text);
            EXPECT_TRUE(Contains(text, u"Replace it with the changes made here?"));
        }
        // Each time the sheet opened again, it showed the changes made before.
        for (const Rows& rows : run.reopenedRows) {
            EXPECT_EQ(rows, kMoved);
        }
        const host::MenuRecord record = ReadMenu(menu);
        EXPECT_EQ(Texts(record), c.written);
        EXPECT_EQ(wd::Utf8(record.Text("m_strTitle")), wd::Utf8(c.title));
        EXPECT_EQ(record.entries[0].url == u"linked.html", c.title == u"FromSet");
        if (bSet && c.title == u"FromSet") {
            EXPECT_TRUE(session.Unsaved().empty()) << "No is the person's choice, not a failure";
        }
        if (!c.then.empty() && c.then.back() == Then::kCancel) {
            // Cancel gave the kept changes up: the host shows the menu as it was read.
            EXPECT_EQ(Texts(host::DecodeRecord(host::StoreObject(session.Object()))), kOriginal);
        }
        if (c.bRepoint) {
            // The menu the link led to at the start is never written.
            EXPECT_EQ(Texts(ReadMenu(folder / "a.tsl")), kOriginal);
        } else {
            EXPECT_EQ(host::ReadFileBytes(folder / "b.tsl"), otherBefore);
        }
    }
}

// Two sessions on one file: the second removes HOME and writes; the first, which read the file
// before that, moves an entry: its OK asks, and No then Cancel keeps the second one's work.
TEST(EditSessionTest, TwoSessionsOnOneFileDoNotLoseEachOthersWork) {
    Folder folder;
    const std::string menu = folder / "menu.tsl";
    NewMenu(menu);
    host::EditSession first(Module(), menu);
    host::EditSession second(Module(), menu);
    {
        wd::HangGuard guard(60);
        host::HostWindow window(u"Tessaline - second", {});
        window.Show();
        const DWORD dwThread = ::GetCurrentThreadId();
        RunScripted([&] { second.EditInSheet(window.Handle()); },
                    [&] {
                        HWND hSheet = WaitForSheet(dwThread);
                        HWND hPage = CurrentPage(hSheet);
                        ClickListRow(hPage, IDC_ITEM_LIST, 0);
                        ClickButton(hPage, IDC_REMOVE_ITEM);
                        ClickButton(hSheet, IDOK);
                        wd::WaitUntilGone(hSheet, "the sheet stayed open");
                        WaitForNoDialog(dwThread);
                    });
    }
    const Rows withoutHome(kOriginal.begin() + 1, kOriginal.end());
    ASSERT_EQ(Texts(ReadMenu(menu)), withoutHome);
    Seen run = EditAndConfirm(first, [] {}, {Then::kNo, Then::kCancel});
    ASSERT_EQ(run.boxTexts.size(), 1u);
    EXPECT_TRUE(Contains(run.boxTexts[0], u"was changed by another program"));
    EXPECT_EQ(Texts(ReadMenu(menu)), withoutHome);
}

// A write that fails (here a file size limit, which binds every user) says so in a message box
// naming the file and the reason; the sheet opens again with the changes, nothing is taken as
// saved, and OK once the cause is gone writes them, though the sheet then changed nothing more.
TEST(EditSessionTest, AFailedWriteKeepsTheChangesForTheNextOk) {
    Folder folder;
    const std::string menu = folder / "menu.tsl";
    NewMenu(menu);
    const std::vector<uint8_t> before = host::ReadFileBytes(menu);
    host::EditSession session(Module(), menu);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    std::string unsavedAtTheBox;
    Seen run = EditAndConfirm(
        session, [] {}, {Then::kDismiss, Then::kOk}, "session-write-failed.png",
        [&] {
            rlimit limit = old;
            limit.rlim_cur = 512;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        },
        [&] {
            // The cause mended while the box is up, before the next OK.
            ::setrlimit(RLIMIT_FSIZE, &old);
            unsavedAtTheBox = session.Unsaved();
        });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(run.boxTexts.size(), 1u);
    EXPECT_TRUE(
        Contains(run.boxTexts[0], u"menu.tsl could not be saved: cannot write: File too large"))
        << wd::Utf8(run.boxTexts[0]);
    EXPECT_NE(unsavedAtTheBox.find("File too large"), std::string::npos) << unsavedAtTheBox;
    ASSERT_EQ(run.reopenedRows.size(), 1u);
    EXPECT_EQ(run.reopenedRows[0], kMoved) << "the sheet opened again without the changes";
    EXPECT_EQ(Texts(ReadMenu(menu)), kMoved) << "the second OK wrote nothing";
    EXPECT_TRUE(session.Unsaved().empty()) << session.Unsaved();
    // The failed write left no temporary beside the file.
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"menu.tsl"});
}

} // namespace
