#include <gtest/gtest.h>
#include "Ricerca_Dati.h"
#include "engine/Analisi_Ostacoli.h"

using namespace ricerca_dati;

namespace {

// Vehicle 1 at 36 km/h (10 m/s) heading +x, its rectangle x 0..4, y 8..10 at instant t - 1
// and present at instant t. A fixed band x -100..1000, y 9..11 at instant `banda` only is
// met by the straight-on rectangle whatever its distance: its front edge crosses y = 9.
// Without `completa` the caller adds more and then fills the empty instants.
std::unique_ptr<Archivio> Scenario(int istanti, Real dt, int t, int banda, Real scarto = 0,
                                   bool completa = true)
{
    auto a = std::make_unique<Archivio>(istanti, dt, scarto);
    a->Aggiungi(t - 1, 1, 36, {0, 10}, 0);
    a->Aggiungi(t, 1, 36, {50, 10}, 0);
    if (banda >= 0)
        a->Aggiungi(banda, 9, 0, {-100, 11}, 0, 1100, 2);
    if (completa)
        a->Completa();
    return a;
}

// A record whose every field holds a recognisable value.
TCollisione RecordSegnato()
{
    TCollisione c;
    c.CollisioneFrontale = c.CollisioneLateraleSX = c.CollisioneLateraleDX = true;
    c.ID_VeicCollisioneFrontale = c.ID_VeicCollisioneLateraleSX = c.ID_VeicCollisioneLateraleDX = 42;
    c.Istante_CollisioneFrontale = c.Istante_CollisioneLateraleSX = c.Istante_CollisioneLateraleDX = 4.2;
    c.ID_Istante_CollisioneFrontale = c.ID_Istante_CollisioneLateraleSX =
        c.ID_Istante_CollisioneLateraleDX = 42;
    c.CentroCollisioneFrontale = c.CentroCollisioneLateraleSX = c.CentroCollisioneLateraleDX = {7, 7};
    c.VerticeBaseDopo_CollisioneFrontale = c.VerticeBaseDopo_CollisioneLateraleSX =
        c.VerticeBaseDopo_CollisioneLateraleDX = {8, 8};
    c.AngoloFraRetteOstacoloFR = c.AngoloFraRetteOstacoloSX = c.AngoloFraRetteOstacoloDX = 77;
    c.ID_VeicoloEsame_IstantePrecedente = 42;
    return c;
}

void AttendiUguali(const TCollisione &x, const TCollisione &y)
{
    EXPECT_EQ(x.CollisioneFrontale, y.CollisioneFrontale);
    EXPECT_EQ(x.CollisioneLateraleSX, y.CollisioneLateraleSX);
    EXPECT_EQ(x.CollisioneLateraleDX, y.CollisioneLateraleDX);
    EXPECT_EQ(x.ID_VeicCollisioneFrontale, y.ID_VeicCollisioneFrontale);
    EXPECT_EQ(x.ID_VeicCollisioneLateraleSX, y.ID_VeicCollisioneLateraleSX);
    EXPECT_EQ(x.ID_VeicCollisioneLateraleDX, y.ID_VeicCollisioneLateraleDX);
    EXPECT_EQ(x.Istante_CollisioneFrontale, y.Istante_CollisioneFrontale);
    EXPECT_EQ(x.Istante_CollisioneLateraleSX, y.Istante_CollisioneLateraleSX);
    EXPECT_EQ(x.Istante_CollisioneLateraleDX, y.Istante_CollisioneLateraleDX);
    EXPECT_EQ(x.ID_Istante_CollisioneFrontale, y.ID_Istante_CollisioneFrontale);
    EXPECT_EQ(x.ID_Istante_CollisioneLateraleSX, y.ID_Istante_CollisioneLateraleSX);
    EXPECT_EQ(x.ID_Istante_CollisioneLateraleDX, y.ID_Istante_CollisioneLateraleDX);
    EXPECT_EQ(x.CentroCollisioneFrontale, y.CentroCollisioneFrontale);
    EXPECT_EQ(x.CentroCollisioneLateraleSX, y.CentroCollisioneLateraleSX);
    EXPECT_EQ(x.CentroCollisioneLateraleDX, y.CentroCollisioneLateraleDX);
    EXPECT_EQ(x.VerticeBaseDopo_CollisioneFrontale, y.VerticeBaseDopo_CollisioneFrontale);
    EXPECT_EQ(x.VerticeBaseDopo_CollisioneLateraleSX, y.VerticeBaseDopo_CollisioneLateraleSX);
    EXPECT_EQ(x.VerticeBaseDopo_CollisioneLateraleDX, y.VerticeBaseDopo_CollisioneLateraleDX);
    EXPECT_EQ(x.AngoloFraRetteOstacoloFR, y.AngoloFraRetteOstacoloFR);
    EXPECT_EQ(x.AngoloFraRetteOstacoloSX, y.AngoloFraRetteOstacoloSX);
    EXPECT_EQ(x.AngoloFraRetteOstacoloDX, y.AngoloFraRetteOstacoloDX);
    EXPECT_EQ(x.ID_VeicoloEsame_IstantePrecedente, y.ID_VeicoloEsame_IstantePrecedente);
}

} // namespace

