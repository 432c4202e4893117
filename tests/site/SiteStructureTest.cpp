// The site-structure reader: trees built from the host's tag text, attribute values, the child
// cursor, and texts nested far deeper than any call stack.
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "core/OrlenthExtension.h"
#include "site/SiteStructure.h"
#include "tests/support/CountingResource.h"

namespace {

std::string Utf8(const CString& s) {
    return Utf8FromCString(s);
}

// A node as text: tag (or "" when empty), {attributes sorted by name}, (children in order).
// Walks with GetFirstChild/GetNextChild, recursing between calls as the link dialogs do.
std::string Describe(CSiteStructure& site, CSiteNode* pNode) {
    std::string out = pNode->m_strTag.IsEmpty() ? "\"\"" : Utf8(pNode->m_strTag);
    std::map<std::string, std::string> attributes;
    for (POSITION pos = pNode->m_mapAttributes.GetStartPosition(); pos != nullptr;) {
        CString strKey;
        CString strValue;
        pNode->m_mapAttributes.GetNextAssoc(pos, strKey, strValue);
        attributes[Utf8(strKey)] = Utf8(strValue);
    }
    if (!attributes.empty()) {
        out += "{";
        for (auto it = attributes.begin(); it != attributes.end(); ++it) {
            out += (it == attributes.begin() ? "" : ",") + it->first + "=" + it->second;
        }
        out += "}";
    }
    std::string children;
    for (CSiteNode* pChild = site.GetFirstChild(pNode); pChild != nullptr;
         pChild = site.GetNextChild(pNode)) {
        EXPECT_EQ(pChild->m_pParent, pNode) << "parent of " << Utf8(pChild->m_strTag);
        children += (children.empty() ? "" : " ") + Describe(site, pChild);
    }
    return children.empty() ? out : out + "(" + children + ")";
}

std::string Tree(LPCTSTR text) {
    CSiteStructure site;
    EXPECT_TRUE(site.Parse(text));
    EXPECT_EQ(site.GetRoot()->m_pParent, nullptr);
    return Describe(site, site.GetRoot());
}

struct TreeCase {
    const char16_t* text;
    const char* tree;
};

TEST(SiteStructure, BuildsTrees) {
    const TreeCase cases[] = {
        // The host's usual shape: site, folders, pages with attributes.
        {u"<site><folder name=\"News\"><page name=\"Today\" url=\"news/today.html\" "
         u"current_page=\"true\"/></folder></site>",
         "site(folder{name=News}(page{current_page=true,name=Today,url=news/today.html}))"},
        {u"<site>\r\n  <folder name=\"A\">\r\n    <page name=\"1\"/>\r\n    <page name=\"2\">"
         u"<bookmark name=\"top\"/></page>\r\n  </folder>\r\n  <page name=\"3\"/>\r\n</site>\r\n",
         "site(folder{name=A}(page{name=1} page{name=2}(bookmark{name=top})) page{name=3})"},
        {u"", "\"\""},
        // Declarations, processing instructions and comments are skipped.
        {u"<?xml version=\"1.0\" encoding=\"utf-8\"?><site><page name=\"A\"/></site>",
         "site(page{name=A})"},
        {u"<!-- the project --><site/>", "site"},
        {u"<!DOCTYPE site><site><!--x--><page/></site>", "site(page)"},
        // Text outside tags is skipped; names keep their case.
        {u"hello <Site>world<PAGE/>!</Site> bye", "Site(PAGE)"},
        // Only a blank (U+0020) ends the name; a tab is part of it and no attributes are read.
        {u"<page\tname=\"x\"/>", "page\tname=\"x\""},
        {u"<page name=\"a\" />", "page{name=a}"},
        // Every '>' ends a tag: a stray one opens an element with an empty name.
        {u"> <site/>", "site"},
        {u"<site>a > b<page/></site>", "site(\"\"(page))"},
        {u"<site><!-- a > b --><page/></site>", "site(\"\"(page))"},
        // End tags close whatever is current and stop at the root.
        {u"<site></site></x></y><page/>", "site(page)"},
        {u"<site><folder></page><page/></site>", "site(folder page)"},
        {u"</site><site/>", "site"},
        {u"<site><folder><page>", "site(folder(page))"},
        // A second top-level element lands under the current element.
        {u"<site/><other/>", "site(other)"},
        {u"<site><folder></site><other/>", "site(folder other)"},
        // "</>" is an empty element with an empty name; "<>" a start tag.
        {u"<site></><page/>", "site(\"\" page)"},
        {u"<site><><page/>", "site(\"\"(page))"},
        // The second of two attributes of one name wins.
        {u"<site a=\"1\" a=\"2\"/>", "site{a=2}"},
    };
    for (const TreeCase& c : cases) {
        EXPECT_EQ(Tree(c.text), c.tree) << "text: " << Utf8(c.text);
    }
}

struct AttributeCase {
    const char16_t* attributes; // written after "<page " and before "/>"
    const char* expected;       // as Describe writes them
};

TEST(SiteStructure, ReadsAttributeValuesExactly) {
    const AttributeCase cases[] = {
        {u"name=\"a\" url=\"b\"", "page{name=a,url=b}"},
        {u"name = \"A B\"", "page{name=A B}"},
        {u"\tname\r\n=\"v\"", "page{name=v}"},
        {u"name=\" x\ty \"", "page{name= x\ty }"},
        {u"name=\"Tom &amp; Jerry\"", "page{name=Tom &amp; Jerry}"},
        {u"name=\"&#65;&lt;\"", "page{name=&#65;&lt;}"},
        // Single quotes mean nothing: the value is the next double-quoted text, or empty.
        {u"name='x' url=\"y\"", "page{name=y}"},
        {u"name='x'", "page{name=}"},
        // Anything between '=' and the opening quote is ignored.
        {u"name=junk\"v\"", "page{name=v}"},
        {u"name=1 url=\"2\"", "page{name=2}"},
        // Adjacent quotes give an empty value; reading goes on after the second one.
        {u"name=\"\"", "page{name=}"},
        {u"name=\"\"\"\"", "page{name=}"},
        {u"name=\"\"\" url=\"u\"", "page{\" url=u,name=}"},
        // A missing closing quote takes the rest of the trimmed text and ends the attributes.
        {u"name=\"x", "page{name=x}"},
        {u"name=\"x   ", "page{name=x}"},
        {u"name=\"x url=z", "page{name=x url=z}"},
        {u"name=\"x url=\"y\"", "page{name=x url=}"},
        // No quote after '=' stores an empty value; no '=' stops.
        {u"name=", "page{name=}"},
        {u"a=\"1\" name", "page{a=1}"},
        {u"name", "page"},
        // Names are whatever precedes '=', trimmed; values may hold '='.
        {u"=\"v\"", "page{=v}"},
        {u"a=\"1\"b=\"2\"", "page{a=1,b=2}"},
        {u"a=\"1\" x\"y=\"2\"", "page{a=1,x\"y=2}"},
        {u"a=\"=\" b=\"2\"", "page{a==,b=2}"},
        {u"a=\"1\" A=\"2\"", "page{A=2,a=1}"},
    };
    for (const AttributeCase& c : cases) {
        CString text = CString(u"<page ") + c.attributes + u"/>";
        EXPECT_EQ(Tree(text), c.expected) << "attributes: " << Utf8(c.attributes);
    }
}

TEST(SiteStructure, GetAttributeIsCaseSensitive) {
    CSiteStructure site;
    site.Parse(u"<site><page name=\"Home\" url=\"index.html\"/></site>");
    CSiteNode* pPage = site.GetFirstChild(site.GetRoot());
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(Utf8(pPage->GetAttribute(u"name")), "Home");
    EXPECT_EQ(Utf8(pPage->GetAttribute(u"url")), "index.html");
    EXPECT_TRUE(pPage->GetAttribute(u"Name").IsEmpty());
    EXPECT_TRUE(pPage->GetAttribute(u"NAME").IsEmpty());
    EXPECT_TRUE(pPage->GetAttribute(u"current_page").IsEmpty());
    EXPECT_TRUE(site.GetRoot()->GetAttribute(u"name").IsEmpty());
}

TEST(SiteStructure, ParseKeepsTheSourceText) {
    const char16_t* text = u"<site> <page name=\"a\"/> </site>";
    CSiteStructure site;
    site.Parse(text);
    EXPECT_TRUE(site.m_strSource == text);
    site.Parse(u"");
    EXPECT_TRUE(site.m_strSource.IsEmpty());
}

TEST(SiteStructure, SecondParseLeavesOnlyTheSecondTree) {
    CSiteStructure site;
    site.Parse(u"<site lang=\"en\"><folder name=\"F\"><page name=\"a\"/></folder></site>");
    ASSERT_EQ(Describe(site, site.GetRoot()), "site{lang=en}(folder{name=F}(page{name=a}))");

    site.Parse(u"<project><page name=\"b\"/></project>");
    EXPECT_EQ(Describe(site, site.GetRoot()), "project(page{name=b})");

    site.Parse(u"");
    EXPECT_EQ(Describe(site, site.GetRoot()), "\"\"");
    EXPECT_EQ(site.GetFirstChild(site.GetRoot()), nullptr);

    // The cursor of the old root does not survive into the new tree.
    site.Parse(u"<site><a/><b/></site>");
    ASSERT_NE(site.GetFirstChild(site.GetRoot()), nullptr);
    site.Parse(u"<site/>");
    EXPECT_EQ(site.GetNextChild(site.GetRoot()), nullptr);
}

TEST(SiteStructure, ParsesATextThatLiesInsideTheOldTree) {
    CSiteStructure site;
    site.Parse(u"<site><page name=\"a\"/></site>");
    CSiteNode* pPage = site.GetFirstChild(site.GetRoot());
    ASSERT_NE(pPage, nullptr);
    site.Parse(pPage->m_strTag.GetString());
    EXPECT_EQ(Utf8(site.m_strSource), "page");
    EXPECT_EQ(Describe(site, site.GetRoot()), "\"\"");
}

TEST(SiteStructure, SetSiteStructureParsesTheHostText) {
    COrlenthExtension menu;
    menu.SetSiteStructure(u"<site><page name=\"Home\" current_page=\"true\"/></site>");
    EXPECT_EQ(Describe(menu.m_siteStructure, menu.m_siteStructure.GetRoot()),
              "site(page{current_page=true,name=Home})");
    menu.SetSiteStructure(u"<site/>");
    EXPECT_EQ(Describe(menu.m_siteStructure, menu.m_siteStructure.GetRoot()), "site");
}

class SiteCursor : public ::testing::Test {
protected:
    void SetUp() override {
        m_site.Parse(u"<site><folder name=\"F\"><page name=\"f1\"/><page name=\"f2\"/></folder>"
                     u"<page name=\"p\"/><folder name=\"G\"/></site>");
    }
    std::string Name(CSiteNode* pNode) { return pNode ? Utf8(pNode->GetAttribute(u"name")) : "-"; }

