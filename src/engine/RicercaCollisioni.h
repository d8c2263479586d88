#pragma once
// The distraction projection: the examined vehicle, as it was at the previous instant, moved on
// at constant speed straight on and drifting left and right, step by step up to the maximum
// distraction time; the first collision per direction goes into a TCollisione.
#include <vector>
#include "ContestoAnalisi.h"
#include "Geometria.h"

// What a candidate search of one direction at one step found: the position of what was hit
// (-1 for nothing) and, for obstacles, the angle between the two edges that met.
struct EsitoRicerca {
    Integer indice = -1;
    Real angolo = -1.0;
};

// The scratch outputs of the geometric tests of one search (the main window's CentroCollisione
// and corner fields, the obstacle unit's edge variables), each with a flag telling whether the
// search wrote it. Kept apart from the shared state so that searches can run on several threads;
// the calling thread copies back what was written.
struct Appunti {
    TPointF CentroCollisione, AltoDestro, BassoDestro, BassoSinistro;
    Integer SpigoloVeicoloInizio = 0, SpigoloVeicoloFine = 0;
    Integer SpigoloOstacoloInizio = 0, SpigoloOstacoloFine = 0;
    bool CentroScritto = false, SpigoliScritti = false, LatiScritti = false;
};

// One thread's working space: the scratch outputs and a buffer for candidate positions.
struct LavoroRicerca {
    Appunti appunti;
    std::vector<Integer> candidati;
};

// The candidates of one direction at step k: S is the projected rectangle, identificativo the
// examined vehicle's number. On a hit w.appunti holds the meeting point (and, for obstacles,
// the edges that met). Must be callable from several threads at once with separate w.
class RicercaCandidati {
public:
    virtual ~RicercaCandidati() = default;
    virtual EsitoRicerca Cerca(Integer k, Integer identificativo, const SpigoliProiettati &S,
                               LavoroRicerca &w) const = 0;
};

// Everything one projection call found, enough to write a TCollisione as the call would.
struct EsitoDistrazione {
    struct Direzione {
        bool Colpito = false;
        Integer ID = -1;
        Real Istante = -1.0;
        Integer ID_Istante = -1;
        TPointF Centro, VerticeBase;
        Real Angolo = -1.0;
    };
    Integer IstantePrecedente = -1;
    // Past the early exits (absent or standing vehicle): the record is reset and filled.
    bool Proiettato = false;
    Direzione Direzioni[3];  // front, left drift, right drift
    Appunti appunti;
};

class TabellaChiavi;

// Item v of instant t is examined when its key was present two instants earlier, so that the
// instant before it gives the vehicle a position, a heading and a speed. chiaviDuePrima, when
// given, is the key table of instant t - 2.
bool VeicoloEsaminato(const std::vector<ListaVeicoli> &Traiettorie, Integer t, Integer v,
                      const TabellaChiavi *chiaviDuePrima = nullptr);

// The projection of item ID_VeicoloEsame of instant ID_TempoEsaminare, reading only s.
// chiaviPrecedente, when given, is the key table of instant ID_TempoEsaminare - 1.
void CalcolaDistrazione(const StatoMenuGE &s, Integer ID_TempoEsaminare, Integer ID_VeicoloEsame,
                        Real angolo, Real DurataDistrazione, const RicercaCandidati &cerca,
                        LavoroRicerca &w, EsitoDistrazione &e,
                        const TabellaChiavi *chiaviPrecedente = nullptr);

// The fields of c that ApplicaEsito writes from e, and its result; nothing else is touched.
bool ScriviRecord(const EsitoDistrazione &e, TCollisione &c, bool ConAngoli);

// Writes e into c as the projection writes its record (ConAngoli: the angle fields too, for the
// obstacle search) and the scratch outputs it wrote into s.
// Returns the projection's result: true when any direction found a collision.
bool ApplicaEsito(const EsitoDistrazione &e, ContestoAnalisi &s, TCollisione &c, bool ConAngoli);

// CalcolaDistrazione then ApplicaEsito, on the calling thread.
bool ProiettaDistrazione(ContestoAnalisi &s, TCollisione &c, Integer ID_TempoEsaminare,
                         Integer ID_VeicoloEsame, Real angolo, Real DurataDistrazione,
                         bool ConAngoli, const RicercaCandidati &cerca);

// A candidate search over the shared state, which it only reads.
class RicercaSuStato : public RicercaCandidati {
public:
    explicit RicercaSuStato(const StatoMenuGE &stato) : s(stato) {}

protected:
    const StatoMenuGE &s;
};

// Plain scan of the vehicles of instant k: the first item whose identificativo differs from the
// examined one and whose rectangle S meets. This is the reference for any faster search.
class ScansioneVeicoli : public RicercaSuStato {
public:
    using RicercaSuStato::RicercaSuStato;
    EsitoRicerca Cerca(Integer k, Integer identificativo, const SpigoliProiettati &S,
                       LavoroRicerca &w) const override;
};

// Item j of instant k against S, as the plain scan tests it (identity, box, edges).
bool ProvaVeicolo(const ListaVeicoli &lista, Integer j, Integer identificativo,
                  const SpigoliProiettati &S, Appunti &a);

// The vehicle search of item ID_VeicoloEsame of instant ID_TempoEsaminare, into c.
bool DistrazioneConCollisione(ContestoAnalisi &s, TCollisione &c, Integer ID_TempoEsaminare,
                              Integer ID_VeicoloEsame, Real angolo, Real DurataDistrazione);
