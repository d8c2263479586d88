/*
 * Projects an examined vehicle forward from where it was at the previous instant, for the length
 * of a distraction, and records the first collision found in each of three directions.
 * CalcolaDistrazione only reads the state. It calls a RicercaCandidati search at each step and
 * writes into an EsitoDistrazione and a LavoroRicerca scratch. ApplicaEsito then copies the
 * flagged scratch outputs into the shared context and writes the record through ScriviRecord.
 * ProiettaDistrazione chains the two on one thread, and DistrazioneConCollisione uses the plain
 * ScansioneVeicoli search.
 */
#include "RicercaCollisioni.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "Angoli.h"
#include "TabellaChiavi.h"
#include "rtl/Numeri.h"

namespace {

// Number of steps: Round(DurataDistrazione / dt), half to even, at most ultimo. A step of zero
// or a negative ratio gives no step. The quotient is a double, as the driver's and the
// animation's: in extended precision 1.5 / 0.2 falls just below 7.5 and loses the last step.
Integer NumeroPassi(Real DurataDistrazione, Real dt, Integer ultimo)
{
    // A NaN ratio (0/0) fails rapporto > 0 and gives zero steps, as does a negative dt. For
    // example 1.25 / 0.5 = 2.5 rounds half to even to 2, and a ratio of 40 with 30 instants is cut
    // to ultimo = 29.
    const Real rapporto = DurataDistrazione / dt;
    if (dt == 0 || !(rapporto > 0))
        return 0;
    if (rapporto > ultimo)
        return ultimo;
    return static_cast<Integer>(rtl::Round(rapporto));
}

// Corner + d along a heading of the given cosine and sine, stored as single precision.
inline TPointF Sposta(TPointF spigolo, Extended d, Extended coseno, Extended seno)
{
    return {static_cast<float>(spigolo.X + d * coseno), static_cast<float>(spigolo.Y + d * seno)};
}
}

bool VeicoloEsaminato(const std::vector<ListaVeicoli> &Traiettorie, Integer t, Integer v,
                      const TabellaChiavi *chiaviDuePrima)
{
    // at() throws std::out_of_range when t, or t - 2 when no table is given, falls outside the
    // list, so without a table t must be at least 2.
    const QString &chiave = Traiettorie.at(t).Strings(v);
    return (chiaviDuePrima ? chiaviDuePrima->Posizione(chiave)
                           : Traiettorie.at(t - 2).IndexOf(chiave)) >= 0;
}

