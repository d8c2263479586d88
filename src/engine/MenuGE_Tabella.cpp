// The single-collision table: its column headers and the legend of its columns.
#include "MenuGE_Analisi.h"
#include "rtl/Interfaccia.h"

namespace MenuGE {

// Built once on first call as a function-local static, so every caller shares the same list and
// the reference stays valid for the program's life; entry i is the header of column i, and the
// descriptions and units in TestoSignificatoColonne follow the same order.
const QStringList &IntestazioniTabella()
{
    static const QStringList intestazioni = {
        "Istante", "V.Esa.",  "Vel.",    "Ang.",    "Tem.FR",  "V.FR",    "Vel.FR",  "An.FR",
        "Ang.E",   "Energ.",  "Tem.SX",  "V.SX",    "Vel.SX",  "An.SX",   "Ang.E",   "Energ.",
        "Tem.DX",  "V.DX",    "Vel.Dx",  "An.DX",   "Ang.E",   "Energ.",  "Dis.FR",  "Dis.SX",
        "Dis.DX",  "Grav.FR", "Grav.SX", "Grav.DX", "massa",   "m.FR",    "m.SX",    "m.DX",
        "E.e.FR",  "E.c.FR",  "E.e.SX",  "E.c.SX",  "E.e.DX",  "E.c.DX"};
    return intestazioni;
}

QString TestoSignificatoColonne()
{
    const QString sb = QStringLiteral(" a causa di uno sbandamento di ");
    const QString drift[3] = {QStringLiteral("0°"), QStringLiteral("-15°"), QStringLiteral("+15°")};
    // Entries go in column order: the four examined-vehicle columns, then six per drift (FR, SX,
    // DX with drift[0], [1], [2]), the three durations, the three severities with the mass after
    // them, the three hit masses, and last the examined and hit absorbed energies interleaved per
    // drift, 38 in all like the headers.
    QStringList descrizioni = {
        QStringLiteral("Istante temporale in cui il veicolo e' stato rilevato"),
        QStringLiteral("Numero del veicolo in esame"),
        QStringLiteral("Velocita' del veicolo in esame"),
        QStringLiteral("Angolo del veicolo in esame"),
    };
    for (const QString &d : drift) {
        descrizioni << QStringLiteral("Istante di collisione con un veicolo") + sb + d
                    << QStringLiteral("Numero del veicolo colliso") + sb + d
                    << QStringLiteral("Velocita' del veicolo colliso") + sb + d
                    << QStringLiteral("Angolo del veicolo colliso") + sb + d
                    << QStringLiteral("Angolo formato dai due vettori di velocita'")
                    << QStringLiteral("Energia totale scaturita durante la collisione");
    }
    for (const QString &d : drift)
        descrizioni << QStringLiteral("Durata della distrazione prima della collisione") + sb + d;
    descrizioni << QStringLiteral("Indice di gravita' della collisione") + sb + drift[0]
                << QStringLiteral("Indice di gravita' della della collisione") + sb + drift[1]
                << QStringLiteral("Indice di gravita' della della collisione") + sb + drift[2]
                << QStringLiteral("Massa del veicolo in esame");
    for (const QString &d : drift)
        descrizioni << QStringLiteral("Massa del veicolo colliso") + sb + d;
    for (const QString &d : drift)
        descrizioni << QStringLiteral("Energia assorbita dal veicolo in esame") + sb + d
                    << QStringLiteral("Energia assorbita dal veicolo colliso") + sb + d;

    // Index i holds the unit of column i, so the three lists must change together; the loop below
    // reads each of them up to NumeroColonneTabella.
    static const char *const unita[NumeroColonneTabella] = {
        "[s]", "[]", "[km/h]", "[°]", "[s]", "[]", "[km/h]", "[°]", "[°]", "[J]",
        "[s]", "[]", "[km/h]", "[°]", "[°]", "[J]", "[s]", "[]", "[km/h]", "[°]",
        "[°]", "[J]", "[s]", "[s]", "[s]", "[J/s]", "[J/s]", "[J/s]", "[kg]", "[kg]",
        "[kg]", "[kg]", "[J]", "[J]", "[J]", "[J]", "[J]", "[J]"};
    QStringList righe;
    // Each line reads header, tab, colon, tab, description, tab, unit; lines are joined with CRLF,
    // with no break after the last.
    for (int i = 0; i < NumeroColonneTabella; ++i)
        righe << IntestazioniTabella()[i] + QStringLiteral("\t:\t") + descrizioni[i] +
                     QLatin1Char('\t') + QString::fromUtf8(unita[i]);
    return righe.join(QStringLiteral("\r\n"));
}

} // namespace MenuGE

namespace Carica_da_VESPARO {
void InfoElementi() { rtl::ShowMessage(MenuGE::TestoSignificatoColonne()); }
}
