// The program as its own process: ended by the user, it exits with status 0;
// under a window manager, its main window's close box changes nothing while
// a modal window is open over it.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "shell/fmMain.h"

namespace {

#ifdef COOKVAULT_EXIT_PROBE

// Runs `command` (the probe, or a wrapper that starts it) on this test's
// program folder and settings file, the probe ending the program as `how`
// says; `extra` adds to its environment.
QProcess::ExitStatus runToExit(const std::string& settingsFile, const std::string& program, const char* how,
                               int& code, std::string& output, const QString& command = COOKVAULT_EXIT_PROBE,
                               const QStringList& args = {}, const QProcessEnvironment& extra = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("COOKVAULT_SETTINGS", QString::fromStdString(settingsFile));
  env.insert("COOKVAULT_HOME", QString::fromStdString(program));
  env.insert("COOKVAULT_PROBE_EXIT", how);
  env.insert(extra);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(command, args);
  // A bound for a program that never ends, not a margin: each step waits
  // for what it needs.
  if (!p.waitForFinished(180000)) {
    p.kill();
    p.waitForFinished();
    code = -1;
    output = "did not end within 180 s\n" + p.readAll().toStdString();
    return QProcess::CrashExit;
  }
  code = p.exitCode();
  output = p.readAll().toStdString();
  return p.exitStatus();
}

TEST_F(AppFlow, EndingTheProgramExitsWithStatusZero) {
  for (const char* how : {"menu", "closebox"}) {
    SCOPED_TRACE(how);
    int code = 0;
    std::string output;
    const auto status = runToExit(temp.file("Cookvault.ini"), program, how, code, output);
    EXPECT_EQ(status, QProcess::NormalExit) << output;
    EXPECT_EQ(code, 0) << output;
    // The database was closed, not left mid-write.
    EXPECT_FALSE(std::filesystem::exists(data + "Recipes.cmc-journal"));
  }
}

// An X server with a window manager, as scripts/deps installs them.
bool windowManagerAtHand() {
  for (const char* tool : {"xvfb-run", "openbox", "wmctrl"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
  return true;
}

// The main window's close box pressed through the window manager while the
// recipe editor or the shopping list editor is open over it, a value typed
// there and not yet written: nothing changes and nothing is lost. The
// modal window's own close box then stores the value, and the main
// window's close box, pressed again, ends the program.
TEST_F(AppFlow, TheMainCloseBoxOverAModalWindowChangesNothingUnderAWindowManager) {
  if (!windowManagerAtHand()) GTEST_SKIP() << "needs xvfb-run, openbox and wmctrl (scripts/deps)";
  ASSERT_TRUE(startProgram());
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4");
  gdbRecipes.Execute("DELETE FROM Shopping");
  gdbRecipes.Execute("DELETE FROM Shop");
  gdbRecipes.Execute("INSERT INTO Shop (Code, Name, [Date]) VALUES (1, 'Market', '2026-05-01')");
  gdbRecipes.Execute("INSERT INTO Shopping (Code, Item, Qty, Unit, Price, Total) VALUES (1, 'avocado', 3, 'pc', 2, 6)");
  vb::form<fmMain>().closeBox();  // the program lets the file go
  vb::resetEnded();
  const std::string file = data + "Recipes.cmc";
  for (const char* modal : {"editor", "shop"}) {
    SCOPED_TRACE(modal);
    if (std::string(modal) == "editor" && !starter) continue;  // a recipe to edit
    QProcessEnvironment extra;
    extra.insert("QT_QPA_PLATFORM", "xcb");
    extra.insert("COOKVAULT_PROBE_MODAL", modal);
    // openbox manages the probe's windows; the probe waits until it does.
    const QStringList args = {"-a", "-s", "-screen 0 1400x1050x24", "sh", "-c",
                              "openbox & \"$0\"; status=$?; kill $! 2>/dev/null; exit $status", COOKVAULT_EXIT_PROBE};
    int code = 0;
    std::string output;
    const auto status = runToExit(temp.file("Cookvault.ini"), program, "overmodal", code, output, "xvfb-run", args, extra);
    EXPECT_EQ(status, QProcess::NormalExit) << output;
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("the main window stayed"), std::string::npos) << output;
    if (std::string(modal) == "editor") {
      EXPECT_EQ(fileNumber(file, "SELECT Count(*) FROM Recipe WHERE PortionValue = 6"), 1);
    } else {
      EXPECT_EQ(fileNumber(file, "SELECT Qty FROM Shopping"), 7);
    }
    EXPECT_FALSE(std::filesystem::exists(data + "Recipes.cmc-journal"));
  }
}

#endif

}  // namespace
