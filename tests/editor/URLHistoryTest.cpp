// The URL box's history in the registry of the tests' Wine prefix: what loads, what is added,
// what is written back, and that another process reads it.
#include "tests/support/win32ui/WineGTest.h"

#include <afxdlgs.h>

#include "HistoryRegistry.h"
#include "controls/URLComboBox.h"

using Items = std::vector<std::u16string>;
using Values = std::map<std::u16string, std::u16string>;

namespace {

struct URLHistoryTest : ::testing::Test {
    HWND hParent = ::CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                                     nullptr, nullptr);
    CURLComboBox combo;
    URLHistoryTest() {
        history::Clear();
        HWND hCombo = ::CreateWindowExW(0, u"COMBOBOX", u"",
                                        WS_CHILD | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0,
                                        0, 200, 200, hParent, nullptr, nullptr, nullptr);
        combo.SubclassWindow(hCombo);
    }
    ~URLHistoryTest() override {
        ::DestroyWindow(hParent);
        history::Clear();
    }
    Items ItemTexts() const {
        Items items;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            items.emplace_back(text.GetString());
        }
        return items;
    }
    // What the user confirms: the box's text, offered with no entry.
    int Confirm(const char16_t* text) {
        combo.SetWindowText(text);
        return combo.AddToHistory();
    }
};

Items Numbered(int nFirst, int nLast, const std::u16string& prefix) {
    Items items;
    for (int i = nFirst; i <= nLast; ++i) {
        std::string n = std::to_string(i);
        items.push_back(prefix + std::u16string(n.begin(), n.end()));
    }
    return items;
}

Values NumberedValues(const Items& items) {
    Values values;
    for (size_t i = 0; i < items.size(); ++i) {
        std::string n = std::to_string(i);
        values[u"URL_History" + std::u16string(n.begin(), n.end())] = items[i] + u"|";
    }
    return values;
}

TEST_F(URLHistoryTest, AnEmptyHistoryLoadsNothingAndTheFirstAddressIsWrittenWithItsBar) {
    combo.LoadHistory(u"URL_History");
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(Confirm(u"  https://example.com/a  "), 0);
    EXPECT_EQ(ItemTexts(), (Items{u"https://example.com/a"}));
    EXPECT_EQ(history::Values(), (Values{{u"URL_History0", u"https://example.com/a|"}}));
}

TEST_F(URLHistoryTest, WhatIsNoAddressIsNeverStored) {
    combo.LoadHistory(u"URL_History");
    for (const char16_t* text :
         {u"", u"   ", u"http://", u" http:// ", u"./about.html", u"https://example.com/./x"}) {
        EXPECT_EQ(Confirm(text), -1) << ::testing::PrintToString(CString(text));
    }
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_TRUE(history::Values().empty());
    // Only the exact "http://" is left out.
    EXPECT_EQ(Confirm(u"HTTP://"), 0);
}

TEST_F(URLHistoryTest, TheSameAddressInAnyCaseKeepsItsPlaceAndEveryValueIsRewritten) {
    history::Store(u"URL_History0", u"https://a.example|");
    history::Store(u"URL_History1", u"https://b.example|");
    history::Store(u"URL_History2", u"https://c.example"); // written without the bar
    combo.LoadHistory(u"URL_History");
    EXPECT_EQ(Confirm(u"HTTPS://B.example"), 1);
    EXPECT_EQ(ItemTexts(),
              (Items{u"https://a.example", u"https://b.example", u"https://c.example"}));
    EXPECT_EQ(history::Values(), NumberedValues(ItemTexts()));
}

TEST_F(URLHistoryTest, SixteenAtMostTheOldestLeavesFirst) {
    history::StoreNumbered(16, u"https://site");
    combo.LoadHistory(u"URL_History");
    ASSERT_EQ(ItemTexts(), Numbered(0, 15, u"https://site"));
    EXPECT_EQ(Confirm(u"https://new.example"), 15);
    Items expected = Numbered(1, 15, u"https://site");
    expected.push_back(u"https://new.example");
    EXPECT_EQ(ItemTexts(), expected);
    EXPECT_EQ(history::Values(), NumberedValues(expected));
}

// More stored values than the limit all load; each new address removes only the oldest, so the
// list does not shrink back to the limit at once.
TEST_F(URLHistoryTest, MoreThanSixteenStoredAllLoad) {
    history::StoreNumbered(18, u"https://site");
    combo.LoadHistory(u"URL_History");
    ASSERT_EQ(combo.GetCount(), 18);
    EXPECT_EQ(Confirm(u"https://new.example"), 17);
    Items expected = Numbered(1, 17, u"https://site");
    expected.push_back(u"https://new.example");
    EXPECT_EQ(ItemTexts(), expected);
    EXPECT_EQ(history::Values(), NumberedValues(expected));
}

TEST_F(URLHistoryTest, LoadingStopsAtTheFirstGapOrEmptyValue) {
    history::Store(u"URL_History0", u"https://a.example|");
    history::Store(u"URL_History1", u"https://b.example|");
    history::Store(u"URL_History3", u"https://d.example|");
    combo.LoadHistory(u"URL_History");
    EXPECT_EQ(ItemTexts(), (Items{u"https://a.example", u"https://b.example"}));

    CURLComboBox second;
    second.SubclassWindow(::CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | CBS_DROPDOWN, 0, 0, 200,
                                            200, hParent, nullptr, nullptr, nullptr));
    history::Store(u"URL_History1", u"");
    second.LoadHistory(u"URL_History");
    EXPECT_EQ(second.GetCount(), 1);
}