void CalcolaDistrazione(const StatoMenuGE &s, Integer ID_TempoEsaminare, Integer ID_VeicoloEsame,
                        Real angolo, Real DurataDistrazione, const RicercaCandidati &cerca,
                        LavoroRicerca &w, EsitoDistrazione &e, const TabellaChiavi *chiaviPrecedente)
{
    // Both outputs are reset first, so a reused LavoroRicerca or EsitoDistrazione carries nothing
    // over from an earlier pair, and the early returns leave everything but IstantePrecedente at
    // its default.
    e = EsitoDistrazione{};
    w.appunti = Appunti{};
    const Integer t = ID_TempoEsaminare;
    const ListaVeicoli &istante = s.Traiettorie.at(t);
    const ListaVeicoli &precedente = s.Traiettorie.at(t - 1);
    const QString &chiave = istante.Strings(ID_VeicoloEsame);
    const Integer idx = chiaviPrecedente ? chiaviPrecedente->Posizione(chiave) : precedente.IndexOf(chiave);
    e.IstantePrecedente = idx;
    // An absent vehicle leaves Proiettato false, so ScriviRecord stores only IstantePrecedente =
    // -1.
    if (idx == -1)
        return;
    const Veicolo &P = *precedente.Objects(idx);
    // A zero, negative or NaN speed also stops here, after the previous index has already been
    // recorded.
    if (!(P.Velocita > 0))
        return;
    const Veicolo &V = *istante.Objects(ID_VeicoloEsame);
    e.Proiettato = true;

    // The gap between the vehicle's two samples is the step length of the projection.
    const Real dt = V.istante - P.istante;
    const Integer ultimo = static_cast<Integer>(s.Traiettorie.size()) - 1;
    const Integer n = NumeroPassi(DurataDistrazione, dt, ultimo);

    // Headings of the three directions; the drifted ones are named quantities in double.
    const Real intestazioni[3] = {P.VeicoloDisegno_Angolo, P.VeicoloDisegno_Angolo - angolo,
                                  P.VeicoloDisegno_Angolo + angolo};
    Extended coseni[3], seni[3];
    TrigonometriaRotazione rotazioni[3];
    for (int i = 0; i < 3; ++i) {
        const Extended r = static_cast<Extended>(intestazioni[i]) * GradiInRadianti;
        coseni[i] = cosl(r);
        seni[i] = sinl(r);
        // the drifted rectangles are rebuilt at every step with the same heading
        if (i > 0)
            rotazioni[i] = TrigonometriaDi(intestazioni[i]);
    }
    Appunti &a = w.appunti;
    // The steps run from t to t + n - 1, clipped to the last instant. The sum is done in 64 bits
    // so that a large n cannot overflow, and n = 0 gives fine = t - 1, so no step runs while
    // Proiettato stays true.
    const Integer fine = static_cast<Integer>(
        std::min<int64_t>(static_cast<int64_t>(t) + n - 1, ultimo));
    for (Integer k = t; k <= fine; ++k) {
        if (e.Direzioni[0].Colpito && e.Direzioni[1].Colpito && e.Direzioni[2].Colpito)
            break;
        // tk is k steps of dt counted from zero, and d is the distance covered since the previous
        // sample: for example Velocita 36 and tk - P.istante = 0.5 give 36 / 3.6 * 0.5 = 5.
        const Real tk = k * dt;
        const Real d = (P.Velocita / 3.6) * (tk - P.istante);
        for (int i = 0; i < 3; ++i) {
            EsitoDistrazione::Direzione &dir = e.Direzioni[i];
            if (dir.Colpito)
                continue;
            SpigoliProiettati S;
            if (i == 0) {
                // the loaded rectangle moved as a whole
                for (int j = 0; j < 4; ++j)
                    S[j] = Sposta(P.VeicoloDisegno_Vettore_Spigoli[j], d, coseni[i], seni[i]);
            } else {
                // rebuilt from the moved corner 0 along the drifted heading
                S[0] = Sposta(P.VeicoloDisegno_Vettore_Spigoli[0], d, coseni[i], seni[i]);
                // The other three corners land in the scratch and are copied into S at once; the
                // scratch keeps the corners of the last rebuild, which ApplicaEsito later copies
                // into the context.
                CalcolaSpigoliDelVeicolo(S[0], rotazioni[i], P.VeicoloDisegno_Lunghezza,
                                         P.VeicoloDisegno_Larghezza, a.AltoDestro, a.BassoDestro,
                                         a.BassoSinistro);
                a.SpigoliScritti = true;
                S[1] = a.AltoDestro;
                S[2] = a.BassoDestro;
                S[3] = a.BassoSinistro;
            }
            // S[4] and S[5] become the bounding box maximum and minimum; they start at -1 and 1e6,
            // so any corner inside that range replaces them.
            S[4] = {-1.0f, -1.0f};
            S[5] = {1.0e6f, 1.0e6f};
            for (int j = 0; j < 4; ++j) {
                if (S[j].X > S[4].X) S[4].X = S[j].X;
                if (S[j].Y > S[4].Y) S[4].Y = S[j].Y;
                if (S[j].X < S[5].X) S[5].X = S[j].X;
                if (S[j].Y < S[5].Y) S[5].Y = S[j].Y;
            }

            // A direction that hits is skipped at later steps, so each direction keeps its
            // earliest collision step.
            const EsitoRicerca esito = cerca.Cerca(k, V.identificativo, S, w);
            if (esito.indice < 0)
                continue;
            dir.Colpito = true;
            dir.ID = esito.indice;
            dir.Istante = tk;
            dir.ID_Istante = k;
            dir.VerticeBase = S[0];
            // The centre comes from the scratch the search wrote on this hit.
            dir.Centro = a.CentroCollisione;
            dir.Angolo = esito.angolo;
        }
    }
    // The scratch is copied into the result so that ApplicaEsito, on the calling thread, can copy
    // back what this search wrote.
    e.appunti = a;
}

