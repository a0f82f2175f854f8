#include "analysis/PrintCommands.h"

#include "analysis/Modules.h"
#include "widgets/Dialogs.h"

#include <QLibrary>

namespace PrintCommands {

namespace {

const Host& host()
{
    static const Host program { &Dialogs::scriptedPrinterDialog, &Dialogs::dialogParent };
    return program;
}

// The module's entry `name`; none, with the reason told, when the module cannot be loaded.
QFunctionPointer entry(const char* name)
{
    QString error;
    QLibrary* module = Modules::load(QStringLiteral("print"), &error);
    const QFunctionPointer found = module ? module->resolve(name) : nullptr;
    if (!found)
        Dialogs::msgBox(QStringLiteral("Printing is not available: ") + (module ? module->errorString() : error),
            Dialogs::OKOnly, Dialogs::Exclamation);
    return found;
}

} // namespace

bool pageSetup(QWidget* owner, Margins& margins)
{
    const auto run = reinterpret_cast<PageSetupEntry>(entry(TESSIVO_PAGE_SETUP_ENTRY));
    return run && run(owner, &margins, &host());
}

void print(QWidget* window)
{
    if (const auto run = reinterpret_cast<PrintEntry>(entry(TESSIVO_PRINT_ENTRY)))
        run(window, &host());
}

} // namespace PrintCommands
