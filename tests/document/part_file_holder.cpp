// Holds a part file as a Save As holds it while it writes: made and locked in the folder given
// first, the survey file given second copied into it, and a transaction open on the copy, so that
// its journal is there too. Prints the part file's path once all that holds, then waits to be
// killed.
#include "platform/Database.h"
#include "platform/PartFile.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    try {
        PartFile part(QFile::decodeName(argv[1]));
        {
            db::Connection survey;
            survey.open(QFile::decodeName(argv[2]));
            survey.backupTo(part.path());
        }
        db::Connection copy;
        copy.open(part.path());
        copy.beginTrans();
        copy.execute(QStringLiteral("CREATE TABLE held (x)"));
        std::printf("%s\n", QFile::encodeName(part.path()).constData());
        std::fflush(stdout);
        for (;;)
            ::pause();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