bool ScriviRecord(const EsitoDistrazione &e, TCollisione &c, bool ConAngoli)
{
    // IstantePrecedente is written even when the projection stopped early; in that case nothing
    // else in c is touched.
    c.ID_VeicoloEsame_IstantePrecedente = e.IstantePrecedente;
    if (!e.Proiettato)
        return false;
    bool colpito = false;
    for (int i = 0; i < 3; ++i) {
        const CampiCollisione &campi = DirezioniCollisione[i];
        const EsitoDistrazione::Direzione &dir = e.Direzioni[i];
        c.*campi.Colpito = dir.Colpito;
        c.*campi.ID = dir.ID;
        c.*campi.Istante = dir.Istante;
        c.*campi.ID_Istante = dir.ID_Istante;
        if (ConAngoli)
            c.*campi.Angolo = dir.Angolo;
        // centres and base vertices of a direction without a hit keep their old values
        if (dir.Colpito) {
            c.*campi.VerticeBase = dir.VerticeBase;
            c.*campi.Centro = dir.Centro;
            colpito = true;
        }
    }
    return colpito;
}

bool ApplicaEsito(const EsitoDistrazione &e, ContestoAnalisi &s, TCollisione &c, bool ConAngoli)
{
    const Appunti &a = e.appunti;
    // Only the outputs that a search flagged as written reach the context; the others keep
    // whatever value the context already held.
    if (a.CentroScritto)
        s.CentroCollisione = a.CentroCollisione;
    if (a.SpigoliScritti) {
        s.AltoDestro = a.AltoDestro;
        s.BassoDestro = a.BassoDestro;
        s.BassoSinistro = a.BassoSinistro;
    }
    if (a.LatiScritti) {
        s.SpigoloVeicoloInizio = a.SpigoloVeicoloInizio;
        s.SpigoloVeicoloFine = a.SpigoloVeicoloFine;
        s.SpigoloOstacoloInizio = a.SpigoloOstacoloInizio;
        s.SpigoloOstacoloFine = a.SpigoloOstacoloFine;
    }

    return ScriviRecord(e, c, ConAngoli);
}

bool ProiettaDistrazione(ContestoAnalisi &s, TCollisione &c, Integer ID_TempoEsaminare,
                         Integer ID_VeicoloEsame, Real angolo, Real DurataDistrazione,
                         bool ConAngoli, const RicercaCandidati &cerca)
{
    // A fresh working space and no key table: the previous instant is found with IndexOf on its
    // list.
    LavoroRicerca w;
    EsitoDistrazione e;
    CalcolaDistrazione(s, ID_TempoEsaminare, ID_VeicoloEsame, angolo, DurataDistrazione, cerca, w, e);
    return ApplicaEsito(e, s, c, ConAngoli);
}

bool ProvaVeicolo(const ListaVeicoli &lista, Integer j, Integer identificativo,
                  const SpigoliProiettati &S, Appunti &a)
{
    const Veicolo &O = *lista.Oggetto(j);
    // The examined vehicle's own entry at instant k is skipped by its identificativo.
    if (O.identificativo == identificativo)
        return false;
    if (!RettangoloControVeicolo(O, S.data(), a.CentroCollisione))
        return false;
    // The flag is set only on a hit, so the centre is copied back only when some test met.
    a.CentroScritto = true;
    return true;
}

EsitoRicerca ScansioneVeicoli::Cerca(Integer k, Integer identificativo, const SpigoliProiettati &S,
                                     LavoroRicerca &w) const
{
    // Plain indexing is used because CalcolaDistrazione never passes a k past the last instant.
    const ListaVeicoli &lista = s.Traiettorie[static_cast<size_t>(k)];
    const Integer conta = lista.Count();
    // The first item in list order that meets wins; vehicles have no edge angle, so -1 goes with
    // it.
    for (Integer j = 0; j < conta; ++j)
        if (ProvaVeicolo(lista, j, identificativo, S, w.appunti))
            return {j, -1.0};
    return {};
}

bool DistrazioneConCollisione(ContestoAnalisi &s, TCollisione &c, Integer ID_TempoEsaminare,
                              Integer ID_VeicoloEsame, Real angolo, Real DurataDistrazione)
{
    // Vehicles only, without the angle fields, using a plain scan built on the context for this
    // one call.
    return ProiettaDistrazione(s, c, ID_TempoEsaminare, ID_VeicoloEsame, angolo,
                               DurataDistrazione, false, ScansioneVeicoli(s));
}
