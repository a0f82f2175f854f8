#include "analysis/Chart2D.h"

#include "analysis/Modules.h"

#include <QLibrary>

namespace Charts2D {

Chart2D* make(QWidget* parent, QString* error)
{
    QString why;
    QLibrary* module = Modules::load(QStringLiteral("charts"), &why);
    const auto entry = module ? reinterpret_cast<MakeChart2D>(module->resolve(TESSIVO_CHART2D_ENTRY)) : nullptr;
    if (!entry) {
        if (error)
            *error = module ? module->errorString() : why;
        return nullptr;
    }
    return entry(parent);
}

} // namespace Charts2D
