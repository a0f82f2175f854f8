#pragma once

#include <QString>

// Opens what the program has written, or a link it shows, with the desktop's program for it, and
// tells the user when the desktop has none (the desktop answers after the command has ended, so
// the message may come a moment later).
namespace OpenWithDesktop {

// A document the program has saved: "<what> was saved as <path>, but no program to open it was
// found." (what: "The paper survey").
void openDocument(const QString& path, const QString& what);

// A web page or mail link: "No program to open <link> was found."
void openLink(const QString& link);

} // namespace OpenWithDesktop
