#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Opens a file, a web address or a mail link with the desktop's handler. Tests switch it to
// recording, so nothing is launched and the addresses can be checked, or give it a launcher of
// their own.
namespace Shell {

// Opens the target (an existing file's path, or an address). The desktop answers later: when it
// has no program for the target, or the program it chose could not be started, `failed` is
// called from the event loop. Nothing is called when the target was opened.
void open(const QString& target, const std::function<void()>& failed = {});

// Stands in for the desktop: given each target, answers whether it was opened. An empty launcher
// brings the desktop back.
using Launcher = std::function<bool(const QString& target)>;
void setLauncher(Launcher launcher);

// A launcher that records every target and opens them all.
void setRecording(bool on);
QStringList recorded();
void clearRecorded();

} // namespace Shell
