// The arguments of `tessaline edit`: its own options, and the publish options that follow
// --publish, kept as given for the launcher to hand on and read as `publish` reads them.
#include <gtest/gtest.h>

#include "host/app/Commands.h"
#include "host/edit/EditOptions.h"

namespace {

using Args = std::vector<std::string>;

// Calls ParseEditOptions directly, without starting the program, and checks both views it gives of
// the publish options: the raw arguments to hand on and the values parsed from them. Accepted
// lines are compared field by field, and rejected ones must throw a CommandError whose message
// names the trouble.
TEST(EditOptions, PublishOptionsTravelAsGivenAndReadAsPublishReadsThem) {
    struct Case {
        Args args;
        std::string publish;
        Args forwarded;
        std::string id;
        size_t folderRules;
    };
    // The --publish option and its folder are not forwarded, and --id=nav stays one argument as
    // typed. Without --id the parsed id is menu1. A comma separates folder rules, so
    // "pdf|docs,png|img" counts as 2.
    const Case cases[] = {
        {{"m.tsl"}, "", {}, "menu1", 0},
        {{"m.tsl", "--publish", "site"}, "site", {}, "menu1", 0},
        {{"--publish", "site", "m.tsl", "--id", "nav"}, "site", {"--id", "nav"}, "nav", 0},
        {{"m.tsl", "--id=nav", "--publish", "site", "--folders", "pdf|docs,png|img"},
         "site",
         {"--id=nav", "--folders", "pdf|docs,png|img"},
         "nav",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const host::EditOptions options = host::ParseEditOptions(c.args);
        EXPECT_EQ(options.file, "m.tsl");
        EXPECT_EQ(options.publish, c.publish);
        EXPECT_EQ(options.publishArguments, c.forwarded);
        EXPECT_EQ(options.publishOptions.id, c.id);
        EXPECT_EQ(options.publishOptions.folderRules.size(), c.folderRules);
    }
}

TEST(EditOptions, WrongArgumentsSayWhat) {
    struct Case {
        Args args;
        std::string what;
    };
    // Publish options are refused when --publish is absent, even if their values are good.
    const Case cases[] = {
        {{"m.tsl", "--id", "nav"}, "--id needs --publish DIR"},
        {{"m.tsl", "--folders=pdf|docs"}, "--folders needs --publish DIR"},
        {{"m.tsl", "--publish"}, "--publish needs a value"},
        {{"m.tsl", "--publish", "site", "--id"}, "--id needs a value"},
        {{"m.tsl", "--publish", "site", "--id", "1nav"}, "--id \"1nav\""},
        {{"m.tsl", "--publish", "site", "--breakpoint", "x"}, "--breakpoint"},
        {{"m.tsl", "--frobnicate"}, "unknown option --frobnicate"},
        {{"m.tsl", "n.tsl"}, "one menu file at a time"},
        {{"--publish", "site"}, "usage: tessaline edit FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        try {
            host::ParseEditOptions(c.args);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const host::CommandError& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

} // namespace
