/*
 * Runs real commands through one shell service and checks how each ends: finished, timed out or
 * never started.
 */
#include "platform/shell.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

TEST(ShellRunProgram, WaitsForTheEndKillsAtTheTimeOut)
{
    DesktopShellService shell;
    ProgramRun r = shell.runProgram(u"/bin/sh"_s, {u"-c"_s, u"exit 3"_s}, {}, 5000);
    EXPECT_EQ(r.outcome, ProgramRun::Finished);
    EXPECT_EQ(r.exitCode, 3);

    QElapsedTimer t;
    t.start();
    // Sleeping 30 s outlasts the 5000 ms bound below, so a call that waited for the child's
    // natural end would fail.
    r = shell.runProgram(u"/bin/sh"_s, {u"-c"_s, u"sleep 30"_s}, {}, 300);
    EXPECT_EQ(r.outcome, ProgramRun::TimedOut);
    EXPECT_LT(t.elapsed(), 5000);

    r = shell.runProgram(u"/nonexistent/reader"_s, {}, {}, 1000);
    EXPECT_EQ(r.outcome, ProgramRun::NotStarted);
    EXPECT_FALSE(r.error.isEmpty());
}
