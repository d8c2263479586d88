// Program block: the application object, the real dialogs, the thirteen windows, the event loop.
#include "app/Lumeroth.h"
#include "app/MenuGE.h"

int main(int argc, char **argv)
{
    TApplicazione app(argc, argv);
    TApplicazione::setApplicationName(QStringLiteral("Lumeroth"));
    Lumeroth::InstallaGestoriInterfaccia();
    Lumeroth::CreaFinestre();
    MenuGEN->show();
    return app.exec();
}