    CSiteStructure m_site;
};

TEST_F(SiteCursor, WalksChildrenInOrderThenReturnsNull) {
    CSiteNode* pRoot = m_site.GetRoot();
    EXPECT_EQ(Name(m_site.GetFirstChild(pRoot)), "F");
    EXPECT_EQ(Name(m_site.GetNextChild(pRoot)), "p");
    EXPECT_EQ(Name(m_site.GetNextChild(pRoot)), "G");
    EXPECT_EQ(m_site.GetNextChild(pRoot), nullptr);
    EXPECT_EQ(m_site.GetNextChild(pRoot), nullptr);
    // GetFirstChild starts over.
    EXPECT_EQ(Name(m_site.GetFirstChild(pRoot)), "F");
    EXPECT_EQ(Name(m_site.GetNextChild(pRoot)), "p");
}

TEST_F(SiteCursor, ChildlessNodeGivesNull) {
    CSiteNode* pRoot = m_site.GetRoot();
    m_site.GetFirstChild(pRoot);
    m_site.GetNextChild(pRoot);
    CSiteNode* pEmptyFolder = m_site.GetNextChild(pRoot);
    ASSERT_EQ(Name(pEmptyFolder), "G");
    EXPECT_EQ(m_site.GetFirstChild(pEmptyFolder), nullptr);
    EXPECT_EQ(m_site.GetNextChild(pEmptyFolder), nullptr);
}

TEST_F(SiteCursor, RecursingIntoAChildKeepsTheParentsPlace) {
    CSiteNode* pRoot = m_site.GetRoot();
    std::vector<std::string> visited;
    for (CSiteNode* pChild = m_site.GetFirstChild(pRoot); pChild != nullptr;
         pChild = m_site.GetNextChild(pRoot)) {
        visited.push_back(Name(pChild));
        for (CSiteNode* pGrand = m_site.GetFirstChild(pChild); pGrand != nullptr;
             pGrand = m_site.GetNextChild(pChild)) {
            visited.push_back(Name(pGrand));
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"F", "f1", "f2", "p", "G"}));
}