TEST(Ricerca, PassiDiMezzoSecondoPerTreSecondiA36KmH)
{
    // n = 6: steps k = t .. t + 5 move the rectangle 5, 10, ..., 30 m
    for (int j = 0; j <= 6; ++j) {
        SCOPED_TRACE(j);
        auto a = Scenario(10, 0.5, 1, 1 + j);
        const bool trovata = DistrazioneConCollisione(a->s, a->c, 1, 0, 15, 3);
        EXPECT_EQ(trovata, j < 6);
        EXPECT_EQ(a->c.CollisioneFrontale, j < 6);
        if (j == 6)
            continue;
        const int k = 1 + j;
        EXPECT_EQ(a->c.ID_Istante_CollisioneFrontale, k);
        // at instant t the band follows the examined vehicle in the list
        EXPECT_EQ(a->c.ID_VeicCollisioneFrontale, k == 1 ? 1 : 0);
        EXPECT_DOUBLE_EQ(a->c.Istante_CollisioneFrontale, k * 0.5);
        const float d = 5.0f * (j + 1);
        EXPECT_EQ(a->c.VerticeBaseDopo_CollisioneFrontale, (TPointF{d, 10}));
        EXPECT_EQ(a->c.CentroCollisioneFrontale, (TPointF{d + 4, 9}));
        EXPECT_EQ(a->c.ID_VeicoloEsame_IstantePrecedente, 0);
    }
}

TEST(Ricerca, NumeroDiPassiArrotondatoAlPari)
{
    struct { Real durata; int ultimoPasso; } casi[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.durata);
        // dt 1: the band at the last step is met, one step later it is not
        if (c.ultimoPasso > 0) {
            auto a = Scenario(10, 1, 1, c.ultimoPasso);
            EXPECT_TRUE(DistrazioneConCollisione(a->s, a->c, 1, 0, 15, c.durata));
        }
        auto b = Scenario(10, 1, 1, c.ultimoPasso + 1);
        EXPECT_FALSE(DistrazioneConCollisione(b->s, b->c, 1, 0, 15, c.durata));
    }
}

TEST(Ricerca, IlTempoDelPassoResta_k_per_dt_SeIDatiNonPartonoDaUnMultiplo)
{
    // instants at k * 0.1 - 0.05: P at 0.15 s, the examined vehicle at 0.25 s
    auto a = Scenario(10, 0.1, 3, 3, -0.05);
    EXPECT_TRUE(DistrazioneConCollisione(a->s, a->c, 3, 0, 15, 3));
    EXPECT_EQ(a->c.ID_Istante_CollisioneFrontale, 3);
    EXPECT_NEAR(a->c.Istante_CollisioneFrontale, 0.3, 1e-12);
    // moved for 0.3 - 0.15 s, not one step
    EXPECT_NEAR(a->c.VerticeBaseDopo_CollisioneFrontale.X, 1.5, 1e-5);
}

