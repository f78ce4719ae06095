/*
 * Tests for CPluginManager, run against fixture libraries copied into a temporary directory: how
 * candidates are found and loaded, how each kind of broadcast walks the plugins, and how commands,
 * reports and the export are registered, routed and forgotten on unload. Fixtures are steered
 * through SettingsStore keys of the form "Fixture.<plugin>.<call>", which set what a callback
 * answers. FixtureLog returns the calls the fixtures recorded, and tests empty the "FixtureLog"
 * setting before the calls they want to check. The parameterised suite checks each chain rule with
 * three identical fixtures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plugin_manager.h"
#include "settings_store.h"
#include "test_support.h"

using shelltest::FixtureLog;
using shelltest::InstallFixture;
using shelltest::Logged;
using shelltest::TestHost;

namespace {

class PluginHostTest : public ::testing::Test {
protected:
    // Clears every setting before each test, so one test's fixture answers, log and "ViewActive"
    // do not reach the next.
    void SetUp() override { SettingsStore().Clear(); }
    // Frees the loaded libraries at the end of each test; the manager's destructor would do the
    // same later.
    void TearDown() override { manager.UnloadAll(); }

    // The names the loaded plugins reported, in load order, so tests can compare a whole vector at
    // once.
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (const CPlugin& plugin : manager.Plugins()) names.push_back(plugin.info.name);
        return names;
    }

    testing::TempDirectory dir;
    CPluginManager manager;
};

// Seven files are installed, but "x.so" lacks the plugin extension and is never listed. "c.PLUGIN"
// is listed, so the extension match ignores case. The search part is in byte order, which puts the
// capitalised defaults before "b".
TEST_F(PluginHostTest, DiscoveryTakesDefaultsFirstThenSortedSearchLoadingEachFileOnce) {
    for (const char* name : {"Views.plugin", "Reports.plugin", "Import.plugin", "b.plugin",
                             "c.PLUGIN", "sub/a.plugin", "x.so"}) {
        InstallFixture(dir, "full", name);
    }
    // The same library under a second name; LoadAll has to recognise it and must not load it a
    // second time.
    std::filesystem::create_symlink(dir.File("Views.plugin"), dir.File("link.plugin"));

    TestHost();
    const std::vector<std::string> candidates = FindPluginCandidates(dir.path());
    const std::string d = dir.path() + "/";
    // The first three entries are the fixed default names. The second three are the same files
    // found again by the search, which LoadAll has to skip.
    EXPECT_EQ(candidates, (std::vector<std::string>{
                              d + "Views.plugin", d + "Reports.plugin", d + "Import.plugin",
                              d + "Import.plugin", d + "Reports.plugin", d + "Views.plugin",
                              d + "b.plugin", d + "c.PLUGIN", d + "link.plugin", d + "sub/a.plugin"}));

    manager.LoadAll(candidates, TestHost());
    // "link.plugin" adds no entry, and the repeated defaults add none either. The plugin in
    // "sub/a.plugin" reports the name "a".
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Views", "Reports", "Import", "b", "c", "a"}));
    // Six PluginInfo calls for ten candidates shows that a duplicate path is dropped before its
    // library is asked anything.
    EXPECT_EQ(FixtureLog().size(), 6u) << "a library found twice was asked twice";
}

// The fixture logs the host identity fields it receives in PluginInfo, so this string is the whole
// of what TestHost hands over.
TEST_F(PluginHostTest, PluginInfoReceivesTheHostIdentity) {
    manager.LoadAll({InstallFixture(dir, "full", "p.plugin")}, TestHost());
    EXPECT_EQ(FixtureLog(), std::vector<std::string>{"p.PluginInfo(QEL2,2.0.0,040904B0,res)"});
}

// Three ways to fail: "noinfo" lacks a PluginInfo export, "refuses" answers 0 through its setting,
// and "missing.plugin" does not exist. The log shows that "refuses" was asked once and then got
// neither Start nor Exit.
TEST_F(PluginHostTest, LibraryThatIsNoPluginIsDroppedAndNeverCalledAgain) {
    SettingsStore().SetSetting("Fixture.refuses.PluginInfo", "0");
    manager.LoadAll({InstallFixture(dir, "noinfo", "noinfo.plugin"),
                     InstallFixture(dir, "full", "refuses.plugin"), dir.File("missing.plugin"),
                     InstallFixture(dir, "full", "accepts.plugin")},
                    TestHost());
    ASSERT_EQ(LoadedNames(), std::vector<std::string>{"accepts"});

    manager.OnStart(nullptr);
    manager.OnExit();
    EXPECT_EQ(FixtureLog(), (std::vector<std::string>{
                                "refuses.PluginInfo(QEL2,2.0.0,040904B0,res)",
                                "accepts.PluginInfo(QEL2,2.0.0,040904B0,res)", "accepts.Start",
                                "accepts.Exit"}));
}

// The "minimal" fixture exports none of the callbacks, so none of the log lines come from it. The
// results on the last three calls are still the neutral ones.
TEST_F(PluginHostTest, MissingCallbacksAreSkipped) {
    manager.LoadAll({InstallFixture(dir, "minimal", "min.plugin"),
                     InstallFixture(dir, "full", "full.plugin")},
                    TestHost());
    ASSERT_EQ(manager.Plugins().size(), 2u);
    // Empties the log so that the load-time PluginInfo lines do not appear in the check below.
    SettingsStore().SetSetting("FixtureLog", "");

    manager.OnStart(nullptr);
    manager.OnInitialized();
    manager.OnRegister();
    manager.OnDataChanged(1);
    manager.OnFileOpened(0);
    manager.OnViewChanged();
    manager.OnSettingsChanged();
    manager.OnLoadSettings("x.ini");
    manager.OnSaveSettings("x.ini", 1);
    manager.OnEndReport();
    manager.OnWindowInit(nullptr, nullptr);
    manager.OnToolbarInit(nullptr);
    manager.OnMenuInit(nullptr, nullptr);
    manager.OnBuildContextMenu(nullptr);
    manager.OnFilterChanged(1);
    manager.OnExit();
    EXPECT_FALSE(manager.OnKeyDispatch(65, 0));
    EXPECT_EQ(manager.OnPreCommand("AddTask", nullptr), -1);
    EXPECT_EQ(manager.OnBeginReport(0), 1);

    // The order matches the order of the calls above, WindowInit, ToolbarInit and then MenuInit,
    // so each broadcast reaches the plugin at once.
    EXPECT_EQ(FixtureLog(),
              (std::vector<std::string>{
                  "full.Start", "full.Initialized", "full.Register", "full.DataChanged",
                  "full.FileOpened", "full.ViewChanged", "full.SettingsChanged",
                  "full.LoadSettings", "full.SaveSettings", "full.EndReport", "full.WindowInit",
                  "full.ToolbarInit", "full.MenuInit", "full.BuildContextMenu",
                  "full.FilterChanged", "full.Exit", "full.KeyDispatch",
                  "full.PreCommand(AddTask)", "full.BeginReport"}));
}

// With no plugins the chains return their starting values: not consumed, -1, and 1, since
// BeginReport's agreement holds when no plugin is asked.
TEST_F(PluginHostTest, NoPluginsMakesEveryBroadcastANoOp) {
    manager.OnStart(nullptr);
    EXPECT_FALSE(manager.OnKeyDispatch(65, 0));
    EXPECT_EQ(manager.OnPreCommand("DoReport", nullptr), -1);
    EXPECT_EQ(manager.OnBeginReport(7), 1);
}

// Three plugins answer a chained broadcast; which of them were asked and
// what the chain gives.
struct ChainCase {
    // The broadcast under test, which is also the suffix of each fixture's setting key.
    const char* call;
    // The text each of p1, p2 and p3 answers with, written into that plugin's setting.
    const char* answers[3];
    // What the chained broadcast should return; for KeyDispatch, 1 stands for true.
    int expected;
    // How many plugins, counted from p1, should appear in the log; a count below 3 means the walk
    // stopped early.
    int asked;
};

class BroadcastRuleTest : public PluginHostTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(BroadcastRuleTest, StopsOrAgreesAsItsRuleSays) {
    const ChainCase& c = GetParam();
    std::vector<std::string> paths;
    for (const char* name : {"p1", "p2", "p3"}) {
        paths.push_back(InstallFixture(dir, "full", std::string(name) + ".plugin"));
    }
    manager.LoadAll(paths, TestHost());
    ASSERT_EQ(manager.Plugins().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // For example, the first KeyDispatch case writes "Fixture.p2.KeyDispatch" = "1", so p2
        // consumes the key and p3 is never reached.
        SettingsStore().SetSetting("Fixture.p" + std::to_string(i + 1) + "." + c.call, c.answers[i]);
    }
    SettingsStore().SetSetting("FixtureLog", "");

    const std::string call = c.call;
    int result = 0;
    std::string logged = call;
    if (call == "KeyDispatch") {
        result = manager.OnKeyDispatch(65, 0x20) ? 1 : 0;
    } else if (call == "PreCommand") {
        result = manager.OnPreCommand("DoReport", nullptr);
        // PreCommand is logged with the command name it was given, so the expected lines carry it
        // as well.
        logged = "PreCommand(DoReport)";
    } else {
        result = manager.OnBeginReport(0);
    }
    EXPECT_EQ(result, c.expected);
    std::vector<std::string> expectedLog;
    for (int i = 0; i < c.asked; ++i) expectedLog.push_back("p" + std::to_string(i + 1) + "." + logged);
    EXPECT_EQ(FixtureLog(), expectedLog);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BroadcastRuleTest,
    ::testing::Values(ChainCase{"KeyDispatch", {"0", "1", "1"}, 1, 2},
                      ChainCase{"KeyDispatch", {"0", "0", "0"}, 0, 3},
                      ChainCase{"KeyDispatch", {"-5", "0", "0"}, 1, 1},
                      ChainCase{"PreCommand", {"-1", "0", "5"}, 0, 2},
                      ChainCase{"PreCommand", {"-1", "-1", "-1"}, -1, 3},
                      ChainCase{"PreCommand", {"7", "0", "0"}, 7, 1},
                      ChainCase{"BeginReport", {"1", "1", "1"}, 1, 3},
                      ChainCase{"BeginReport", {"1", "2", "1"}, 0, 3},
                      ChainCase{"BeginReport", {"0", "1", "1"}, 0, 3}),
    [](const ::testing::TestParamInfo<ChainCase>& info) {
        // Names each instance after its call and its position in the whole list, for example
        // "PreCommand3" for the fourth case. The index is not restarted per call.
        return std::string(info.param.call) + std::to_string(info.index);
    });

// Commands -----------------------------------------------------------------

int g_ran = -1;
// One distinct function per N, so g_ran tells which stored callback actually ran.
template <int N>
void RunCommandN(QelWnd) { g_ran = N; }
// Combines two flags; the test below expects the combination as the update value 3.
std::uint8_t UpdateChecked(QelWnd) { return PLUGIN_UPDATE_CHECKED | PLUGIN_UPDATE_DISABLED; }

// 61000 through 61500 inclusive is 501 identifiers. The loop takes 500 of them, the next call
// takes 61500, and the 502nd call gets 0.
TEST(PluginCommands, IdentifiersRunFrom61000To61500AndNoFurther) {
    CPluginManager manager;
    PluginCommand command{};
    command.onCommand = &RunCommandN<1>;
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(manager.RegisterCommand(&command), 61000 + i);
    }
    command.onCommand = &RunCommandN<501>;
    command.onUpdate = &UpdateChecked;
    EXPECT_EQ(manager.RegisterCommand(&command), 61500);
    command.onCommand = &RunCommandN<502>;
    EXPECT_EQ(manager.RegisterCommand(&command), 0);
    EXPECT_EQ(manager.RegisterCommand(nullptr), 0);

    EXPECT_TRUE(manager.RunCommand(61500, nullptr));
    // RunCommandN<502> was refused, so a refused registration must not overwrite the last slot.
    EXPECT_EQ(g_ran, 501) << "the refused command replaced a stored one";
    EXPECT_EQ(manager.UpdateCommand(61500, nullptr), std::optional<std::uint8_t>(3));
    // A command registered without onUpdate gives nothing, so the frame leaves that item as it is.
    EXPECT_EQ(manager.UpdateCommand(61000, nullptr), std::nullopt) << "no update callback";
    EXPECT_FALSE(manager.RunCommand(61501, nullptr));
    EXPECT_FALSE(manager.RunCommand(60999, nullptr));
}

// 61001 lies inside the identifier range but was never handed out, so the lookup must fail rather
// than index past the stored commands.
TEST(PluginCommands, UnregisteredIdentifierInTheRangeIsIgnored) {
    CPluginManager manager;
    PluginCommand command{};
    command.onCommand = &RunCommandN<7>;
    command.onUpdate = &UpdateChecked;
    ASSERT_EQ(manager.RegisterCommand(&command), 61000);
    g_ran = -1;
    EXPECT_FALSE(manager.RunCommand(61001, nullptr));
    EXPECT_EQ(manager.UpdateCommand(61001, nullptr), std::nullopt);
    EXPECT_EQ(g_ran, -1);
    command.onCommand = &RunCommandN<8>;   // the host keeps its own copy
    EXPECT_TRUE(manager.RunCommand(61000, nullptr));
    EXPECT_EQ(g_ran, 7);
}

// Reports and export ---------------------------------------------------------

std::vector<std::string> g_reports;
// Each instance records its tag and the mode it was called with. Its return value of 99 has no
// effect on what the Run methods return.
template <char Tag>
std::int32_t Report(std::int32_t mode) {
    g_reports.push_back(std::string(1, Tag) + std::to_string(mode));
    return 99;
}
// Records both arguments; "export00" below shows that RunExport passes 0 and 0.
std::int32_t Export(std::intptr_t a, std::intptr_t b) {
    g_reports.push_back("export" + std::to_string(a) + std::to_string(b));
    return 0;
}

// Two view reports share index 2, and the later one replaces the earlier. A record of kind 5 is
// accepted with 1 but kept nowhere, and the global report lives apart from the view map.
TEST(PluginReports, RegisteredByKindAndRoutedByActiveView) {
    SettingsStore().Clear();
    g_reports.clear();
    CPluginManager manager;
    const PluginReport first{0, PLUGIN_REPORT_VIEW, 2, &Report<'a'>};
    const PluginReport second{0, PLUGIN_REPORT_VIEW, 2, &Report<'b'>};
    const PluginReport global{0, PLUGIN_REPORT_GLOBAL, 9, &Report<'g'>};
    const PluginReport unknownKind{0, 5, 3, &Report<'x'>};
    EXPECT_EQ(manager.RegisterReport(nullptr), 0);
    EXPECT_FALSE(manager.HasGlobalReport());
    for (const PluginReport* report : {&first, &second, &global, &unknownKind}) {
        EXPECT_EQ(manager.RegisterReport(report), 1);
    }
    ASSERT_NE(manager.FindReport(2), nullptr);
    EXPECT_EQ(manager.FindReport(2)->callback, &Report<'b'>);
    EXPECT_EQ(manager.FindReport(3), nullptr);
    EXPECT_EQ(manager.FindReport(9), nullptr) << "a global report is not a view's";

    EXPECT_FALSE(manager.HasViewReport()) << "\"ViewActive\" missing reads as -1";
    for (const char* view : {"0", "1"}) {
        SettingsStore().SetSetting("ViewActive", view);
        EXPECT_FALSE(manager.HasViewReport());
        EXPECT_FALSE(manager.RunViewReport(PLUGIN_REPORT_MODE_PREVIEW));
    }
    // The key is written in lower case and is still found as "ViewActive", so the setting lookup
    // ignores case.
    SettingsStore().SetSetting("viewactive", "2");
    EXPECT_TRUE(manager.HasViewReport());
    EXPECT_TRUE(manager.RunViewReport(PLUGIN_REPORT_MODE_PRINT));
    EXPECT_TRUE(manager.RunGlobalReport());

    EXPECT_FALSE(manager.HasExport());
    EXPECT_FALSE(manager.RunExport());
    manager.SetExportCallback(&Export);
    EXPECT_TRUE(manager.RunExport());
    // "b2" is the surviving view report run in print mode, and "g1" is the global report run with
    // mode 1. The preview calls for views 0 and 1 left no entry.
    EXPECT_EQ(g_reports, (std::vector<std::string>{"b2", "g1", "export00"}));
}

// The plugins' callbacks lie in their libraries: once those are freed,
// nothing they registered runs, and the next program numbers its commands
// from 61000 again.
TEST(PluginRegistrations, UnloadForgetsThem) {
    // This test has no fixture, so it clears the settings itself; "ViewActive" = 2 lets
    // HasViewReport find the view report below.
    SettingsStore().Clear();
    SettingsStore().SetSetting("ViewActive", "2");
    CPluginManager manager;
    PluginCommand command{};
    command.onCommand = &RunCommandN<3>;
    ASSERT_EQ(manager.RegisterCommand(&command), 61000);
    ASSERT_EQ(manager.RegisterCommand(&command), 61001);
    const PluginReport view{0, PLUGIN_REPORT_VIEW, 2, &Report<'v'>};
    const PluginReport global{0, PLUGIN_REPORT_GLOBAL, 0, &Report<'g'>};
    manager.RegisterReport(&view);
    manager.RegisterReport(&global);
    manager.SetExportCallback(&Export);
    ASSERT_TRUE(manager.HasViewReport() && manager.HasGlobalReport() && manager.HasExport());

    manager.UnloadAll();
    g_ran = -1;
    g_reports.clear();
    EXPECT_FALSE(manager.RunCommand(61000, nullptr));
    EXPECT_EQ(manager.UpdateCommand(61001, nullptr), std::nullopt);
    EXPECT_FALSE(manager.HasViewReport() || manager.RunViewReport(PLUGIN_REPORT_MODE_PREVIEW));
    EXPECT_FALSE(manager.HasGlobalReport() || manager.RunGlobalReport());
    EXPECT_FALSE(manager.HasExport() || manager.RunExport());
    EXPECT_EQ(g_ran, -1);
    EXPECT_TRUE(g_reports.empty());
    // Unloading also resets the identifier counter, so numbering starts again at 61000.
    EXPECT_EQ(manager.RegisterCommand(&command), 61000);
    // Removes "ViewActive" so that later tests in the process do not see it.
    SettingsStore().Clear();
}

}  // namespace
