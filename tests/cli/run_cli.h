// Runs the built movelle program and captures what it prints.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>
#include <vector>

namespace movelle::test {

// exitCode stays -1 when the program times out or does not exit normally; out and err then hold
// what was read, if anything.
struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// `environment` entries ("NAME=VALUE") are set for the program on top of the test's own.
inline CliResult runCli(const std::vector<std::string>& args, int timeoutMs = 120000,
                        const std::vector<std::string>& environment = {}) {
  QProcess process;
  // The environment is only replaced when extras are given; otherwise QProcess passes the test's
  // own environment on unchanged.
  if (!environment.empty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& entry : environment) {
      const auto equals = entry.find('=');
      // The value is everything after the first '=', so a value may itself contain '='.
      env.insert(QString::fromStdString(entry.substr(0, equals)), QString::fromStdString(entry.substr(equals + 1)));
    }
    process.setProcessEnvironment(env);
  }
  QStringList qargs;
  for (const auto& a : args) qargs << QString::fromStdString(a);
  process.start(QStringLiteral(MOVELLE_CLI_PATH), qargs);
  // Closing the write channel gives the child end-of-file on standard input, so a command that
  // reads input cannot wait for it.
  process.closeWriteChannel();
  CliResult result;
  // On timeout the child is killed and reaped, so no process outlives the test, and err holds
  // "timed out" with exitCode -1.
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    result.err = "timed out";
    return result;
  }
  // A crash counts as -1 even though QProcess still reports an exit code for it.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = process.readAllStandardOutput().toStdString();
  result.err = process.readAllStandardError().toStdString();
  return result;
}

} // namespace movelle::test
