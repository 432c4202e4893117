// The tessaline program: load, which takes back what dump prints, byte for byte, and refuses
// what it cannot take in one line that says where and why.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"
#include "host/module/ExtensionModule.h"
#include "tests/host/support/CommandTest.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Outcome = host_test::ProgramRun;
using host::MenuEntry;
using host::MenuRecord;
using host_test::ReadText;

void WriteText(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Whatever is left out stays empty or 0, and children are added by the caller. That is also what
// the tests expect of an entry whose JSON omits those fields.
MenuEntry Entry(std::u16string text, std::u16string url = u"", std::u16string target = u"",
                std::u16string icon = u"", int32_t active = 0) {
    MenuEntry e;
    e.text = std::move(text);
    e.url = std::move(url);
    e.target = std::move(target);
    e.icon = std::move(icon);
    e.active = active;
    return e;
}

class LoadCommand : public host_test::MenuCommandTest {
protected:
    LoadCommand() : MenuCommandTest("tessaline-load") {}

    // Reads menu_ afresh at each call, so a test that changes this file has to take its expected
    // record before the change.
    MenuRecord NewRecord() const { return host::DecodeRecord(host::ReadFileBytes(menu_)); }

    // Writes RECORD to FILE as a menu file, checking that the module takes it.
    void WriteRecord(const std::string& file, const MenuRecord& record) {
        const Bytes bytes = host::EncodeRecord(record);
        host::WriteFileAtomically(file, bytes);
        // The encoder alone could write a record that the module would never accept, and a round
        // trip of such a record would prove nothing. A fatal failure here ends this helper but not
        // the test that called it.
        const host::ExtensionModule module(TESSALINE_MODULE_FILE);
        host::ObjectPtr object = module.Create();
        ASSERT_NO_THROW(host::LoadObject(*object, bytes)) << "the module refused the record";
    }

    // dump FILE, then load what it printed into a new file: the bytes of that file.
    Bytes DumpAndLoad(const std::string& file) {
        Outcome dump = Run({"dump", file});
        // The ASSERT macros need a function that returns void, so failures here are recorded and
        // the helper goes on.
        EXPECT_EQ(dump.status, 0) << dump.err;
        WriteText(File("menu.json"), dump.out);
        // Without the old file load has to make a new one, so the bytes returned cannot be left
        // over from an earlier case.
        fs::remove(File("back.tsl"));
        Outcome load = Run({"load", File("back.tsl"), File("menu.json")});
        EXPECT_EQ(load.status, 0) << load.err;
        return host::ReadFileBytes(File("back.tsl"));
    }
};

// ---- Round trips: every record the module takes comes back byte for byte ----

MenuRecord EverySettingChanged(MenuRecord r) {
    // Several of these have a nonzero top byte, which the six digits of #RRGGBB cannot carry, so
    // dump needs another form for them to come back whole.
    const uint32_t colors[] = {0x00123456, 0xFF000000, 0x01ABCDEF, 0xFFFFFFFF,
                               0x80000000, 0x00FFFFFF, 0x00000000, 0xFE000001};
    size_t i = 0;
    for (const host::FieldInfo& field : host::RecordFields()) {
        // Counts from 1 over fields of every kind, so the numbers and letters made from it differ
        // from field to field.
        ++i;
        switch (field.kind) {
        case host::FieldKind::Int:
            // A whole number in first or fourth place gets an end of the 32-bit range. Elsewhere
            // the value is i * 37 - 500, which is -426 for the second field and turns positive at
            // the fourteenth.
            r.SetNumber(field.name, i == 1   ? INT32_MIN
                                    : i == 4 ? INT32_MAX
                                             : static_cast<int64_t>(i) * 37 - 500);
            break;
        case host::FieldKind::Color:
            r.SetNumber(field.name, colors[i % std::size(colors)]);
            break;
        case host::FieldKind::String:
            r.SetText(field.name, u"Setting " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
            break;
        case host::FieldKind::Entries:
            // The active values 7 and -1 are neither 0 nor 1: the round trip must keep the number
            // and not reduce it to a yes or no.
            r.entries = {Entry(u"One", u"one.html", u"_blank", u"home", 7),
                         Entry(u"Two", u"", u"", u"", -1)};
            r.entries[1].children = {Entry(u"Child", u"mailto:a@b.c", u"frame", u"user", 1)};
            break;
        }
    }
    // Keys out of order and one twice, as a crafted record may hold them: the later one counts.
    r.breakpoints = {{u"7", u"9"}, {u"-1", u"12"}, {u"3", u"18|x"}, {u"3", u"20"}};
    return r;
}

MenuRecord DeepEntries(MenuRecord r) {
    // As deep as a record is read, with a sibling at every level.
    MenuEntry deepest = Entry(u"level 255", u"deep.html", u"_top", u"star", 1);
    // Built from the inside out: each round wraps what exists so far in a new parent. Levels 254
    // down to 0 around level 255 make 256 in all, the most that load accepts.
    for (int level = 254; level >= 0; --level) {
        const std::string n = std::to_string(level);
        // The digits are plain ASCII, so widening them one by one gives valid UTF-16.
        MenuEntry e = Entry(u"level " + std::u16string(n.begin(), n.end()), u"page.html");
        e.children = {std::move(deepest), Entry(u"sibling")};
        deepest = std::move(e);
    }
    r.entries = {std::move(deepest)};
    return r;
}

MenuRecord OddTexts(MenuRecord r) {
    std::u16string controls;
    // Starts at 0, so the text begins with a NUL; code that takes the text as NUL-terminated would
    // see it as empty.
    for (char16_t c = 0; c < 0x20; ++c) {
        controls += c;
    }
    controls += u"\x7F\"\\/";
    // Halves of a surrogate pair at the end and at the start of a text, where there is no
    // neighbour to pair with.
    const std::u16string loneHigh = u"end \xD800", loneLow = u"\xDC00 start";
    // In twoHighs neither half has a partner. In pairAndLone the first two units form one valid
    // character and the third is left over, so a reader must pair from the left.
    const std::u16string twoHighs = u"\xD800\xD801"
                                    u"x",
                         pairAndLone = u"\xD83D\xDE00\xDE00";
    r.SetText("m_strTitle", controls);
    r.SetText("m_strFontName", std::u16string(70000, u'w')); // the longest length form
    // The second entry's icon is a single NUL, made by count because a literal holding just a NUL
    // would convert to an empty string.
    r.entries = {Entry(loneHigh, loneLow, twoHighs, pairAndLone),
                 Entry(std::u16string(255, u'x'), u"\u2028\uFEFF\uFFFF", u"\U0001F600",
                       std::u16string(1, u'\0'))};
    r.entries[1].children = {Entry(u"caf\u00E9 \u4E2D", u"\xDFFF")};
    // The key that is a lone surrogate cannot be a JSON member name, so this record also brings
    // out the form of the map as pairs.
    r.breakpoints = {{u"-1", u"10"}, {u"\xD800", u"a\xDC00"}, {u"\n", controls}};
    return r;
}

MenuRecord HundredThousandEntries(MenuRecord r) {
    // The new menu's own entries go first, so that the total is exact: 1000 sections with 99 pages
    // each are 1000 * 100 = 100,000 entries.
    r.entries.clear();
    for (int top = 0; top < 1000; ++top) {
        MenuEntry e = Entry(u"Section");
        for (int child = 0; child < 99; ++child) {
            e.children.push_back(Entry(u"Page", u"page.html", u"_self", u"file"));
        }
        r.entries.push_back(std::move(e));
    }
    return r;
}

MenuRecord WithVersion(MenuRecord r, int32_t version) {
    r.version = version;
    // Records below version 101 have no breakpoint map, so 100, 0 and -7 lose it while 70000 keeps
    // it. The flag and the map are changed together to keep the record consistent.
    r.hasBreakpoints = version >= 101;
    if (!r.hasBreakpoints) {
        r.breakpoints.clear();
    }
    return r;
}

TEST_F(LoadCommand, DumpThenLoadGivesBackTheSameBytes) {
    struct Case {
        const char* name;
        std::function<MenuRecord(MenuRecord)> make;
    };
    const Case cases[] = {
        {"the default menu", [](MenuRecord r) { return r; }},
        {"every setting changed", EverySettingChanged},
        {"deep entries", DeepEntries},
        {"odd texts", OddTexts},
        {"100,000 entries", HundredThousandEntries},
        {"version 100, without the map", [](MenuRecord r) { return WithVersion(r, 100); }},
        {"version 0", [](MenuRecord r) { return WithVersion(r, 0); }},
        {"a negative version", [](MenuRecord r) { return WithVersion(r, -7); }},
        {"a version past 65535", [](MenuRecord r) { return WithVersion(r, 70000); }},
        {"no entries, no breakpoints",
         [](MenuRecord r) {
             r.entries.clear();
             r.breakpoints.clear();
             return r;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = File("case.tsl");
        // Each case starts from a freshly read default record, so no change carries over from one
        // to the next.
        WriteRecord(file, c.make(NewRecord()));
        const Bytes original = host::ReadFileBytes(file);
        // Compares whole files, so a difference in a field that no case thinks of would still be
        // found.
        EXPECT_EQ(DumpAndLoad(file), original);
    }
}

// What dump prints is JSON of well-formed UTF-8 that any strict reader takes, whatever the texts.
TEST_F(LoadCommand, DumpIsStrictJsonWhateverTheTexts) {
    WriteRecord(File("odd.tsl"), OddTexts(NewRecord()));
    Outcome dump = Run({"dump", File("odd.tsl")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    rapidjson::Document doc;
    // By default RapidJSON copies the bytes of a string without checking them; this flag makes
    // malformed UTF-8 a parse error.
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(dump.out.c_str(), dump.out.size());
    ASSERT_FALSE(doc.HasParseError()) << doc.GetParseError() << " at " << doc.GetErrorOffset();
    // The lone code units stand apart, as numbers, between the well-formed runs.
    const rapidjson::Value& text = doc["m_items"][0]["m_strText"];
    ASSERT_TRUE(text.IsArray());
    // The text is "end " followed by the lone 0xD800, so the array has one string and one number.
    ASSERT_EQ(text.Size(), 2u);
    EXPECT_STREQ(text[0].GetString(), "end ");
    EXPECT_EQ(text[1].GetUint(), 0xD800u);
    // A key that no JSON string carries turns the map into pairs.
    EXPECT_TRUE(doc["m_mapBreakpoints"].IsArray());
    EXPECT_EQ(doc["m_clrText"], rapidjson::Value("#777777"));
}

// ---- Bad input: one line naming the file, the place and what is wrong; the file as it was ----

TEST_F(LoadCommand, BadInputIsRefusedInOneLineAndLeavesTheFile) {
    struct Case {
        // what is the part of the message after the JSON file's name, and it may stop short of the
        // end.
        std::string json, what;
    };
    // Lines and columns count from 1. In the second case the second line has two blanks, the
    // quoted name up to column 15 and another blank, so the 2 that stands where a colon belongs is
    // at column 17.
    const Case cases[] = {
        // not well-formed
        {"", "line 1, column 1: not well-formed JSON: the document is empty"},
        {"{\"m_nMode\": 1,\n  \"m_nIconSize\" 2}", "line 2, column 17: not well-formed JSON"},
        {"{\"m_items\": [}", "line 1, column 14: not well-formed JSON"},
        {"{} {}", "line 1, column 4: not well-formed JSON"},
        {"{\"m_strTitle\": \"a\xff\"}",
         "line 1, column 18: not well-formed JSON: invalid encoding"},
        {"{\"m_strTitle\": \"\\ud800\"}", "line 1, column 17: not well-formed JSON: the surrogate "
                                          "pair in string is invalid (write a "
                                          "lone surrogate as a number in an array"},
        // a wrong type
        {"[]", "the top level: expected a menu (an object), got an array"},
        {"{\"m_nMode\": \"2\"}",
         "m_nMode: expected a whole number or one of default, slide from left, panel, got \"2\""},
        {"{\"m_nIconSize\": \"panel\"}", "m_nIconSize: expected a whole number, got a string"},
        {"{\"m_bFullWidth\": true}", "m_bFullWidth: expected a whole number, got a boolean"},
        {"{\"m_strTitle\": 3}", "m_strTitle: expected a text"},
        {"{\"m_items\": {}}", "m_items: expected a list of entries (an array), got an object"},
        {"{\"m_items\": [{}, {}, {}, {\"m_children\": [{\"m_strURL\": null}]}]}",
         "m_items[3].m_children[0].m_strURL: expected a text"},
        {"{\"m_items\": [{\"m_children\": [3]}]}",
         "m_items[0].m_children[0]: expected an entry (an object), got a number"},
        {"{\"m_mapBreakpoints\": {\"-1\": 10}}", "m_mapBreakpoints[\"-1\"]: expected a text"},
        {"{\"m_mapBreakpoints\": [[\"-1\"]]}", "m_mapBreakpoints[0]: expected a [key, value] pair"},
        {"{\"m_strTitle\": [\"a\", 65536]}", "m_strTitle[1]: expected a string or a UTF-16 code"},
        // an unknown or repeated field
        {"{\"m_nColour\": 1}", "m_nColour: unknown field"},
        {"{\"m_items\": [{\"m_strLink\": \"x\"}]}", "m_items[0].m_strLink: unknown field"},
        {"{\"m_nMode\": 1, \"m_nMode\": 2}", "m_nMode: given twice"},
        {"{\"version\": 100, \"m_mapBreakpoints\": {}}", "m_mapBreakpoints: a record of version"},
        // a bad number or colour
        {"{\"m_nMode\": 1.5}", "m_nMode: expected a whole number"},
        {"{\"m_nMode\": 1e2}", "m_nMode: expected a whole number"},
        {"{\"m_nMode\": 2147483648}", "m_nMode: out of range"},
        {"{\"m_items\": [{\"m_bActive\": -2147483649}]}", "m_items[0].m_bActive: out of range"},
        {"{\"m_clrText\": \"#12345\"}", "m_clrText: bad colour \"#12345\""},
        {"{\"m_clrText\": \"#12345G\"}", "m_clrText: bad colour"},
        {"{\"m_clrText\": \"red\"}", "m_clrText: bad colour \"red\""},
        {"{\"m_clrText\": -1}", "m_clrText: bad colour -1"},
        {"{\"m_clrText\": 4294967296}", "m_clrText: bad colour 4294967296"},
    };
    const std::string json = File("bad.json");
    const Bytes before = host::ReadFileBytes(menu_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteText(json, c.json);
        Outcome run = Run({"load", menu_, json});
        // The message starts with the JSON file, where the mistake is, and not with the menu that
        // was to be replaced.
        ExpectOneLineError(run, json + ": " + c.what);
        EXPECT_NE(run.err.find(menu_ + " is left as it was"), std::string::npos) << run.err;
        // Compared after every case, so a single refused load that wrote anything is caught at the
        // input that caused it.
        EXPECT_EQ(host::ReadFileBytes(menu_), before);
        // Nor is a missing file made.
        ExpectOneLineError(Run({"load", File("new.tsl"), json}), c.what);
        EXPECT_FALSE(fs::exists(File("new.tsl")));
    }
}

// Entries nested as deep as a record is read are taken; one level more is refused where it is.
TEST_F(LoadCommand, EntriesNestedBeyondWhatIsReadAreRefused) {
    // Makes a chain of single entries, one in the other, with an empty list in the innermost. For
    // one level it gives an m_items with one entry whose m_children is [].
    const auto nested = [](int levels) {
        std::string json = "{\"m_items\": ";
        for (int level = 0; level < levels; ++level) {
            json += "[{\"m_strText\": \"x\", \"m_children\": ";
        }
        json += "[]";
        for (int level = 0; level < levels; ++level) {
            json += "}]";
        }
        return json + "}";
    };
    WriteText(File("deep.json"), nested(256));
    ASSERT_EQ(Run({"load", File("deep.tsl"), File("deep.json")}).status, 0);
    // The deepest menu must also survive dump, whose output nests just as far.
    EXPECT_EQ(DumpAndLoad(File("deep.tsl")), host::ReadFileBytes(File("deep.tsl")));

    WriteText(File("deeper.json"), nested(257));
    std::string place = "m_items";
    // The first level is m_items itself, so the list of level 257 lies 256 steps of [0].m_children
    // further in. With 256 levels the same place holds an empty list and is accepted; what is
    // refused is an entry in it.
    for (int level = 0; level < 256; ++level) {
        place += "[0].m_children";
    }
    const Bytes before = host::ReadFileBytes(menu_);
    ExpectOneLineError(Run({"load", menu_, File("deeper.json")}),
                       place + ": entries are nested too deeply (at most 256 levels)");
    EXPECT_EQ(host::ReadFileBytes(menu_), before);
}

// ---- Editing the text ----

TEST_F(LoadCommand, AnEditedTextGivesExactlyThatChange) {
    // The edit is made on the parsed dump, not on its text, so the test does not depend on how
    // dump lays out its lines.
    Outcome dump = Run({"dump", menu_});
    ASSERT_EQ(dump.status, 0) << dump.err;
    rapidjson::Document doc;
    doc.Parse(dump.out.c_str());
    ASSERT_FALSE(doc.HasParseError());
    // The document's allocator must own what is added to it, so every call that adds or copies a
    // value is given this one.
    auto& a = doc.GetAllocator();
    doc["m_items"][1]["m_strText"].SetString("ABOUT US", a);
    rapidjson::Value child(rapidjson::kObjectType);
    child.AddMember("m_strText", "Blog", a);
    child.AddMember("m_strURL", "https://example.com/blog", a);
    child.AddMember("m_strTarget", "_blank", a);
    // PushBack moves the value, so child is empty from here on.
    doc["m_items"][2]["m_children"].PushBack(child, a);
    doc["m_clrText"].SetString("#123456", a);
    doc["m_clrDropdownShadow"].SetString("transparent", a);
    // An enumerated setting by the name of its value, as set takes it.
    doc["m_nMode"].SetString("panel", a);
    rapidjson::StringBuffer edited;
    rapidjson::Writer<rapidjson::StringBuffer> writer(edited);
    doc.Accept(writer);
    WriteText(File("edited.json"), edited.GetString());

    // Built from menu_ while it is still the default menu, since the load below replaces it.
    MenuRecord expected = NewRecord();
    expected.entries[1].text = u"ABOUT US";
    expected.entries[2].children.push_back(Entry(u"Blog", u"https://example.com/blog", u"_blank"));
    // A colour is stored with red in the lowest byte, so #123456 (red 12, green 34, blue 56)
    // becomes 0x563412.
    expected.SetNumber("m_clrText", 0x563412);
    // The word transparent stands for 0xFF000000, a value that no #RRGGBB text gives.
    expected.SetNumber("m_clrDropdownShadow", 0xFF000000);
    expected.SetNumber("m_nMode", 2);

    Outcome load = Run({"load", menu_, File("edited.json")});
    ASSERT_EQ(load.status, 0) << load.err;
    // The 36 entries of a new menu and the added child: nested entries count as well.
    EXPECT_NE(load.out.find("37 entries"), std::string::npos) << load.out;
    // The bytes of the whole file are compared, so a setting that changed along with the edited
    // ones would fail here.
    EXPECT_EQ(host::ReadFileBytes(menu_), host::EncodeRecord(expected));
    const std::string after = Run({"dump", menu_}).out;
    for (const char* line :
         {"\"m_clrText\": \"#123456\"", "\"m_clrDropdownShadow\": \"transparent\"",
          "\"m_strText\": \"ABOUT US\"", "\"m_strURL\": \"https://example.com/blog\""}) {
        EXPECT_NE(after.find(line), std::string::npos) << line;
    }
}

// A field the text leaves out has the value of a new menu.
TEST_F(LoadCommand, MissingFieldsKeepTheirDefaults) {
    struct Case {
        std::string json;
        // Turns the record of a new menu into the one that the text should give; an empty body
        // means the two are the same.
        std::function<void(MenuRecord&)> expect;
    };
    const Case cases[] = {
        {"{}", [](MenuRecord&) {}},
        {"{\"m_strTitle\": \"Nav\"}", [](MenuRecord& r) { r.SetText("m_strTitle", u"Nav"); }},
        // The map of a new menu holds its font size under the object's own breakpoint.
        {"{\"m_nFontSize\": 14}",
         [](MenuRecord& r) {
             r.SetNumber("m_nFontSize", 14);
             r.breakpoints = {{u"-1", u"14"}};
         }},
        {"{\"m_items\": [{\"m_strText\": \"A\", \"m_children\": [{}]}]}",
         [](MenuRecord& r) {
             // A list given in the text takes the place of the default entries and is not merged
             // with them. The child written as {} becomes an entry with all its fields empty.
             r.entries = {Entry(u"A")};
             r.entries[0].children = {Entry(u"")};
         }},
        {"{\"version\": 100}",
         [](MenuRecord& r) {
             r.version = 100;
             r.hasBreakpoints = false;
             r.breakpoints.clear();
         }},
        {"{\"m_mapBreakpoints\": {}}", [](MenuRecord& r) { r.breakpoints.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteText(File("part.json"), c.json);
        // From the second case on, part.tsl holds the result of the case before. What the text
        // leaves out must come from a new menu and not from that file, or the title Nav would turn
        // up in the third case.
        ASSERT_EQ(Run({"load", File("part.tsl"), File("part.json")}).status, 0);
        MenuRecord expected = NewRecord();
        c.expect(expected);
        EXPECT_EQ(host::ReadFileBytes(File("part.tsl")), host::EncodeRecord(expected));
    }
}

// ---- The file written: as set writes it ----

TEST_F(LoadCommand, ReadsTheStandardInput) {
    WriteText(File("menu.json"), Run({"dump", menu_}).out);
    // The shell is there for the redirection. $0 is the program, $1 the menu to write and $2 the
    // JSON, which load reads as its standard input because of the dash.
    Outcome run = host_test::RunProgram("/bin/sh",
                                        {"-c", "exec \"$0\" load \"$1\" - <\"$2\"", TESSALINE_EXE,
                                         File("in.tsl"), File("menu.json")},
                                        dir_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("from standard input"), std::string::npos) << run.out;
    EXPECT_EQ(host::ReadFileBytes(File("in.tsl")), host::ReadFileBytes(menu_));
}

TEST_F(LoadCommand, ReplacesAMenuKeepingPermissionsAndLinks) {
    WriteText(File("title.json"), "{\"m_strTitle\": \"Linked\"}");
    ASSERT_EQ(::chmod(menu_.c_str(), 0640), 0);
    fs::create_symlink("m.tsl", dir_ / "link.tsl");
    ASSERT_EQ(Run({"load", File("link.tsl"), File("title.json")}).status, 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.tsl"));
    // Read by the target's own name, which shows that the new content went to the file behind the
    // link.
    EXPECT_EQ(host::DecodeRecord(host::ReadFileBytes(menu_)).Text("m_strTitle"), u"Linked");
    struct stat st {};
    ASSERT_EQ(::stat(menu_.c_str(), &st), 0);
    // The new content arrives in a file whose mode was carried over: 0640 was set on the old one
    // before the load.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
    }
}

// load replaces the file under the lock that set and link hold while they edit it, so that it
// neither lands inside another edit nor is lost under it.
TEST_F(LoadCommand, WaitsForTheLockOfAnEditInProgress) {
    WriteText(File("title.json"), "{\"m_strTitle\": \"Locked\"}");
    const Bytes before = host::ReadFileBytes(menu_);
    // flock needs no write access, so a read-only descriptor can hold the exclusive lock. The lock
    // belongs to this opening of the file and shuts out the one that load makes itself.
    const int fd = ::open(menu_.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    std::string program = TESSALINE_EXE, command = "load", json = File("title.json");
    char* argv[] = {program.data(), command.data(), menu_.data(), json.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    // Long enough for a load that does not wait to be done.
    ::usleep(300000);
    int status = 0;
    // With WNOHANG waitpid returns 0 while the program still runs; a load that had finished would
    // give its process number instead.
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "load did not wait for the lock";
    EXPECT_EQ(host::ReadFileBytes(menu_), before);
    ::flock(fd, LOCK_UN);
    ::close(fd);
    // The lock is given up before this blocking wait; the other way round the test and load would
    // wait for each other for ever.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(host::DecodeRecord(host::ReadFileBytes(menu_)).Text("m_strTitle"), u"Locked");
}

// FILE and JSON given the other way round must not cost the JSON: only a menu file, or an empty
// one, is replaced.
TEST_F(LoadCommand, OnlyAMenuFileIsReplaced) {
    const std::string json = Run({"dump", menu_}).out;
    WriteText(File("menu.json"), json);
    // The file is well-formed JSON that load would accept as its input, so the refusal must come
    // from looking at the file to be replaced.
    ExpectOneLineError(Run({"load", File("menu.json"), File("menu.json")}), File("menu.json"),
                       "not a menu record");
    EXPECT_EQ(ReadText(File("menu.json")), json);
    WriteText(File("text.txt"), "notes");
    ExpectOneLineError(Run({"load", File("text.txt"), File("menu.json")}), File("text.txt"),
                       "load replaces only a menu file");
    EXPECT_EQ(ReadText(File("text.txt")), "notes");
    // An empty file holds nothing that could be lost, so it is treated like a missing one and ends
    // up equal to the menu the JSON was dumped from.
    WriteText(File("empty.tsl"), "");
    ASSERT_EQ(Run({"load", File("empty.tsl"), File("menu.json")}).status, 0);
    EXPECT_EQ(host::ReadFileBytes(File("empty.tsl")), host::ReadFileBytes(menu_));
    // These last runs fail on the JSON argument: a missing file, a folder, and none given at all.
    ExpectOneLineError(Run({"load", menu_, File("none.json")}), File("none.json"), "cannot open");
    ExpectOneLineError(Run({"load", menu_, dir_.string()}), "is a folder");
    ExpectOneLineError(Run({"load", menu_}), "usage: tessaline load FILE JSON");
}

} // namespace
