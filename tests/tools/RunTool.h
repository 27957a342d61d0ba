// Runs a built program of the project and collects what it printed.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

struct TRun {
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
    QJsonObject Json() const { return QJsonDocument::fromJson(Out).object(); }
};

// Env: the program's whole environment; the tests' own when not given.
inline TRun RunProgram(const QString& Program, const QStringList& Args, int TimeoutMs = 60000,
                       const QProcessEnvironment& Env = QProcessEnvironment::systemEnvironment()) {
    QProcess P;
    P.setProcessEnvironment(Env);
    P.start(Program, Args);
    TRun R;
    if (!P.waitForFinished(TimeoutMs)) {
        P.kill();
        P.waitForFinished();
        return R;
    }
    R.ExitCode = P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
    R.Out = P.readAllStandardOutput();
    R.Err = P.readAllStandardError();
    return R;
}

inline TRun Render(const QStringList& Args,
                   const QProcessEnvironment& Env = QProcessEnvironment::systemEnvironment()) {
    return RunProgram(QStringLiteral(KARVO_RENDER), Args, 60000, Env);
}