// Runs the body on a thread with a small stack, so that any recursion over the depth of the
// tree overflows it reliably instead of depending on the size of the main thread's stack.
void RunWithSmallStack(const std::function<void()>& body) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    auto run = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

CString NestedText(int nDepth, bool bClosed) {
    CString text;
    CString strTag;
    for (int i = 0; i < nDepth; ++i) {
        strTag.Format(u"<folder name=\"d%d\">", i);
        text += strTag;
    }
    for (int i = 0; bClosed && i < nDepth; ++i) {
        text += u"</folder>";
    }
    return text;
}

// Walks the tree depth first with an explicit stack, as a consumer of a deep tree must, and
// checks that it is one chain whose names count the levels.
void ExpectChain(CSiteStructure& site, int nDepth) {
    CString strExpected;
    int nVisited = 0;
    int nMisnamed = 0;
    size_t nDeepest = 0;
    auto visit = [&](CSiteNode* pNode, size_t nLevel) {
        strExpected.Format(u"d%d", static_cast<int>(nLevel));
        nMisnamed += pNode->GetAttribute(u"name") == strExpected ? 0 : 1;
        ++nVisited;
        nDeepest = std::max(nDeepest, nLevel + 1);
    };
    std::vector<CSiteNode*> path{site.GetRoot()};
    visit(site.GetRoot(), 0);
    CSiteNode* pNext = site.GetFirstChild(site.GetRoot());
    while (!path.empty()) {
        if (pNext != nullptr) {
            visit(pNext, path.size());
            path.push_back(pNext);
            pNext = site.GetFirstChild(pNext);
        } else {
            path.pop_back();
            pNext = path.empty() ? nullptr : site.GetNextChild(path.back());
        }
    }
    EXPECT_EQ(nVisited, nDepth);
    EXPECT_EQ(nDeepest, static_cast<size_t>(nDepth));
    EXPECT_EQ(nMisnamed, 0);
}

