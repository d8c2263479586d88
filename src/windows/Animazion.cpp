#include "Animazion.h"
#include "DisegnoRete.h"
#include "app/MenuGE.h"
#include <QLineEdit>

TAnimazione *Animazione = nullptr;

TAnimazione::TAnimazione(QWidget *parent) : QWidget(parent) {}

// The scale text is read only when there is something to draw; a malformed one
// fails before any scene is opened.
void TAnimazione::DisegnaOstacoli()
{
    if (MenuGEN->Ostacoli.Count() == 0)
        return;
    const Real s = rtl::StrToFloat(MenuGEN->scala_TXT->text());
    ::DisegnaOstacoli(MenuGEN->Disegno_IMG->Bitmap, MenuGEN->Sbandamenti_IMG->Bitmap, s,
                      MenuGEN->Ostacoli);
    MenuGEN->Disegno_IMG->update();
    MenuGEN->Sbandamenti_IMG->update();
}

void TAnimazione::DisegnaArchi()
{
    if (MenuGEN->Archi.Count() == 0)
        return;
    const Real s = rtl::StrToFloat(MenuGEN->scala_TXT->text());
    ::DisegnaArchi(MenuGEN->Disegno_IMG->Bitmap, MenuGEN->Sbandamenti_IMG->Bitmap, s,
                   MenuGEN->Archi);
    MenuGEN->Disegno_IMG->update();
    MenuGEN->Sbandamenti_IMG->update();
}
