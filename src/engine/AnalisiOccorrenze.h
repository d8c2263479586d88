#pragma once
// Occurrence statistics: how often each rounded value of the collision energy, the
// distraction duration and the severity occurs, written as one table per quantity.
#include <QString>
#include <vector>
#include "Modello.h"
#include "Riscontro.h"

namespace AnalisiOccorrenze {

// The table being built: distinct values and, in parallel, their counts.
struct TabellaOccorrenze {
    std::vector<double> ValoriOccorrenze;
    std::vector<Integer> ConteggiOccorrenze;
};

// What the counting reads from the main window, taken when the command runs.
struct TOpzioniOccorrenze {
    int IndiceArrotondamento = 3;                  // selected index of "Rounds frequencies"
    QString PassoArrotondamento = QStringLiteral("1000");  // its text
    QString CartellaTabelle;                        // folder the tables are written into
    QString TempoDistrazione = QStringLiteral("3"); // option texts as typed, for the names
    QString LimiteEnergiaMinima = QStringLiteral("0");
};

// Rounds EnergTot, DistrTot and GravTot of the state in place, counts them and writes
// the three tables through tab; appends two console lines per quantity with the cumulative time.
void ValutaOccorrenze(StatoMenuGE &stato, TabellaOccorrenze &tab, const TOpzioniOccorrenze &opzioni,
                      TRiscontro &riscontro);
// One quantity's table without writing it: rounds the values in place to the step, counts
// them and sorts the result into tab.
void CalcolaOccorrenze(TabellaOccorrenze &tab, std::vector<Single> &valori, int64_t passo,
                       TRiscontro &riscontro);
// Sorts tab.ValoriOccorrenze[first..last] ascending, moving the counts along.
void OrdinaVettoriAlgoritmoQuickSortInteri(TabellaOccorrenze &tab, Integer first, Integer last);
// Writes the table tab under the label's name.
void SalvaSuFile(const TabellaOccorrenze &tab, const QString &etichetta,
                 const TOpzioniOccorrenze &opzioni, TRiscontro &riscontro);
// Full path of the table file of a label ("Energia", "Distrazione", "Gravita").
QString PercorsoTabella(const QString &etichetta, const TOpzioniOccorrenze &opzioni);

} // namespace AnalisiOccorrenze
