// The program as its own process: ended by the user, it exits with status 0.

#include <QProcess>
#include <QProcessEnvironment>

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "shell/fmMain.h"

namespace {

#ifdef COOKVAULT_EXIT_PROBE

// Runs the program (the probe: the program's main() and a user who ends it
// as `how` says) on this test's program folder and settings file.
QProcess::ExitStatus runToExit(const std::string& settingsFile, const std::string& program, const char* how,
                               int& code, std::string& output) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("COOKVAULT_SETTINGS", QString::fromStdString(settingsFile));
  env.insert("COOKVAULT_HOME", QString::fromStdString(program));
  env.insert("COOKVAULT_PROBE_EXIT", how);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(COOKVAULT_EXIT_PROBE, {});
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    code = -1;
    output = "did not end within 60 s\n" + p.readAll().toStdString();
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

// The shopping list editor open over the main window with a quantity the
// database refuses for good: the main window's close box still ends the
// program, without the value.
TEST_F(AppFlow, TheMainCloseBoxEndsTheProgramOverARefusedShoppingList) {
  ASSERT_TRUE(startProgram());
  gdbRecipes.Execute("DELETE FROM Shopping");
  gdbRecipes.Execute("DELETE FROM Shop");
  gdbRecipes.Execute("INSERT INTO Shop (Code, Name, [Date]) VALUES (1, 'Market', '2026-05-01')");
  gdbRecipes.Execute("INSERT INTO Shopping (Code, Item, Qty, Unit, Price, Total) VALUES (1, 'avocado', 3, 'pc', 2, 6)");
  vb::form<fmMain>().closeBox();  // the program lets the file go
  vb::resetEnded();
  int code = 0;
  std::string output;
  const auto status = runToExit(temp.file("Cookvault.ini"), program, "shop", code, output);
  EXPECT_EQ(status, QProcess::NormalExit) << output;
  EXPECT_EQ(code, 0) << output;
  EXPECT_EQ(fileNumber(data + "Recipes.cmc", "SELECT Qty FROM Shopping"), 3);
}

#endif

}  // namespace