TEST(Ricerca, IPassiSiFermanoAllUltimoIstante)
{
    for (Real durata : {3.0, 1000.0}) {
        SCOPED_TRACE(durata);
        auto a = Scenario(5, 0.5, 3, 4);
        EXPECT_TRUE(DistrazioneConCollisione(a->s, a->c, 3, 0, 15, durata));
        EXPECT_EQ(a->c.ID_Istante_CollisioneFrontale, 4);
    }
}

TEST(Ricerca, SaltaOgniVoceConLoStessoIdentificativo)
{
    auto a = Scenario(10, 0.5, 1, -1, 0, false);
    // same number under another key, met first in the list; then another vehicle
    a->Aggiungi(2, 1, 0, {-100, 11}, 0, 1100, 2, QStringLiteral("1bis"));
    a->Aggiungi(2, 5, 0, {-100, 11}, 0, 1100, 2);
    a->Completa();
    EXPECT_TRUE(DistrazioneConCollisione(a->s, a->c, 1, 0, 15, 3));
    EXPECT_EQ(a->c.ID_Istante_CollisioneFrontale, 2);
    EXPECT_EQ(a->c.ID_VeicCollisioneFrontale, 1);
}

TEST(Ricerca, IlSegnapostoEUnCandidato)
{
    // 0.36 km/h: 0.1 m per step; the rectangle's box holds the origin
    Archivio a(4, 0.5);
    a.Aggiungi(0, 1, 0.36, {-3, 0.05f}, 0);
    a.Aggiungi(1, 1, 0.36, {-3, 0.05f}, 0);
    a.Completa();
    EXPECT_TRUE(DistrazioneConCollisione(a.s, a.c, 1, 0, 0, 3));
    EXPECT_EQ(a.c.ID_Istante_CollisioneFrontale, 2);
    EXPECT_EQ(a.c.ID_VeicCollisioneFrontale, 0);
    EXPECT_EQ(a.c.CentroCollisioneFrontale, (TPointF{0.1f, 0.05f}));
}

TEST(Ricerca, DeriveASinistraEADestraRicostruiteDalloSpigolo0)
{
    auto a = Scenario(10, 0.5, 1, -1, 0, false);
    // above the path (smaller y) and below it
    a->AggiungiFermo(1, 9, 5, {-50, 0.5f}, 0, 100, 1);
    a->AggiungiFermo(1, 9, 6, {-50, 21.5f}, 0, 100, 1);
    a->Completa();
    // angle 90: left heads to -y (up), right to +y; straight on meets neither
    EXPECT_TRUE(DistrazioneConCollisione(a->s, a->c, 1, 0, 90, 3));
    EXPECT_FALSE(a->c.CollisioneFrontale);
    ASSERT_TRUE(a->c.CollisioneLateraleSX);
    ASSERT_TRUE(a->c.CollisioneLateraleDX);
    EXPECT_EQ(a->c.ID_VeicCollisioneLateraleSX, 0);
    EXPECT_EQ(a->c.ID_VeicCollisioneLateraleDX, 1);
    // at 10 m the left rectangle spans y -4..0 at x -2..0, the right one y 20..24 at x 0..2
    // (x = 0 up to the cosine of 90 degrees)
    EXPECT_EQ(a->c.ID_Istante_CollisioneLateraleSX, 2);
    EXPECT_EQ(a->c.ID_Istante_CollisioneLateraleDX, 2);
    EXPECT_NEAR(a->c.VerticeBaseDopo_CollisioneLateraleSX.X, 0, 1e-6);
    EXPECT_EQ(a->c.VerticeBaseDopo_CollisioneLateraleSX.Y, 0);
    EXPECT_NEAR(a->c.VerticeBaseDopo_CollisioneLateraleDX.X, 0, 1e-6);
    EXPECT_EQ(a->c.VerticeBaseDopo_CollisioneLateraleDX.Y, 20);
    // the right rectangle's edge 0 (x = 0, y 20..24) meets the band's edge 0 (y = 21.5)
    EXPECT_NEAR(a->c.CentroCollisioneLateraleDX.X, 0, 1e-6);
    EXPECT_EQ(a->c.CentroCollisioneLateraleDX.Y, 21.5f);
}