// Consumers may change a parsed tree (the Select Page dialog lower-cases tags) and grow it; the
// next parse still replaces all of it, nodes added by a consumer included.
TEST(SiteStructure, ChangedTreeIsReplacedByTheNextParse) {
    CSiteStructure site;
    site.Parse(u"<site><Folder name=\"A\"><Page name=\"1\"/></Folder></site>");
    CSiteNode* pFolder = site.GetFirstChild(site.GetRoot());
    ASSERT_NE(pFolder, nullptr);
    pFolder->m_strTag.MakeLower();
    CString strKey;
    for (int i = 0; i < 40; ++i) { // enough attributes for the map to build its index
        strKey.Format(u"attribute-with-a-long-name-%d", i);
        pFolder->m_mapAttributes[strKey] = u"a value longer than a short string holds";
    }
    auto* pAdded = new CSiteNode;
    pAdded->m_strTag = u"added";
    pAdded->m_pParent = site.GetRoot();
    site.GetRoot()->m_listChildren.AddTail(pAdded);
    EXPECT_EQ(pFolder->GetAttribute(u"attribute-with-a-long-name-39"),
              u"a value longer than a short string holds");
    EXPECT_EQ(Describe(site, site.GetRoot()).substr(0, 20), "site(folder{attribut");

    site.Parse(u"<site><page name=\"B\"/></site>");
    EXPECT_EQ(Describe(site, site.GetRoot()), "site(page{name=B})");
    site.Parse(u"<x/>");
    EXPECT_EQ(Describe(site, site.GetRoot()), "x");
}

using test_support::CountingResource;

