#include "widgets/OpenWithDesktop.h"

#include "platform/Shell.h"
#include "widgets/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace OpenWithDesktop {

void openDocument(const QString& path, const QString& what)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    Shell::open(path, [what, shown] {
        Dialogs::msgBox(
            what + QStringLiteral(" was saved as ") + shown + QStringLiteral(", but no program to open it was found."),
            Dialogs::OKOnly, Dialogs::Exclamation);
    });
}

void openLink(const QString& link)
{
    Shell::open(link, [link] {
        Dialogs::msgBox(QStringLiteral("No program to open ") + link + QStringLiteral(" was found."), Dialogs::OKOnly,
            Dialogs::Exclamation);
    });
}

} // namespace OpenWithDesktop