TEST(Ricerca, UscitaAnticipataScriveSoloLaPosizionePrecedente)
{
    auto a = Scenario(10, 0.5, 1, 2);
    // absent from the previous instant
    a->Aggiungi(1, 3, 36, {0, 10}, 0);
    TCollisione atteso = RecordSegnato();
    a->c = atteso;
    EXPECT_FALSE(DistrazioneConCollisione(a->s, a->c, 1, 1, 15, 3));
    atteso.ID_VeicoloEsame_IstantePrecedente = -1;
    AttendiUguali(a->c, atteso);

    // standing still at the previous instant
    a->s.Traiettorie[0].Objects(0)->Velocita = 0;
    a->c = RecordSegnato();
    EXPECT_FALSE(DistrazioneConCollisione(a->s, a->c, 1, 0, 15, 3));
    atteso.ID_VeicoloEsame_IstantePrecedente = 0;
    AttendiUguali(a->c, atteso);
}

TEST(Ricerca, IlResetLasciaCentriVerticiEAngoli)
{
    // straight on meets the band at t + 1; the drifts (90 degrees) meet nothing
    auto a = Scenario(10, 0.5, 1, 2);
    a->c = RecordSegnato();
    EXPECT_TRUE(DistrazioneConCollisione(a->s, a->c, 1, 0, 90, 3));
    TCollisione atteso = RecordSegnato();
    atteso.CollisioneLateraleSX = atteso.CollisioneLateraleDX = false;
    atteso.ID_VeicCollisioneLateraleSX = atteso.ID_VeicCollisioneLateraleDX = -1;
    atteso.Istante_CollisioneLateraleSX = atteso.Istante_CollisioneLateraleDX = -1.0;
    atteso.ID_Istante_CollisioneLateraleSX = atteso.ID_Istante_CollisioneLateraleDX = -1;
    atteso.ID_VeicoloEsame_IstantePrecedente = 0;
    atteso.ID_VeicCollisioneFrontale = 0;
    atteso.Istante_CollisioneFrontale = 1.0;
    atteso.ID_Istante_CollisioneFrontale = 2;
    atteso.CentroCollisioneFrontale = {14, 9};
    atteso.VerticeBaseDopo_CollisioneFrontale = {10, 10};
    AttendiUguali(a->c, atteso);
}

TEST(Ricerca, PassoNulloONegativoRestituisceFalsoDopoIlReset)
{
    for (Real istanteEsaminato : {0.0, 0.25}) {
        SCOPED_TRACE(istanteEsaminato);
        auto a = Scenario(10, 0.5, 1, 1);
        // the previous state at 0.0 s (dt = 0) or 0.25 s at 0.5 s (dt < 0)
        a->s.Traiettorie[1].Objects(0)->istante = istanteEsaminato;
        a->s.Traiettorie[0].Objects(0)->istante = istanteEsaminato == 0.0 ? 0.0 : 0.5;
        a->c = RecordSegnato();
        EXPECT_FALSE(DistrazioneConCollisione(a->s, a->c, 1, 0, 15, 3));
        EXPECT_FALSE(a->c.CollisioneFrontale || a->c.CollisioneLateraleSX || a->c.CollisioneLateraleDX);
        EXPECT_EQ(a->c.ID_VeicCollisioneFrontale, -1);
        EXPECT_EQ(a->c.Istante_CollisioneLateraleDX, -1.0);
        EXPECT_EQ(a->c.ID_Istante_CollisioneLateraleSX, -1);
        EXPECT_EQ(a->c.CentroCollisioneFrontale, (TPointF{7, 7}));
    }
}