// The key is read in one pass, in whatever order it gives its values: the list still takes them
// by their index. Names are the registry's, which ignore case; a number written otherwise than
// the history writes it names no entry.
TEST_F(URLHistoryTest, ValuesLoadByTheirIndexWhateverTheirOrderAndOtherNamesDoNotCount) {
    history::Store(u"URL_History2", u"https://c.example|");
    history::Store(u"Other0", u"https://other.example|");
    history::Store(u"url_history1", u"https://b.example|");
    history::Store(u"URL_History00", u"https://padded.example|");
    history::Store(u"URL_HistoryX", u"https://x.example|");
    history::Store(u"URL_History", u"https://bare.example|");
    history::Store(u"URL_History0", u"https://a.example|");
    history::Store(u"URL_History-3", u"https://minus.example|");
    combo.LoadHistory(u"URL_History");
    EXPECT_EQ(ItemTexts(),
              (Items{u"https://a.example", u"https://b.example", u"https://c.example"}));
    // A value at an index past the number of values can only follow a gap.
    history::Clear();
    history::Store(u"URL_History0", u"https://a.example|");
    history::Store(u"URL_History2", u"https://c.example|");
    CURLComboBox second;
    second.SubclassWindow(::CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | CBS_DROPDOWN, 0, 0, 200,
                                            200, hParent, nullptr, nullptr, nullptr));
    second.LoadHistory(u"URL_History");
    EXPECT_EQ(second.GetCount(), 1);
}

// A long history loads whole and in order, and the oldest address leaves as the next arrives:
// every value moves up by one.
TEST_F(URLHistoryTest, AThousandValuesLoadInOrderAndAllMoveUpForANewAddress) {
    history::StoreNumbered(1000, u"https://site");
    combo.LoadHistory(u"URL_History");
    ASSERT_EQ(ItemTexts(), Numbered(0, 999, u"https://site"));
    EXPECT_EQ(Confirm(u"https://site500"), 500) << "a known address keeps its place";
    EXPECT_EQ(history::Values(), NumberedValues(Numbered(0, 999, u"https://site")));
    EXPECT_EQ(Confirm(u"https://new.example"), 999);
    Items expected = Numbered(1, 999, u"https://site");
    expected.push_back(u"https://new.example");
    EXPECT_EQ(history::Values(), NumberedValues(expected));
}

// The text after a second bar is dropped when the history is written again; the bar between
// the address and its extra text stays.
TEST_F(URLHistoryTest, AValueWithTwoBarsKeepsTheTextBetweenThemAsItsExtraText) {
    history::Store(u"URL_History0", u"https://a.example|extra|dropped");
    combo.LoadHistory(u"URL_History");
    EXPECT_EQ(ItemTexts(), (Items{u"https://a.example"}));
    EXPECT_EQ(combo.AddToHistory(u"https://b.example|its own|more"), 1);
    EXPECT_EQ(history::Values(), (Values{{u"URL_History0", u"https://a.example|extra"},
                                         {u"URL_History1", u"https://b.example|its own"}}));
}

// An address longer than a path buffer reads whole and does not hide the ones after it.
TEST_F(URLHistoryTest, AnAddressOfAnyLengthLoads) {
    std::u16string longAddress = u"https://example.com/" + std::u16string(600, u'x');
    history::Store(u"URL_History0", u"https://a.example|");
    history::Store(u"URL_History1", longAddress + u"|");
    history::Store(u"URL_History2", u"https://c.example|");
    combo.LoadHistory(u"URL_History");
    EXPECT_EQ(ItemTexts(), (Items{u"https://a.example", longAddress, u"https://c.example"}));
    Confirm(u"https://d.example");
    EXPECT_EQ(history::Values().at(u"URL_History1"), longAddress + u"|");
    EXPECT_EQ(history::Values().at(u"URL_History2"), u"https://c.example|");
}

// Another program of the prefix, Wine's reg, finds what was written: the values outlive the
// process and its open key.
TEST_F(URLHistoryTest, AnotherProcessReadsTheHistoryBack) {
    combo.LoadHistory(u"URL_History");
    Confirm(u"https://example.com/kept");
    Confirm(u"mailto:someone@example.com");

    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    HANDLE hRead = nullptr;
    HANDLE hWrite = nullptr;
    ASSERT_TRUE(::CreatePipe(&hRead, &hWrite, &sa, 0));
    ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hWrite;
    si.hStdError = hWrite;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    std::u16string command = u"reg.exe query \"HKCU\\" + history::KeyPath() + u"\"";
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 nullptr, &si, &pi));
    ::CloseHandle(hWrite);
    std::string output;
    char buffer[4096];
    DWORD nRead = 0;
    while (::ReadFile(hRead, buffer, sizeof(buffer), &nRead, nullptr) && nRead > 0) {
        output.append(buffer, nRead);
    }
    ::WaitForSingleObject(pi.hProcess, 10000);
    DWORD dwExit = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(hRead);
    EXPECT_EQ(dwExit, 0u) << output;
    EXPECT_NE(output.find("URL_History0    REG_SZ    https://example.com/kept|"), std::string::npos)
        << output;
    EXPECT_NE(output.find("URL_History1    REG_SZ    mailto:someone@example.com|"),
              std::string::npos)
        << output;
}

} // namespace
