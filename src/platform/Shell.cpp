#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

struct State {
    Shell::Launcher launcher;
    QStringList opened;
};
State& state()
{
    static State s;
    return s;
}

// Calls `failed` from the event loop, as the desktop's answer comes.
void reportFailure(const std::function<void()>& failed)
{
    if (!failed)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(0, app, failed);
    else
        failed();
}

// The desktop's handler through xdg-open, whose exit code says whether it found a program and
// could start it (3 when it has none). It may run until the program it started ends, so it is
// waited for on the event loop; one still running when the program quits is ended, which leaves
// the program it started open. Qt's own openUrl starts xdg-open detached and answers success as
// soon as it has started; it serves where there is no xdg-open.
void launch(const QString& target, const std::function<void()>& failed)
{
    const QFileInfo file(target);
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    QCoreApplication* app = QCoreApplication::instance();
    if (xdgOpen.isEmpty() || !app) {
        if (!QDesktopServices::openUrl(file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl(target)))
            reportFailure(failed);
        return;
    }

    auto* process = new QProcess(app);
    process->setProgram(xdgOpen);
    process->setArguments({ file.exists() ? file.absoluteFilePath() : target });
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(
        process, &QProcess::finished, process, [process, failed](int exitCode, QProcess::ExitStatus status) {
            const std::function<void()> report = failed;
            process->disconnect();
            process->deleteLater();
            if (report && (status != QProcess::NormalExit || exitCode != 0))
                report();
        });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // the others end in finished()
        const std::function<void()> report = failed;
        process->disconnect();
        process->deleteLater();
        if (report)
            report();
    });
    QObject::connect(app, &QCoreApplication::aboutToQuit, process, [process] {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
    });
    process->start();
}

} // namespace

namespace Shell {

void open(const QString& target, const std::function<void()>& failed)
{
    if (const Launcher& launcher = state().launcher) {
        if (!launcher(target))
            reportFailure(failed);
        return;
    }
    launch(target, failed);
}

void setLauncher(Launcher launcher)
{
    state().launcher = std::move(launcher);
}

void setRecording(bool on)
{
    if (!on) {
        setLauncher({});
        return;
    }
    setLauncher([](const QString& target) {
        state().opened << target;
        return true;
    });
}

QStringList recorded()
{
    return state().opened;
}

void clearRecorded()
{
    state().opened.clear();
}

} // namespace Shell