TEST(RicercaOstacoli, PrimoContattoAlTerzoPassoConLAngoloFraILati)
{
    // the vehicle's front (x = 4) 12 m from the near edge x = 16 of obstacles 1 and 2;
    // obstacle 0 lies far away
    auto a = Scenario(10, 0.5, 1, -1);
    a->s.Ostacoli.AddObject("0", NuovoOstacolo({TPointF{200, 0}, TPointF{201, 0}, TPointF{201, 1},
                                                TPointF{200, 1}}));
    a->s.Ostacoli.AddObject("1", NuovoOstacolo({TPointF{16, 20}, TPointF{16, 0}, TPointF{17, 0},
                                                TPointF{17, 20}}));
    a->s.Ostacoli.AddObject("2", NuovoOstacolo({TPointF{16.5f, 20}, TPointF{16.5f, 0},
                                                TPointF{18, 0}, TPointF{18, 20}}));
    a->c = RecordSegnato();
    // the drifts (90 degrees) turn away from the obstacles
    const bool trovata = Analisi_Ostacoli::DistrazioneConCollisioneConOstacoli(a->s, a->c, 1, 0, 90, 3);

    EXPECT_TRUE(trovata);
    const TCollisione &c = a->c;
    EXPECT_TRUE(c.CollisioneFrontale);
    EXPECT_EQ(c.ID_VeicCollisioneFrontale, 1);
    EXPECT_EQ(c.ID_Istante_CollisioneFrontale, 3);
    EXPECT_DOUBLE_EQ(c.Istante_CollisioneFrontale, 3 * 0.5);
    EXPECT_EQ(c.VerticeBaseDopo_CollisioneFrontale, (TPointF{15, 10}));
    // edge 0 of the vehicle (15,10)-(19,10) meets edge 0 of the obstacle: PV (19, 10), PO (16, 20)
    EXPECT_EQ(c.CentroCollisioneFrontale, (TPointF{16, 10}));
    EXPECT_NEAR(c.AngoloFraRetteOstacoloFR, 90.0, 1e-12);
    // no collision: flags, -1 and the angle -1.0; centres keep their old values
    EXPECT_FALSE(c.CollisioneLateraleSX || c.CollisioneLateraleDX);
    EXPECT_EQ(c.AngoloFraRetteOstacoloSX, -1.0);
    EXPECT_EQ(c.AngoloFraRetteOstacoloDX, -1.0);
    EXPECT_EQ(c.ID_VeicCollisioneLateraleSX, -1);
    EXPECT_EQ(c.CentroCollisioneLateraleDX, (TPointF{7, 7}));
}

TEST(RicercaOstacoli, IlVeicoloNonToccaIRecordDegliOstacoliNeGliAngoli)
{
    auto a = Scenario(10, 0.5, 1, 2);
    a->s.Ostacoli.AddObject("0", NuovoOstacolo({TPointF{16, 20}, TPointF{16, 0}, TPointF{17, 0},
                                                TPointF{17, 20}}));
    a->c = RecordSegnato();
    EXPECT_TRUE(DistrazioneConCollisione(a->s, a->c, 1, 0, 15, 3));
    EXPECT_EQ(a->c.AngoloFraRetteOstacoloFR, 77);
    EXPECT_EQ(a->c.AngoloFraRetteOstacoloSX, 77);
    // the obstacle search finds no obstacle candidate among vehicles, and vice versa
    TCollisione o;
    EXPECT_TRUE(Analisi_Ostacoli::DistrazioneConCollisioneConOstacoli(a->s, o, 1, 0, 15, 3));
    EXPECT_EQ(o.ID_VeicCollisioneFrontale, 0);
    EXPECT_EQ(o.ID_Istante_CollisioneFrontale, 3);
}
