// The host's reading of a record: settings by name only, and the module's load deciding whether a
// record is taken.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"
#include "host/module/ExtensionModule.h"

namespace {

class MenuRecordTest : public testing::Test {
protected:
    static void SetUpTestSuite() { module_ = new host::ExtensionModule(TESSALINE_MODULE_FILE); }
    static void TearDownTestSuite() {
        delete module_;
        module_ = nullptr;
    }
    static std::vector<uint8_t> Defaults() {
        host::ObjectPtr object = module_->Create();
        return host::StoreObject(*object);
    }
    static host::ExtensionModule* module_;
};
host::ExtensionModule* MenuRecordTest::module_ = nullptr;

TEST_F(MenuRecordTest, FieldsAreReachedByNameOfTheirKind) {
    host::MenuRecord record = host::DecodeRecord(Defaults());
    EXPECT_EQ(record.Number("m_nMode"), 1);
    EXPECT_EQ(record.Number("m_clrText"), 0x777777);
    EXPECT_TRUE(record.Text("m_strFontName") == u"Arial");
    record.SetNumber("m_nMode", 2);
    record.SetText("m_strTitle", u"Menu");
    EXPECT_EQ(record.Number("m_nMode"), 2);
    EXPECT_TRUE(record.Text("m_strTitle") == u"Menu");
}

// A misspelt name, or the name of a field of another kind, reads and writes nothing.
TEST_F(MenuRecordTest, AnUnknownNameThrowsNamingIt) {
    host::MenuRecord record = host::DecodeRecord(Defaults());
    const std::vector<uint8_t> before = host::EncodeRecord(record);
    const auto expectRefused = [](const auto& access, const std::string& name) {
        try {
            access();
            ADD_FAILURE() << name << " was accepted";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    };
    for (const std::string name : {"m_nMdoe", "", "m_strTitle", "m_items", "version"}) {
        SCOPED_TRACE(name);
        expectRefused([&] { (void)record.Number(name); }, name);
        expectRefused([&] { record.SetNumber(name, 7); }, name);
    }
    for (const std::string name : {"m_strTitel", "m_nMode", "m_clrText", "m_items"}) {
        SCOPED_TRACE(name);
        expectRefused([&] { (void)record.Text(name); }, name);
        expectRefused([&] { record.SetText(name, u"x"); }, name);
    }
    EXPECT_EQ(host::EncodeRecord(record), before);
}

// A version number the host's own reading refuses is the module's to judge: this module reads
// any version as its own layout, so the record loads.
TEST_F(MenuRecordTest, TheModuleDecidesWhetherARecordLoads) {
    std::vector<uint8_t> bytes = Defaults();
    bytes[0] = 0x00;
    bytes[2] = 0x01; // version 0x10000
    EXPECT_THROW(host::DecodeRecord(bytes), std::runtime_error);
    host::ObjectPtr object = module_->Create();
    host::LoadObject(*object, bytes);
    EXPECT_EQ(host::StoreObject(*object), Defaults());
}

// A record the object refuses is worded by the host's reading, or by the object's own message.
TEST_F(MenuRecordTest, ARefusedRecordIsWorded) {
    const std::vector<uint8_t> good = Defaults();
    struct Case {
        std::vector<uint8_t> bytes;
        std::string what;
    };
    const Case cases[] = {
        {{0x65, 0x00}, "not a menu record (2 bytes, too short for a version number)"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 500),
         "record ends after 500 bytes, while reading"},
        {[&] {
             std::vector<uint8_t> extra = good;
             extra.push_back(0);
             return extra;
         }(),
         "not a menu record (bytes follow the end of the record)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::ObjectPtr object = module_->Create();
        try {
            host::LoadObject(*object, c.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

} // namespace
