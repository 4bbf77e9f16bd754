// Helpers of the automation tests: the test's own class registry, and ending every server
// process that a test started (each test server records its pid in servers.pid).
#pragma once

#include "TestSupport.h"

#include "AutoClient.h"

#include <QList>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

// registry.ini of this test process, naming the test server under several ProgIDs.
void WriteTestRegistry();

QList<qint64> StartedServerPids();
// Kills every server that this test started and waits until each has gone.
void EndStartedServers();

// Processes events until `done` is true or `ms` have passed; returns `done()`.
inline bool WaitUntil(const std::function<bool()> &done, int ms = 5000) { return WaitFor(done, ms); }

// The error of a call that must fail.
inline EOleError ErrorOf(const std::function<void()> &call) { return ErrorOf<EOleError>(call); }

// Tests that may start servers: a registry of their own, and no server left behind.
class TServerTest : public ::testing::Test {
protected:
    void SetUp() override { WriteTestRegistry(); }
    void TearDown() override { EndStartedServers(); }
};