// The texts and attributes of a node in an arena take all their memory from it, the index of
// many attributes included; what the module reads of them (CString) and copies use the heap.
TEST(SiteTexts, TakeTheirMemoryFromTheNodesResourceAndCopiesDoNot) {
    CountingResource resource;
    {
        CSiteAttributes map(&resource);
        CString key;
        for (int i = 0; i < 40; ++i) { // past the size at which the map builds its index
            key.Format(u"a key long enough to leave the string %d", i);
            map[key] = u"a value long enough to leave the string too";
        }
        const size_t nTaken = resource.nTaken;
        EXPECT_GT(nTaken, 40u * 2 * 40 * sizeof(TCHAR)) << "keys and values";
        CString value;
        EXPECT_TRUE(map.Lookup(u"a key long enough to leave the string 39", value));
        EXPECT_EQ(value, CString(u"a value long enough to leave the string too"));
        EXPECT_FALSE(map.Lookup(u"a key long enough to leave the string 40", value));
        value += u" and more";
        EXPECT_EQ(resource.nTaken, nTaken) << "the value read is on the heap";

        CSiteText text{CSiteText::allocator_type(&resource)};
        const size_t nBefore = resource.nTaken;
        text = u"a text far longer than the few characters a string holds inline";
        const size_t nAfter = resource.nTaken;
        EXPECT_GT(nAfter, nBefore) << "assignment keeps the text's resource";
        CSiteText copy(text);
        CString read = text;
        read += u" and more";
        EXPECT_TRUE(copy == text.GetString());
        EXPECT_EQ(read.Left(text.GetLength()), CString(text));
        EXPECT_EQ(resource.nTaken, nAfter) << "copies are on the heap";
    }
    EXPECT_EQ(resource.nGiven, resource.nTaken) << "everything goes back to the resource";
}

// What the module asks of a text: CString's comparisons and case mapping, and the CString itself
// with every code unit, embedded zeros included.
TEST(SiteTexts, CompareAndLowerAsCString) {
    const struct {
        const char16_t* text;
        const char16_t* other;
    } cases[] = {
        {u"Folder", u"folder"}, {u"folder", u"FOLDER"},
        {u"page", u"pages"},    {u"\u00C9t\u00E9", u"\u00E9T\u00C9"},
        {u"B", u"a"},           {u"", u""},
        {u"\u00D7", u"\u00F7"},
    };
    for (const auto& c : cases) {
        CSiteText text;
        text = c.text;
        const CString expected(c.text);
        EXPECT_EQ(text.CompareNoCase(c.other), expected.CompareNoCase(c.other))
            << Utf8(expected) << " against " << Utf8(CString(c.other));
        EXPECT_EQ(text == c.other, expected == c.other);
        EXPECT_EQ(text == CString(c.other), expected == CString(c.other));
        CString lower = expected;
        lower.MakeLower();
        EXPECT_EQ(CString(text.MakeLower()), lower);
    }
    CSiteText zeros;
    zeros.Assign(std::u16string_view(u"a\0b", 3));
    EXPECT_EQ(CString(zeros).GetLength(), 3);
    EXPECT_EQ(CString(zeros), CString(u"a\0b", 3));
}

// A tag of more than 2^30 characters is read like any other (its length once overflowed the
// doubling of the tag buffer's reservation, and the parse never ended).
TEST(SiteStructureLimits, TagLongerThanAGibiCharacterIsRead) {
    constexpr int kBlanks = (1 << 30) + 64;
    const std::u16string_view head = u"<site";
    const std::u16string_view tail = u"/><page/>";
    CString text;
    LPTSTR p = text.GetBufferSetLength(static_cast<int>(head.size() + kBlanks + tail.size()));
    p = std::copy(head.begin(), head.end(), p);
    p = std::fill_n(p, kBlanks, u' ');
    std::copy(tail.begin(), tail.end(), p);
    auto site = std::make_unique<CSiteStructure>();
    site->Parse(text);
    text.Empty();
    site->m_strSource.Empty();
    EXPECT_EQ(Describe(*site, site->GetRoot()), "site(page)");
}

TEST(SiteStructureDepth, HundredThousandLevelsParseWalkAndDestroy) {
    constexpr int kDepth = 100000;
    const CString closed = NestedText(kDepth, true);
    const CString unclosed = NestedText(kDepth, false);
    RunWithSmallStack([&] {
        auto site = std::make_unique<CSiteStructure>();
        site->Parse(closed);
        ExpectChain(*site, kDepth);
        // The second parse deletes the first tree, and unclosed elements stay open.
        site->Parse(unclosed);
        ExpectChain(*site, kDepth);
        site.reset();
    });
}

TEST(SiteStructureDepth, DeletingADeepNodeDeletesItsWholeChain) {
    RunWithSmallStack([] {
        auto* pTop = new CSiteNode;
        CSiteNode* pLast = pTop;
        for (int i = 0; i < 100000; ++i) {
            auto* pChild = new CSiteNode;
            pChild->m_pParent = pLast;
            pLast->m_listChildren.AddTail(pChild);
            pLast = pChild;
        }
        delete pTop;
    });
}

} // namespace
