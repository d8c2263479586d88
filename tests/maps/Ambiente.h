#pragma once
// Test set-up for the map windows: a main window with the option fields and legend images
// they read, the map windows themselves, and helpers that shape and fill the grids.
#include <QLineEdit>
#include <QStringList>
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

// Gives every grid the shape [ny + 1][nx + 1][4], all zero.
inline void FormaGriglie(StatoMenuGE &s, Integer nx, Integer ny, Real lato = 5)
{
    s.NumFiliX = nx;
    s.NumFiliY = ny;
    s.LatoArea = lato;
    const auto righe = static_cast<size_t>(ny) + 1, colonne = static_cast<size_t>(nx) + 1;
    for (GrigliaReale *g : {&s.AreeCollisioni, &s.AreeEnergia_Max, &s.AreeVettVelocita, &s.AreeMorti,
                            &s.AreeFeriti})
        g->assign(righe, std::vector<std::array<Real, 4>>(colonne, std::array<Real, 4>{}));
    s.NumeroCollisioni.assign(righe, std::vector<std::array<Integer, 4>>(colonne, std::array<Integer, 4>{}));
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
