#ifndef TESTS_APPLICATION_WEBCLIENTREQUEST_H
#define TESTS_APPLICATION_WEBCLIENTREQUEST_H

#include "support/programrun.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The Python HTTP client the tests reach the meter's web server with, and
// the system's Python that runs it (Debian's python3, as scripts/deps.sh
// installs it; a python3 found on the path may be a wrapper that costs
// seconds a start).
const char ClientScript[] = TEST_SOURCE_DIR "/tests/application/web/webclient.py";
// The client that drives headless Chromium through chromedriver on a page.
const char BrowserClientScript[] = TEST_SOURCE_DIR "/tests/application/web/browserclient.py";
const char PythonProgram[] = "/usr/bin/python3";

// What the client answers about one request of its own to the web server on
// the local port: its JSON report, empty where the client failed (which
// fails the test).
inline QJsonObject webClientRequest(int port, const std::vector<std::string> &arguments)
{
    std::vector<std::string> args{ClientScript, std::to_string(port)};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const ProgramResult result = runProgram(PythonProgram, args);
    EXPECT_EQ(result.status, 0) << result.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
}

#endif
