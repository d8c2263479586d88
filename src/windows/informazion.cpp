/*
 * Builds a fixed 600 x 440 borderless card with an orange background. It shows a 350 px logo
 * centered above two white labels, the name and the version, at the bottom. The card is centered
 * on the primary screen. Resources are initialized first so the logo's resource path can be
 * loaded.
 */
#include "informazion.h"
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include "componenti/TImage.h"

void InizializzaRisorse();

Tinformazioni *informazioni = nullptr;

namespace {
// Creates a white, centered, transparent label with a pixel-sized font at a fixed rectangle.
QLabel *CreaEtichetta(QWidget *padre, const QString &testo, int dimensione, const QRect &posto)
{
    auto *l = new QLabel(testo, padre);
    QFont f = l->font();
    f.setPixelSize(dimensione);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    l->setGeometry(posto);
    return l;
}
}

Tinformazioni::Tinformazioni(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    InizializzaRisorse();
    setWindowTitle(QStringLiteral("informazioni"));
    setFixedSize(600, 440);
    // It only ever comes and goes under the main window's control.
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(0xFFF67F00));
    setPalette(pal);
    setAutoFillBackground(true);

    versione_LAB = CreaEtichetta(this, QStringLiteral("versione 20-04-2019"), 16, QRect(0, 406, 600, 24));
    Titolo_LAB = CreaEtichetta(this, QStringLiteral("Lumeroth"), 32, QRect(0, 356, 600, 50));

    // Centred in the 600 x 356 area above the labels, at its own size.
    logo_IMG = new TImage(this);
    logo_IMG->Bitmap = QImage(QStringLiteral(":/logo.png"))
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    logo_IMG->SetWidth(350);
    logo_IMG->SetHeight(350);
    // The logo is centered in the 600 x 356 area: (600 − 350) / 2 = 125 and (356 − 350) / 2 = 3.
    logo_IMG->SetPosition((600 - 350) / 2.0f, (356 - 350) / 2.0f);

    if (const QScreen *schermo = QGuiApplication::primaryScreen())
        move(schermo->geometry().center() - rect().center());
}
