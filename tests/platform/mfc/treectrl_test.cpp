// CTreeCtrl and CImageList over Wine's comctl32: items, their texts, data, images and states,
// the walk from item to item, and the image list the tree borrows.
#include "tests/support/win32ui/gtest_winelib.h"

#include <afxcmn.h>

#include <string>

namespace {

// Checks the CTreeCtrl and CImageList wrappers against a live tree-view window, reading back
// through one call what another call set. The fixture registers the control class, makes a bare
// popup tree and subclasses it, so a test starts with an empty tree that is destroyed along with
// the fixture. The tests pass item handles from call to call, and each handle is good only until
// its item or an ancestor of it is deleted. The image list test builds its own list and tree,
// since it follows who owns the list as the tree borrows it and another object takes it over.
struct TreeCtrlTest : ::testing::Test {
    CTreeCtrl tree;
    TreeCtrlTest() {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TREEVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        HWND hWnd = ::CreateWindowExW(0, WC_TREEVIEWW, u"",
                                      WS_POPUP | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, 0, 0,
                                      300, 200, nullptr, nullptr, nullptr, nullptr);
        tree.SubclassWindow(hWnd);
    }
    ~TreeCtrlTest() override { tree.DestroyWindow(); }
};

TEST_F(TreeCtrlTest, ItemsKeepTextDataAndImagesAndWalkInOrder) {
    // The tree is Web Site over News and Home, with Today under News. Siblings stand in the order
    // they were inserted, so the walk below expects News before Home.
    HTREEITEM hRoot = tree.InsertItem(u"Web Site", 0, 0);
    HTREEITEM hNews = tree.InsertItem(u"News", 2, 2, hRoot);
    HTREEITEM hHome = tree.InsertItem(u"Home", 1, 1, hRoot);
    // This overload takes the parent where the one above takes an image number.
    HTREEITEM hToday = tree.InsertItem(u"Today", hNews);
    ASSERT_NE(hToday, nullptr);
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetRootItem(), hRoot);
    EXPECT_EQ(tree.GetChildItem(hRoot), hNews);
    EXPECT_EQ(tree.GetNextSiblingItem(hNews), hHome);
    EXPECT_EQ(tree.GetPrevSiblingItem(hHome), hNews);
    EXPECT_EQ(tree.GetNextSiblingItem(hHome), nullptr);
    EXPECT_EQ(tree.GetParentItem(hToday), hNews);
    EXPECT_EQ(tree.GetParentItem(hRoot), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(hNews));
    EXPECT_FALSE(tree.ItemHasChildren(hHome));

    EXPECT_EQ(tree.GetItemText(hNews), CString(u"News"));
    EXPECT_TRUE(tree.SetItemText(hNews, u"Latest"));
    EXPECT_EQ(tree.GetItemText(hNews), CString(u"Latest"));
    EXPECT_TRUE(tree.SetItemData(hHome, 0x1234));
    EXPECT_EQ(tree.GetItemData(hHome), DWORD_PTR{0x1234});
    // An item that was never given data reads as zero.
    EXPECT_EQ(tree.GetItemData(hRoot), DWORD_PTR{0});
    // Neither number is a valid image index, so the checks pass only if the call fills in both.
    int nImage = -1;
    int nSelected = -1;
    ASSERT_TRUE(tree.GetItemImage(hNews, nImage, nSelected));
    EXPECT_EQ(nImage, 2);
    EXPECT_EQ(nSelected, 2);
}

// Texts longer than a first guess at their size come back whole.
TEST_F(TreeCtrlTest, LongTextsComeBackWhole) {
    // The lengths stand on both sides of 256: with its terminator, a text of 255 fills 256
    // characters exactly, and one of 256 needs one more.
    for (int nLength : {0, 1, 255, 256, 257, 1000}) {
        CString strText;
        for (int i = 0; i < nLength; ++i) {
            // The letters run a to z and start again, so lost or shifted text shows up as a
            // difference. The 257th character, for example, has i = 256, and 256 % 26 = 22 gives
            // 'w'.
            strText += static_cast<char16_t>(u'a' + i % 26);
        }
        HTREEITEM hItem = tree.InsertItem(strText);
        EXPECT_EQ(tree.GetItemText(hItem), strText) << nLength;
    }
}

