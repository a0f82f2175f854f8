#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

// File > Page Setup and File > Print. Printing needs Qt's print support, which lives with the
// printing of the program in a module of its own ("print", Modules.h; Printing.h), loaded when one
// of the two commands is first used: the program starts without it.
namespace PrintCommands {

// Page margins in thousandths of an inch.
struct Margins {
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
};

// What the module asks of the program: the answer the tests scripted for the next printer dialog
// ("Print" or "Page Setup"; none when the real dialog is to be shown), and the window that owns
// the program's dialogs.
struct Host {
    std::optional<bool> (*scripted)(const QString& kind) = nullptr;
    QWidget* (*dialogParent)() = nullptr;
};

// The page-setup dialog, opened on the system's default printer and its own settings. False, with
// nothing shown or changed, when no printer is installed; false when cancelled. On true the
// margins hold the dialog's margins.
bool pageSetup(QWidget* owner, Margins& margins);

// The print command: after the print dialog, the active window's picture (or `window`'s when no
// window is active) goes through the clipboard onto one page. Failures after the dialog are
// passed over.
void print(QWidget* window);

} // namespace PrintCommands

// The module's entries, looked up by these names.
#define TESSIVO_PAGE_SETUP_ENTRY "tessivoPageSetup"
#define TESSIVO_PRINT_ENTRY "tessivoPrint"
using PageSetupEntry = bool (*)(QWidget* owner, PrintCommands::Margins* margins, const PrintCommands::Host* host);
using PrintEntry = void (*)(QWidget* window, const PrintCommands::Host* host);
