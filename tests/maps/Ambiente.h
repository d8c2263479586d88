#pragma once
// Test set-up for the map windows: a main window with the option fields and legend images
// they read, and the map windows themselves.
#include <QLineEdit>
#include <QStringList>
#include "../engine/Griglie.h"
#include "app/MenuGE.h"
#include "componenti/TImage.h"
#include "maps/Aree_di_Collisione.h"
#include "maps/Aree_di_Energia_Max.h"
#include "maps/Aree_di_Energia_Media.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "maps/Aree_di_Feriti.h"
#include "maps/Aree_di_Morti.h"
#include "maps/Aree_di_VettoreVelocita_Media.h"
#include "maps/Aree_di_VettoreVelocita_Totale.h"
#include "maps/Scala_Legenda.h"
#include "rtl/Interfaccia.h"
#include "rtl/Numeri.h"

namespace ambiente {

// Messages shown since the last PreparaFinestre.
inline QStringList &Messaggi()
{
    static QStringList m;
    return m;
}

inline void ImpostaTesto(QLineEdit *&campo, const char *testo)
{
    if (!campo)
        campo = new QLineEdit(MenuGEN);
    campo->setText(QString::fromUtf8(testo));
}

inline void ImpostaImmagine(TImage *&immagine)
{
    if (!immagine)
        immagine = new TImage(MenuGEN);
}

// A main window in its start state (options "3", "15", "0", scale "2", no network, no grids)
// and the nine windows of this subsystem.
inline void PreparaFinestre()
{
    rtl::ImpostaGestoreAttesa([](int) {});
    rtl::ImpostaGestoreMessaggio([](const QString &t) { Messaggi() << t; });
    Messaggi().clear();
    rtl::FormatSettings = rtl::TFormatSettings();
    if (!MenuGEN)
        MenuGEN = new TMenuGEN();
    TMenuGEN &g = *MenuGEN;
    ImpostaTesto(g.scala_TXT, "2");
    ImpostaTesto(g.Angolo_TXT, "15");
    ImpostaTesto(g.TempoDistrazione_TXT, "3");
    ImpostaTesto(g.LimiteEnergiaMinima_TXT, "0");
    ImpostaImmagine(g.LegendaCollisioni_IMG);
    ImpostaImmagine(g.LegendaTipi_IMG);
    g.Dati = ContestoAnalisi();
    g.Dati.scala = 2;

    if (!AreeDiEnergiaTotale) AreeDiEnergiaTotale = new TAreeDiEnergiaTotale(*MenuGEN);
    if (!ScalaLegenda) ScalaLegenda = new TScalaLegenda(*MenuGEN);
    if (!AreeDiEnergiaMedia) AreeDiEnergiaMedia = new TAreeDiEnergiaMedia(*MenuGEN);
    if (!AreeDiCollisione) AreeDiCollisione = new TAreeDiCollisione(*MenuGEN);
    if (!AreeDiEnergiaMax) AreeDiEnergiaMax = new TAreeDiEnergiaMax(*MenuGEN);
    if (!AreeDiVettoreVelocitaTotale) AreeDiVettoreVelocitaTotale = new TAreeDiVettoreVelocitaTotale(*MenuGEN);
    if (!AreeDiVettoreVelocitaMedia) AreeDiVettoreVelocitaMedia = new TAreeDiVettoreVelocitaMedia(*MenuGEN);
    if (!AreeDiMorti) AreeDiMorti = new TAreeDiMorti(*MenuGEN);
    if (!AreeDiFeriti) AreeDiFeriti = new TAreeDiFeriti(*MenuGEN);
}

} // namespace ambiente