TEST_F(TreeCtrlTest, ExpandSelectAndFindByPoint) {
    HTREEITEM hRoot = tree.InsertItem(u"Web Site");
    HTREEITEM hNews = tree.InsertItem(u"News", hRoot);
    HTREEITEM hToday = tree.InsertItem(u"Today", hNews);
    EXPECT_EQ(tree.GetItemState(hRoot, TVIS_EXPANDED), 0u);
    EXPECT_TRUE(tree.Expand(hRoot, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(hRoot, TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    CRect rc;
    // Opening the root shows News, but News itself is still closed, so Today has no rectangle yet.
    EXPECT_FALSE(tree.GetItemRect(hToday, &rc, TRUE)) << "inside a closed folder";
    // Nonzero only when it scrolled without opening a folder.
    EXPECT_FALSE(tree.EnsureVisible(hToday));
    // EnsureVisible opened News on its way to Today, which is why the same GetItemRect call
    // succeeds next.
    EXPECT_EQ(tree.GetItemState(hNews, TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    ASSERT_TRUE(tree.GetItemRect(hToday, &rc, TRUE));
    UINT nFlags = 0;
    // TRUE above asked for the rectangle of the text alone, so its centre is on the label and not
    // on the button or the lines.
    EXPECT_EQ(tree.HitTest(rc.CenterPoint(), &nFlags), hToday);
    EXPECT_TRUE(nFlags & TVHT_ONITEMLABEL);

    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_TRUE(tree.SelectItem(hNews));
    EXPECT_EQ(tree.GetSelectedItem(), hNews);
    EXPECT_TRUE(tree.SetItemState(hToday, TVIS_BOLD, TVIS_BOLD));
    EXPECT_EQ(tree.GetItemState(hToday, TVIS_BOLD), UINT(TVIS_BOLD));
    // Deleting an item deletes what is under it: Today goes with News, and of three items one is
    // left. hToday must not be used after this.
    EXPECT_TRUE(tree.DeleteItem(hNews));
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST(ImageList, HoldsCopiesOfIconsAndLendsItselfToTrees) {
    CImageList images;
    EXPECT_EQ(images.GetSafeHandle(), nullptr);
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    EXPECT_FALSE(images.Create(16, 16, ILC_COLOR32, 1, 1)) << "already made";
    HICON hIcon = ::LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    // The list stores a copy at each Add and doesn't look for duplicates, so the same icon gets
    // index 0 and then index 1.
    EXPECT_EQ(images.Add(hIcon), 0);
    EXPECT_EQ(images.Add(hIcon), 1);
    EXPECT_EQ(images.GetImageCount(), 2);
    // The extracted icon is a new one that belongs to the caller, unlike the shared system icon
    // above, which is not destroyed.
    HICON hCopy = images.ExtractIcon(1);
    EXPECT_NE(hCopy, nullptr);
    ::DestroyIcon(hCopy);

    HWND hWnd = ::CreateWindowExW(0, WC_TREEVIEWW, u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    CTreeCtrl tree;
    tree.SubclassWindow(hWnd);
    // SetImageList answers the list that was set before: null the first time, and ours when null
    // takes its place.
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), images.GetSafeHandle());
    EXPECT_EQ(tree.SetImageList(nullptr, TVSIL_NORMAL), images.GetSafeHandle());
    tree.DestroyWindow();

    // Detach gives the handle up without destroying the list, so the later DeleteImageList has
    // nothing to delete and answers FALSE. The two images are still there once the other object
    // attaches the handle, and that object then has to delete them.
    HIMAGELIST hDetached = images.Detach();
    EXPECT_EQ(images.GetSafeHandle(), nullptr);
    EXPECT_FALSE(images.DeleteImageList());
    CImageList other;
    EXPECT_TRUE(other.Attach(hDetached));
    EXPECT_EQ(other.GetImageCount(), 2);
    EXPECT_TRUE(other.DeleteImageList());
    EXPECT_EQ(other.GetSafeHandle(), nullptr);
}

} // namespace
