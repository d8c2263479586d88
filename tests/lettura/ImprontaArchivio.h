/*
 * Serialises a loaded store into bytes so two loads can be compared exactly. Overloads of Aggiungi
 * are picked by type: scalars are copied as raw bytes, strings and vectors are prefixed with their
 * sizes, and points go one coordinate at a time. Byte appends one vehicle's key, then each field
 * listed in IMPRONTA_CAMPI, then its corners. Digest feeds the work area, step and every instant's
 * vehicles into SHA-256.
 */
#pragma once
// Every field of a loaded store as bytes, so two loads can be compared bit for bit.
#include <QByteArray>
#include <QCryptographicHash>
#include <cstring>
#include "lettura/CostruzioneArchivio.h"

namespace ImprontaArchivio {

// Copies the object's raw bytes, so floating values match only when bit-identical; 0.0 and −0.0,
// for example, differ.
template <class T>
void Aggiungi(QByteArray &b, const T &x)
{
    char c[sizeof(T)];
    std::memcpy(c, &x, sizeof(T));
    b.append(c, sizeof(T));
}

inline void Aggiungi(QByteArray &b, const QString &s)
{
    // The null flag separates a null QString from an empty one, since both have size 0.
    Aggiungi(b, s.isNull());
    Aggiungi(b, s.size());
    // Each QChar is a two-byte UTF-16 unit, hence size·2 bytes.
    b.append(reinterpret_cast<const char *>(s.constData()), s.size() * 2);
}

template <class T>
void Aggiungi(QByteArray &b, const std::vector<T> &v)
{
    // The size prefix keeps concatenations apart: {a},{b,c} and {a,b},{c} give different bytes.
    Aggiungi(b, v.size());
    for (const T &x : v) Aggiungi(b, x);
}

inline void Aggiungi(QByteArray &b, const TPointF &p)
{
    Aggiungi(b, p.X);
    Aggiungi(b, p.Y);
}

// Lists the Veicolo fields that Byte compares, one F(name) per field. A field left out here is not
// part of the comparison.
#define IMPRONTA_CAMPI(F)                                                                       \
    F(identificativo) F(NumeroPercorso) F(NumeroVeicolo) F(TipoDiFlotta) F(Arco_NodoIniziale)   \
    F(Arco_NodoFinale) F(Arco_indice) F(Corsia) F(Nodo_indice) F(Percorso_NodoIniziale)         \
    F(Percorso_NodoFinale) F(Percorso_NodoAttuale) F(Percorso_NodoSuccessivo)                   \
    F(NumeroDiSorpassi) F(NumeroVelocita) F(ColoreLanterna) F(numero_veicoli_da_sorpassare)     \
    F(Accelerazione) F(Velocita) F(SpazioPercorso) F(SpazioPercorsoDisegno) F(SpazioPrecedente) \
    F(x2D) F(x3D) F(y) F(FattoreAderenza) F(SpazioInDT) F(distanza_sicurezza) F(AccelMax)       \
    F(DecelMax) F(VelocitaMax) F(Lunghezza) F(Peso) F(CO2) F(ConsumoBase) F(Altezza)            \
    F(Aggressivita) F(SommaVelocita) F(TempoDaFermo) F(TempoDaFermoInCasello) F(ConsumoSuArco)  \
    F(TempoOperazioniNelCasello) F(Larghezza) F(EmissioniSuArco) F(istante) F(Visibile)         \
    F(incidentato) F(InSorpasso) F(EunSemaforo) F(SoggettoAcasello) F(Modello) F(Guidatore)     \
    F(distanza_veicoli) F(Percorso) F(TempiUscitaNodi) F(distanza_inserimento)                  \
    F(distanza_sorpasso) F(Lt) F(Lprt) F(sve) F(ds3) F(Ut) F(Vt) F(sorpasso_durata)             \
    F(sorpasso_tempo) F(sorpasso_Alfa) F(sorpasso_Beta) F(sorpasso_Gamma) F(sorpasso_Omega)     \
    F(sorpasso_Velocita_Sorpassato) F(sorpasso_du_prec) F(GNSS_X) F(GNSS_Y) F(GNSS_Accuratezza) \
    F(GNSS_Xpx_precedente) F(GNSS_Ypx_precedente) F(GNSS_Distanza) F(GNSS_Angolo) F(GNSS)       \
    F(GNSS_Arco_precedente) F(VeicoloDisegno_Lunghezza) F(VeicoloDisegno_Larghezza)             \
    F(VeicoloDisegno_Angolo) F(VeicoloDisegno_Spigolo_Max) F(VeicoloDisegno_Spigolo_Min)

// One vehicle with its key.
inline QByteArray Byte(const QString &chiave, const Veicolo &v)
{
    QByteArray b;
    Aggiungi(b, chiave);
#define IMPRONTA_CAMPO(n) Aggiungi(b, v.n);
    IMPRONTA_CAMPI(IMPRONTA_CAMPO)
#undef IMPRONTA_CAMPO
    for (const TPointF &p : v.VeicoloDisegno_Vettore_Spigoli) Aggiungi(b, p);
    return b;
}

// The whole store, work area and step, as one digest.
inline QByteArray Digest(const CostruzioneArchivio::DatiArchivio &d)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QByteArray b;
    Aggiungi(b, d.AreaLavoroX);
    Aggiungi(b, d.AreaLavoroY);
    Aggiungi(b, d.PassoTemporale);
    // The instant count is hashed first, so trailing empty instants still change the digest.
    Aggiungi(b, d.Traiettorie.size());
    h.addData(b);
    for (const ListaVeicoli &l : d.Traiettorie) {
        b.clear();
        // The per-instant vehicle count fixes where one instant ends and the next begins.
        Aggiungi(b, l.Count());
        h.addData(b);
        for (int j = 0; j < l.Count(); ++j) h.addData(Byte(l.Strings(j), *l.Objects(j)));
    }
    // The result is hex text, 64 characters for SHA-256.
    return h.result().toHex();
}

} // namespace ImprontaArchivio
